#!/usr/bin/python3
"""Count the texts a text search indexes in a drawing, with ezdxf (an
independent DXF library), by text kind.

Usage: ezdxf_text_counts.py PATH

Walks every layout in tab order and each entity of it, recursing into the
block of every INSERT (MINSERT too) and ACAD_TABLE and of every MULTILEADER
with block content (a block already on the way down is not entered again),
and counts one text per:

  3  DIMENSION, ARC_DIMENSION, LARGE_RADIAL_DIMENSION whose shown text is
     not empty: the text is "" or holds "<>" (the measurement), or its plain
     text is not empty; a single blank shows nothing
  4  MULTILEADER with text content whose plain text is not empty
  5  TEXT with a non-empty text
  6  MTEXT whose plain text is not empty
  7  hyperlink address (XDATA "PE_URL") that is not empty, of any entity
  8  hyperlink description that is not empty
  9  ATTDEF with a non-empty text
  10 ATTRIB of an INSERT with a non-empty text, and each non-empty
     attribute value of a MULTILEADER with block content

Prints one line "KIND COUNT" per kind that occurs, kinds ascending, then
"layouts N". Exit status: 0 on success; 1 with a message on stderr when
ezdxf cannot read the file; 2 on wrong usage.
"""
import sys


class LoadError(Exception):
    """Neither ezdxf loader could read the file."""


def load(path):
    import ezdxf
    from ezdxf import recover

    try:
        return ezdxf.readfile(path)
    except OSError:
        raise
    except Exception:  # noqa: BLE001 - the recover loader handles damaged files
        pass
    try:
        doc, _auditor = recover.readfile(path)
    except OSError:
        raise
    except Exception as exc:  # noqa: BLE001
        raise LoadError(f"{type(exc).__name__}: {exc}") from exc
    return doc


def plain(mtext_content):
    from ezdxf.tools.text import plain_mtext

    return plain_mtext(mtext_content, split=False)


def raw_group(entity, code, subclass_name):
    """Group `code` of a subclass of an entity ezdxf keeps as raw tags."""
    xtags = getattr(entity, "xtags", None)
    if xtags is None:
        return None
    for subclass in xtags.subclasses:
        if subclass and subclass[0].value == subclass_name:
            for tag in subclass:
                if tag.code == code:
                    return tag.value
    return None


def hyperlinks(entity):
    """(address, description) pairs of the PE_URL extended data: each address
    is a 1000 group outside braces; the first 1000 group inside the braces
    that follow it is its description."""
    if not entity.has_xdata("PE_URL"):
        return []
    links = []  # [address, [1000 values inside its braces]]
    depth = 0
    for tag in entity.get_xdata("PE_URL"):
        if tag.code == 1002:
            depth += 1 if tag.value == "{" else -1
        elif tag.code == 1000 and depth == 0:
            links.append([tag.value, []])
        elif tag.code == 1000 and depth == 1 and links:
            links[-1][1].append(tag.value)
    return [(address, inner[0] if inner else "") for address, inner in links]


class Counter:
    def __init__(self, doc):
        self.doc = doc
        self.counts = {}

    def add(self, kind):
        self.counts[kind] = self.counts.get(kind, 0) + 1

    def add_links(self, entity):
        for address, description in hyperlinks(entity):
            if address:
                self.add(7)
            if description:
                self.add(8)

    def walk_block(self, name, path):
        if not name or name in path:
            return
        block = self.doc.blocks.get(name)
        if block is None:
            return
        for entity in block:
            self.visit(entity, path + (name,))

    def visit(self, entity, path):
        self.add_links(entity)
        kind = entity.dxftype()
        if kind == "INSERT":
            for attrib in entity.attribs:
                self.add_links(attrib)
                if attrib.dxf.get("text", ""):
                    self.add(10)
            self.walk_block(entity.dxf.get("name", ""), path)
        elif kind == "ACAD_TABLE":
            self.walk_block(raw_group(entity, 2, "AcDbBlockReference"), path)
        elif kind == "MULTILEADER":
            self.visit_leader(entity, path)
        elif kind == "TEXT":
            if entity.dxf.get("text", ""):
                self.add(5)
        elif kind == "ATTDEF":
            if entity.dxf.get("text", ""):
                self.add(9)
        elif kind == "MTEXT":
            if plain(entity.text):
                self.add(6)
        elif kind in ("DIMENSION", "ARC_DIMENSION", "LARGE_RADIAL_DIMENSION"):
            text = entity.dxf.get("text", "")
            if text != " " and (text == "" or "<>" in text or plain(text)):
                self.add(3)

    def visit_leader(self, leader, path):
        context = leader.context
        if leader.dxf.get("content_type", 0) == 1 and context.block is not None:
            for attrib in leader.block_attribs:
                if attrib.text:
                    self.add(10)
            record = self.doc.entitydb.get(context.block.block_record_handle)
            self.walk_block(record.dxf.name if record is not None else "", path)
        elif context.mtext is not None and plain(context.mtext.default_content):
            self.add(4)


def count(path):
    doc = load(path)
    counter = Counter(doc)
    names = list(doc.layouts.names_in_taborder())
    for name in names:
        for entity in doc.layouts.get(name):
            counter.visit(entity, ())
    return counter.counts, len(names)


def main(argv):
    if len(argv) != 2:
        print("usage: ezdxf_text_counts.py PATH", file=sys.stderr)
        return 2
    path = argv[1]
    try:
        counts, layouts = count(path)
    except OSError as exc:
        print(f"ezdxf_text_counts: cannot read {path}: {exc}", file=sys.stderr)
        return 1
    except LoadError as exc:
        print(f"ezdxf_text_counts: ezdxf cannot read {path}: {exc}", file=sys.stderr)
        return 1
    for kind in sorted(counts):
        print(kind, counts[kind])
    print("layouts", layouts)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
