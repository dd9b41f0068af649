#!/usr/bin/python3
"""Dump what ezdxf (an independent DXF library) sees in a drawing, as JSON.

Usage: ezdxf_dump.py PATH

Loads PATH (ASCII or binary DXF) with ezdxf.readfile; if that raises a DXF
structure error it retries with ezdxf.recover.readfile and sets
"recovered": true. Writes one JSON object to stdout:

  version      $ACADVER of the file, e.g. "AC1032"
  ezdxf_version  the version ezdxf holds the drawing in (it upgrades R13/R14
               to "AC1015")
  encoding     codec the strings of the file are in: "utf8" for AC1021 and
               later, else the one ezdxf derived from $DWGCODEPAGE ("cp1252",
               "gbk", ...)
  ezdxf_encoding  doc.encoding as ezdxf reports it (ezdxf keeps the code-page
               value even for UTF-8 files)
  codepage     $DWGCODEPAGE from the header ("" when absent)
  binary       true for a binary DXF file
  recovered    true when only the recover loader could read the file
  layouts      layout names in tab order, "Model" first
  entities     [{handle, type, layout, block_record, layer}]
  texts        [{handle, type, text}] for TEXT, MTEXT, ATTRIB and ATTDEF
  counts       {type: number} over "entities"

Entities come in this order: the model space, each paper-space layout in tab
order, then every block definition that is not a layout block (in the order of
the BLOCKS section). Inside each, entities keep their file order and the ATTRIBs
of an INSERT (or MINSERT) follow it, each with its own handle. SEQEND records
and the VERTEX records of old POLYLINEs are not listed.

"layout" is the layout name ("Model", "布局1", ...) for layout entities and the
block name for entities of a block definition; "block_record" is always the
name of the owning block record ("*Model_Space", "*Paper_Space", "*Paper_Space0",
or the block name).

"text" is the raw string ezdxf holds: group 1 of TEXT/ATTRIB/ATTDEF, and the
whole MTEXT content (groups 3 + 1, inline format codes kept). Entities that the
file stores without a handle (some R12 writers) get the handles ezdxf assigns
on load, which are not in the file.

Exit status: 0 on success; 1 with a message on stderr when ezdxf cannot read
the file; 2 on wrong usage.
"""
import json
import sys

TEXT_TYPES = ("TEXT", "MTEXT", "ATTRIB", "ATTDEF")


class LoadError(Exception):
    """Neither ezdxf loader could read the file."""


def is_binary_dxf(path):
    with open(path, "rb") as fp:
        return fp.read(22) == b"AutoCAD Binary DXF\r\n\x1a\x00"


def load(path):
    """Returns (doc, recovered). Raises on an unreadable file."""
    import ezdxf
    from ezdxf import recover

    try:
        return ezdxf.readfile(path), False
    except OSError:
        raise
    except Exception:  # noqa: BLE001
        # Besides DXFStructureError the strict loader raises plain Python
        # errors on files without a HEADER or with damaged structure; the
        # recover loader is built for such files.
        pass
    try:
        doc, _auditor = recover.readfile(path)
    except OSError:
        raise
    except Exception as exc:  # noqa: BLE001
        raise LoadError(f"{type(exc).__name__}: {exc}") from exc
    return doc, True


def clean(value):
    """JSON-safe copy: lone surrogates (undecodable bytes the recover loader
    keeps as surrogate escapes) become U+FFFD."""
    if isinstance(value, str):
        if any("\ud800" <= ch <= "\udfff" for ch in value):
            return value.encode("utf-8", "surrogatepass").decode("utf-8", "replace")
        return value
    if isinstance(value, list):
        return [clean(item) for item in value]
    if isinstance(value, dict):
        return {clean(key): clean(item) for key, item in value.items()}
    return value


def text_of(entity):
    if entity.dxftype() == "MTEXT":
        return entity.text
    return entity.dxf.get("text", "")


def walk(space, layout_name, block_record, entities, texts):
    for entity in space:
        record(entity, layout_name, block_record, entities, texts)
        if entity.dxftype() == "INSERT":
            for attrib in entity.attribs:
                record(attrib, layout_name, block_record, entities, texts)


def layer_of(entity):
    """Layer name; entities ezdxf keeps only as raw tags (e.g. ACAD_TABLE in
    ezdxf 0.18) have no "layer" attribute, so group 8 of AcDbEntity is read."""
    try:
        return entity.dxf.get("layer", "0")
    except Exception:  # noqa: BLE001 - DXFAttributeError for raw-tag entities
        pass
    xtags = getattr(entity, "xtags", None)
    if xtags is not None:
        for subclass in xtags.subclasses:
            for tag in subclass:
                if tag.code == 8:
                    return str(tag.value)
    return "0"


def record(entity, layout_name, block_record, entities, texts):
    kind = entity.dxftype()
    handle = entity.dxf.get("handle", "")
    entities.append({
        "handle": handle,
        "type": kind,
        "layout": layout_name,
        "block_record": block_record,
        "layer": layer_of(entity),
    })
    if kind in TEXT_TYPES:
        texts.append({"handle": handle, "type": kind, "text": text_of(entity)})


def dump(path):
    doc, recovered = load(path)
    entities = []
    texts = []
    layout_names = list(doc.layouts.names_in_taborder())
    for name in layout_names:
        layout = doc.layouts.get(name)
        walk(layout, name, layout.block_record.dxf.name, entities, texts)
    for block in doc.blocks:
        if block.is_any_layout:
            continue
        walk(block, block.name, block.name, entities, texts)
    counts = {}
    for item in entities:
        counts[item["type"]] = counts.get(item["type"], 0) + 1
    version = doc.loaded_dxfversion or doc.dxfversion
    return clean({
        "version": version,
        "ezdxf_version": doc.dxfversion,
        "encoding": "utf8" if version >= "AC1021" else doc.encoding,
        "ezdxf_encoding": doc.encoding,
        "codepage": doc.header.get("$DWGCODEPAGE", ""),
        "binary": is_binary_dxf(path),
        "recovered": recovered,
        "layouts": layout_names,
        "entities": entities,
        "texts": texts,
        "counts": dict(sorted(counts.items())),
    })


def main(argv):
    if len(argv) != 2:
        print("usage: ezdxf_dump.py PATH", file=sys.stderr)
        return 2
    path = argv[1]
    try:
        result = dump(path)
    except OSError as exc:
        print(f"ezdxf_dump: cannot read {path}: {exc}", file=sys.stderr)
        return 1
    except LoadError as exc:
        print(f"ezdxf_dump: ezdxf cannot read {path} (readfile and "
              f"recover.readfile both failed): {exc}", file=sys.stderr)
        return 1
    except Exception as exc:  # noqa: BLE001 - ezdxf failed on a loaded drawing
        print(f"ezdxf_dump: ezdxf failed while walking {path}: "
              f"{type(exc).__name__}: {exc}", file=sys.stderr)
        return 1
    sys.stdout.reconfigure(encoding="utf-8")
    json.dump(result, sys.stdout, ensure_ascii=False, indent=1)
    sys.stdout.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
