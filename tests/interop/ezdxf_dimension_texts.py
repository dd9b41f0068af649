#!/usr/bin/python3
r"""The text each dimension's block shows, read with ezdxf (an independent
DXF library).

Usage: ezdxf_dimension_texts.py PATH

For every DIMENSION and ARC_DIMENSION of the drawing (in any layout or
block) whose geometry block (group 2) holds an MTEXT, prints one line: the
dimension's handle, a tab, and the plain text of the block's first MTEXT
(ezdxf's MText.plain_text()) in UTF-8, with backslash, tab, line feed and
carriage return written as \\, \t, \n and \r.

Where ezdxf 0.18's plain text follows another convention than the text a
CAD program shows, the contents are first brought to that one: the '#'
between the parts of a stacked fraction (\S1#2;) shows as '/', "%%c" as the
diameter sign U+2205 (ezdxf: U+00D8), and \U+XXXX escapes, which ezdxf
leaves in the plain text of R2007 and later files, as their characters.

Exit status: 0 on success; 1 with a message on stderr when ezdxf cannot read
the file; 2 on wrong usage.
"""
import re
import sys

from ezdxf_text_counts import load  # the same loading, with the recover loader

STACK_HASH = re.compile(r"(\\S[^;#/^]*)#")
DIAMETER = re.compile(r"%%[cC]")
U_ESCAPE = re.compile(r"\\U\+([0-9A-Fa-f]{4})")


def block_texts(doc):
    for entity in doc.entitydb.values():
        if entity.dxftype() not in ("DIMENSION", "ARC_DIMENSION") or entity.is_alive is False:
            continue
        block = entity.get_geometry_block()
        if block is None:
            continue
        mtext = next((e for e in block if e.dxftype() == "MTEXT"), None)
        if mtext is not None:
            mtext.text = DIAMETER.sub(r"\\U+2205", STACK_HASH.sub(r"\1/", mtext.text))
            plain = U_ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), mtext.plain_text())
            yield entity.dxf.handle, plain


def escaped(text):
    return (text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r"))


def main(argv):
    if len(argv) != 2:
        print("usage: ezdxf_dimension_texts.py PATH", file=sys.stderr)
        return 2
    sys.stdout.reconfigure(encoding="utf-8")
    try:
        doc = load(argv[1])
    except Exception as exc:  # noqa: BLE001
        print(f"ezdxf_dimension_texts: ezdxf cannot read {argv[1]}: {exc}", file=sys.stderr)
        return 1
    for handle, text in block_texts(doc):
        sys.stdout.write(f"{handle}\t{escaped(text)}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
