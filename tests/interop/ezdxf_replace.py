#!/usr/bin/python3
"""Checks a Replace All with ezdxf (an independent DXF library), tag by tag.

usage: ezdxf_replace.py word DRAWING
       ezdxf_replace.py check A B WORD REPLACEMENT
       ezdxf_replace.py count DRAWING TEXT

word   prints the word a replacement test uses: the most frequent token of
       two or more letters among the texts a text search offers (TEXT, MTEXT
       and visible ATTRIB of the layouts and of the blocks their INSERTs and
       tables show, on layers that are on and thawed; ties by the token;
       texts holding a field, whose fields' values are never written, only
       when no other text has a token), then the number of times it occurs. Exit 4 when
       the drawing has no such text.

check  A is the drawing saved unchanged, B the same drawing saved after a
       Replace All of WORD (case matching) by REPLACEMENT. Both files are
       read as tags by ezdxf's loaders and compared structure entity by
       structure entity (the HEADER's $HANDSEED aside). An entity that differs
       must be a text whose text tags (the list below) read as A's with every
       occurrence of WORD replaced, the rest of its tags unchanged:
       - TEXT, ATTRIB, ATTDEF: group 1, where WORD is matched outside the %%
         codes; MTEXT: groups 3 and 1 joined (B may cut them elsewhere),
         where WORD is matched outside format codes, so every code stays;
         when the plain text holds occurrences that cross codes, the plain
         texts are compared instead (said on the output);
       - DIMENSION (and its kinds): group 1, the text override, which may be
         added: the text its block (*D) showed, or its old override, with
         WORD replaced; a dimension whose block in B shows another text is
         counted on the summary line; MULTILEADER: groups 304 and 302; ACAD_TABLE:
         groups 1, 3, 302 and 303;
       - any entity: the strings of its hyperlink XDATA (PE_URL), which the
         host writes in full (braces, flags) whatever form it had;
       - FIELD (a text's field): its code (groups 2 and 3, cut anywhere) and
         its format string (301) with WORD replaced; a text with a field
         changes only outside its fields' values.
       \\U+XXXX and \\M+NXXXX escapes read as their characters on both sides.
       No text the search offers in B (as for `word`, ATTDEF too) may still
       hold WORD, but those holding a field (counted as kept). The layers
       locked in A must be locked in B. Prints one summary line ("texts
       changed: N (by kind); kept with a field: K; locked layers: [...] (M
       texts changed on them); dimension blocks showing another text: D"),
       then the problems; exit 0 when there are none, 1 otherwise.

count  loads DRAWING with ezdxf's recover loader (which resolves \\U+XXXX
       escapes) and prints how many TEXT, MTEXT, ATTRIB and ATTDEF hold TEXT
       in their text (MTEXT: its plain text).

Exit 3 when ezdxf cannot read a file; 2 on wrong usage.
"""
import collections
import re
import sys

from ezdxf.filemanagement import dxf_file_info
from ezdxf.lldxf.tagger import ascii_tags_loader, binary_tags_loader
from ezdxf.lldxf.validator import is_binary_dxf_file
from ezdxf.tools.text import plain_mtext, plain_text

TEXT_CODES = {
    "TEXT": {1},
    "ATTRIB": {1},
    "ATTDEF": {1},
    "MTEXT": {1},
    "MULTILEADER": {302, 304},
    "ACAD_TABLE": {1, 3, 302, 303},
}
# MTEXT codes: escapes of one character, codes with a value up to ';',
# grouping braces.
DIMENSIONS = ("DIMENSION", "ARC_DIMENSION", "LARGE_RADIAL_DIMENSION")
MTEXT_CODE = re.compile(r"\\[PNXLlOoKk~\\{}]|\\[ACcFfHQTWpS][^;]*;|[{}]")
TEXT_CODE = re.compile(r"%%(?:\d{3}|.)", re.S)
TOKEN = re.compile(r"[^\W\d_]{2,}")
ESCAPE = re.compile(r"\\U\+([0-9A-Fa-f]{4})|\\M\+([1-5])([0-9A-Fa-f]{4})")
# The code pages of \M+N escapes.
MBCS = {"1": "cp932", "2": "cp950", "3": "cp949", "4": "johab", "5": "gbk"}


def joined(text):
    """text with its surrogate pairs as the characters they stand for (a pair
    of \\U+XXXX escapes is one character outside the BMP; ezdxf's own
    decoding leaves the two halves)."""
    return text.encode("utf-16-le", "surrogatepass").decode("utf-16-le", "surrogatepass")


def unescaped(text):
    """text with its \\U+XXXX and \\M+NXXXX escapes as their characters."""
    def char(m):
        if m.group(1):
            return chr(int(m.group(1), 16))
        try:
            return bytes.fromhex(m.group(3)).decode(MBCS[m.group(2)])
        except UnicodeDecodeError:
            return m.group(0)
    return joined(ESCAPE.sub(char, text))


def excerpt(old, new, want):
    """Where new first differs from want, with old's start."""
    at = next((i for i, (x, y) in enumerate(zip(new, want)) if x != y), min(len(new), len(want)))
    lo = max(0, at - 40)
    return (f"{old[:60]!r}... became {new[lo:at + 60]!r} at {at}, expected {want[lo:at + 60]!r}"
            if len(old) > 120 else f"{old!r} became {new!r}, expected {want!r}")


def read_tags(path):
    if is_binary_dxf_file(path):
        with open(path, "rb") as fp:
            return list(binary_tags_loader(fp.read()))
    info = dxf_file_info(path)
    with open(path, encoding=info.encoding, errors="surrogateescape") as fp:
        return list(ascii_tags_loader(fp))


def structure(tags):
    """The structure entities in file order: (section, [(code, value)...])."""
    entities = []
    section = ""
    expect_name = False
    for tag in tags:
        code, value = tag.code, tag.value
        if code == 0:
            if value == "SECTION":
                expect_name = True
            elif value == "ENDSEC":
                section = ""
            entities.append((section, [(code, value)]))
            continue
        if expect_name and code == 2:
            section = value
            expect_name = False
            entities[-1] = (section, entities[-1][1])
        if entities:
            entities[-1][1].append((code, value))
    return entities


def value_of(tags, code, default=None):
    return next((v for c, v in tags if c == code), default)


def handle_of(tags):
    return value_of(tags, 105 if tags[0][1] == "DIMSTYLE" else 5, "?")


def name(section, tags):
    return f"{tags[0][1]} {handle_of(tags)} ({section or 'no section'})"


def join_mtext(tags):
    """MTEXT's contents as one group 1 (B may cut the chunks elsewhere); the
    other tags stay as they are. An attribute's embedded MTEXT too."""
    out = []
    pending = []
    for code, value in tags:
        if code == 3:
            pending.append(value)
            continue
        if code == 1 and pending:
            out.append((1, "".join(pending) + value))
        else:
            out.extend((3, v) for v in pending)
            out.append((code, value))
        pending = []
    out.extend((3, v) for v in pending)
    return out


def literal_replace(raw, codes, plain, word, replacement):
    """raw with WORD replaced outside the codes; None when the plain text
    holds a different number of occurrences (one crosses a code)."""
    parts = []
    found = 0
    at = 0
    for m in codes.finditer(raw):
        literal = raw[at:m.start()]
        found += literal.count(word)
        parts.append(literal.replace(word, replacement))
        parts.append(m.group(0))
        at = m.end()
    found += raw[at:].count(word)
    parts.append(raw[at:].replace(word, replacement))
    return "".join(parts) if found == plain.count(word) else None


class Checker:
    def __init__(self, word, replacement):
        self.word = word
        self.replacement = replacement
        self.problems = []
        self.changed = collections.Counter()
        self.plain_compared = []
        self.locked = set()  # the layers locked in A, upper case
        self.changed_locked = 0
        self.blocks = {}  # A's blocks by upper-case name
        self.blocks_b = {}  # B's
        self.stale_blocks = []  # dimensions whose block shows the word still

    def shown(self, dimension, blocks):
        """The text a dimension's block (*D) shows, plain; None without one."""
        for t in blocks.get(str(value_of(dimension, 2, "")).upper(), []):
            if t[0][1] == "MTEXT":
                return plain_mtext(unescaped(value_of(join_mtext(t), 1, "")), split=False)
            if t[0][1] == "TEXT":
                return plain_text(unescaped(str(value_of(t, 1, ""))))
        return None

    def compare_override(self, label, a, b):
        """A dimension's text (group 1, which a replacement may add): B's
        reads as the text A showed with the word replaced, or as A's text
        with it replaced. The rest of the tags, and whether the text is
        right."""
        old, new = value_of(a, 1), value_of(b, 1)
        rest_a = [t for t in a if t[0] != 1]
        rest_b = [t for t in b if t[0] != 1]
        if old == new:
            return rest_a, rest_b, True
        shown = self.shown(a, self.blocks)
        wants = [unescaped(v).replace(self.word, self.replacement) for v in (old, shown) if v]
        if unescaped(new or "") not in wants:
            self.problems.append(f"{label}: text {old!r} became {new!r}, expected one of {wants}")
            return rest_a, rest_b, False
        shown_b = self.shown(b, self.blocks_b)
        if shown_b is not None and unescaped(new or "") != shown_b:
            self.stale_blocks.append(label)
        return rest_a, rest_b, True

    def expected(self, kind, code, old):
        """(raw expected, None) or (None, plain expected) for a text tag."""
        w, r = self.word, self.replacement
        if kind == "MTEXT" or (kind in ("ATTRIB", "ATTDEF") and code == 1 and "\\" in old):
            codes, plain = MTEXT_CODE, plain_mtext(old, split=False)
        elif kind in ("TEXT", "ATTRIB", "ATTDEF"):
            codes, plain = TEXT_CODE, plain_text(old)
        else:
            return old.replace(w, r), None
        raw = literal_replace(old, codes, plain, w, r)
        if raw is not None:
            return raw, None
        return None, plain.replace(w, r)

    def compare_text(self, label, kind, code, old, new):
        old, new = unescaped(old), unescaped(new)
        raw, plain = self.expected(kind, code, old)
        if raw is not None:
            ok = new == raw
            want = raw
        else:
            self.plain_compared.append(label)
            got = plain_mtext(new, split=False) if kind == "MTEXT" else plain_text(new)
            ok = got == plain
            want = plain
        if not ok:
            self.problems.append(f"{label}: group {code} {excerpt(old, new, want)}")
        return ok

    def compare_field(self, label, a, b):
        """A text's field changes with its text: the literal part of its code
        and its format string (301) read as A's with the word replaced; the
        rest of its tags stay."""
        code_a, rest_a = field_code(a)
        code_b, rest_b = field_code(b)
        if unescaped(code_b) != unescaped(code_a).replace(self.word, self.replacement):
            self.problems.append(f"{label}: field code {excerpt(code_a, code_b, code_a.replace(self.word, self.replacement))}")
        if [c for c, _ in rest_a] != [c for c, _ in rest_b]:
            self.problems.append(f"{label}: its groups differ: {[c for c, _ in rest_a][:40]} became "
                                 f"{[c for c, _ in rest_b][:40]}")
            return
        for (code, old), (_, new) in zip(rest_a, rest_b):
            if old == new:
                continue
            if code == 301 and unescaped(str(new)) == unescaped(str(old)).replace(self.word, self.replacement):
                continue
            self.problems.append(f"{label}: group {code} {old!r} became {new!r}")

    def compare_entity(self, section, a, b):
        label = name(section, a)
        kind = a[0][1]
        a, links_a, xdata_a = split_hyperlinks(a)
        b, links_b, xdata_b = split_hyperlinks(b)
        links_ok = True
        if links_a == links_b and xdata_a != xdata_b:
            self.problems.append(f"{label}: hyperlink XDATA {xdata_a} became {xdata_b}")
            links_ok = False
        elif links_a != links_b:
            want = [unescaped(v).replace(self.word, self.replacement) for v in links_a]
            if [unescaped(v) for v in links_b] != want:
                self.problems.append(f"{label}: hyperlink {links_a} became {links_b}, expected {want}")
                links_ok = False
        if kind == "FIELD":
            self.compare_field(label, a, b)
            return
        if kind in ("MTEXT", "ATTRIB", "ATTDEF"):
            a, b = join_mtext(a), join_mtext(b)
        if kind in DIMENSIONS:
            a, b, override_ok = self.compare_override(label, a, b)
            links_ok = links_ok and override_ok
        if [c for c, _ in a] != [c for c, _ in b]:
            self.problems.append(f"{label}: its groups differ: {[c for c, _ in a][:40]} became "
                                 f"{[c for c, _ in b][:40]}")
            return
        allowed = TEXT_CODES.get(kind, set())
        text_changed = links_ok
        for (code, old), (_, new) in zip(a, b):
            if old == new:
                continue
            if code in allowed:
                text_changed = self.compare_text(label, kind, code, str(old), str(new)) and text_changed
            else:
                self.problems.append(f"{label}: group {code} {old!r} became {new!r}")
                text_changed = False
        if text_changed:
            self.changed[kind] += 1
            self.changed_locked += str(value_of(a, 8, "0")).upper() in self.locked


def field_code(tags):
    """A FIELD's code (its 2 and 3 groups before the first 90, joined in
    file order, however they are cut) and the rest of its tags."""
    code, rest = [], []
    head = True
    for c, v in tags:
        if c == 90:
            head = False
        if head and c in (2, 3):
            code.append(str(v))
        else:
            rest.append((c, v))
    return "".join(code), rest


def split_hyperlinks(tags):
    """The tags without the hyperlink XDATA (PE_URL), its non-empty strings
    (address, description, place) and its tags: a hyperlink the host writes
    is written in full, with braces and flags, whatever form it was read in."""
    rest, strings, xdata = [], [], []
    inside = False
    for code, value in tags:
        if code == 1001:
            inside = value == "PE_URL"
        if not inside:
            rest.append((code, value))
            continue
        xdata.append((code, value))
        if code == 1000 and value:
            strings.append(value)
    return rest, strings, xdata


def locked_layers(entities):
    return sorted(value_of(t, 2) for s, t in entities
                  if s == "TABLES" and t[0][1] == "LAYER" and int(value_of(t, 70, 0)) & 4)


def drop_handseed(tags):
    out = []
    skip = False
    for code, value in tags:
        if code == 9:
            skip = value == "$HANDSEED"
        if not skip:
            out.append((code, value))
    return out


def check(path_a, path_b, word, replacement):
    try:
        a = structure(read_tags(path_a))
        b = structure(read_tags(path_b))
    except Exception as exc:  # noqa: BLE001
        print(f"ezdxf cannot read the saved files: {exc}")
        return 3
    c = Checker(word, replacement)
    c.locked = {n.upper() for n in locked_layers(a)}
    c.blocks = block_contents(a)[0]
    c.blocks_b = block_contents(b)[0]
    if len(a) != len(b):
        c.problems.append(f"{len(a)} structure entities became {len(b)}")
    for (sa, ta), (sb, tb) in zip(a, b):
        if sa == "HEADER":
            ta, tb = drop_handseed(ta), drop_handseed(tb)
        if sa != sb or ta[0] != tb[0]:
            c.problems.append(f"{name(sa, ta)} is {name(sb, tb)} in B: the entities differ from here on")
            break
        if ta != tb:
            c.compare_entity(sa, ta, tb)
    kept = 0
    for label, (text, field) in {label: (text, field) for label, text, field in offered_texts(b)}.items():
        if word not in text:
            continue
        if field:
            kept += 1
        else:
            c.problems.append(f"{label} still holds the word: {text[:120]!r}")
    locked_a, locked_b = locked_layers(a), locked_layers(b)
    if locked_a != locked_b:
        c.problems.append(f"locked layers {locked_a} became {locked_b}")
    kinds = ", ".join(f"{n} {k}" for k, n in sorted(c.changed.items())) or "none"
    print(f"texts changed: {sum(c.changed.values())} ({kinds}); kept with a field: {kept}; "
          f"locked layers: {locked_b} ({c.changed_locked} texts changed on them); "
          f"dimension blocks showing another text: {len(c.stale_blocks)}"
          + (f"; plain texts compared: {c.plain_compared[:5]}" if c.plain_compared else ""))
    for p in c.problems[:40]:
        print(p)
    if len(c.problems) > 40:
        print(f"... {len(c.problems) - 40} more")
    return 1 if c.problems else 0


def hidden_layers(entities):
    hidden = set()
    for s, t in entities:
        if s == "TABLES" and t[0][1] == "LAYER":
            if int(value_of(t, 70, 0)) & 1 or int(value_of(t, 62, 7)) < 0:
                hidden.add(value_of(t, 2, "").upper())
    return hidden


def block_contents(entities):
    """The entities of each block by upper-case name, and those of the
    ENTITIES section."""
    blocks = collections.defaultdict(list)
    top = []
    block = None
    for s, t in entities:
        kind = t[0][1]
        if s == "BLOCKS":
            if kind == "BLOCK":
                block = value_of(t, 2, "")
            elif kind == "ENDBLK":
                block = None
            elif block is not None:
                blocks[block.upper()].append(t)
        elif s == "ENTITIES":
            top.append(t)
    return blocks, top


def field_dictionaries(entities):
    """Handles of the extension dictionaries that hold a field (ACAD_FIELD)."""
    return {handle_of(t) for s, t in entities
            if s == "OBJECTS" and t[0][1] == "DICTIONARY" and (3, "ACAD_FIELD") in t}


def has_field(tags, fields):
    for i, (code, value) in enumerate(tags[:-1]):
        if (code, value) == (102, "{ACAD_XDICTIONARY"):
            return tags[i + 1][0] == 360 and tags[i + 1][1] in fields
    return False


def offered_texts(entities):
    """The texts a text search offers, those of the layouts and of the blocks
    their INSERTs show (recursively): (entity, plain text, holds a field)."""
    hidden = hidden_layers(entities)
    fields = field_dictionaries(entities)
    blocks, top = block_contents(entities)
    paper = [t for n, ents in blocks.items() if n.startswith("*PAPER_SPACE") or n == "*MODEL_SPACE"
             for t in ents]

    def visible(t):
        return (str(value_of(t, 8, "0")).upper() not in hidden and int(value_of(t, 60, 0)) != 1)

    texts = []
    on_the_way = set()

    def walk(ents, section):
        for t in ents:
            kind = t[0][1]
            if not visible(t):
                continue
            if kind in ("INSERT", "ACAD_TABLE"):
                ref = str(value_of(t, 2, "")).upper()
                if ref not in on_the_way:
                    on_the_way.add(ref)
                    walk(blocks.get(ref, []), "BLOCKS")
                    on_the_way.discard(ref)
            elif kind == "TEXT" or (kind in ("ATTRIB", "ATTDEF") and not int(value_of(t, 70, 0)) & 1):
                texts.append((name(section, t), plain_text(unescaped(str(value_of(t, 1, "")))),
                              has_field(t, fields)))
            elif kind == "MTEXT":
                raw = unescaped(value_of(join_mtext(t), 1, ""))
                texts.append((name(section, t), plain_mtext(raw, split=False), has_field(t, fields)))

    walk(top, "ENTITIES")
    walk(paper, "BLOCKS")
    return texts


def word(path):
    try:
        entities = structure(read_tags(path))
    except Exception as exc:  # noqa: BLE001
        print(f"ezdxf cannot read {path}: {exc}")
        return 3
    texts = [(text, field) for label, text, field in offered_texts(entities) if not label.startswith("ATTDEF")]
    # Texts with a field are never written: taken only when no other has a word.
    counts = collections.Counter()
    for text, _ in texts:
        counts.update(TOKEN.findall(text))
    plain = collections.Counter()
    for text, field in texts:
        if not field:
            plain.update(TOKEN.findall(text))
    counts = plain or counts
    if not counts:
        print("no text of two or more letters")
        return 4
    best = min(counts.items(), key=lambda kv: (-kv[1], kv[0]))
    print(best[0])
    print(best[1])
    return 0


def count(path, text):
    from ezdxf import recover

    try:
        doc, _ = recover.readfile(path)
    except Exception as exc:  # noqa: BLE001
        print(f"ezdxf cannot read {path}: {exc}")
        return 3
    n = 0
    for e in doc.entitydb.values():
        kind = e.dxftype()
        if kind == "MTEXT":
            n += text in joined(e.plain_text(split=False))
        elif kind in ("TEXT", "ATTRIB", "ATTDEF"):
            n += text in joined(e.dxf.get("text", ""))
    print(n)
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "word":
        return word(argv[2])
    if len(argv) == 4 and argv[1] == "count":
        return count(argv[2], argv[3])
    if len(argv) == 6 and argv[1] == "check":
        return check(*argv[2:])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
