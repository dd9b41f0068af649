#!/usr/bin/python3
"""Reads the drawing the demo saved with ezdxf (an independent reader) beside
the example it came from: the texts the demo replaced, and that nothing else
changed (no mark, no area outline or fill in the file)."""
import sys
from collections import Counter

import ezdxf


def texts(doc):
    msp = doc.modelspace()
    rooms = sorted(t.dxf.text for t in msp.query("TEXT[layer=='文字']"))
    numbers = sorted(a.dxf.text for ref in msp.query("INSERT") for a in ref.attribs if a.dxf.tag == "编号")
    return rooms, numbers


def kinds(doc):
    return Counter(e.dxftype() for e in doc.modelspace())


def main(before_path, after_path):
    before, after = ezdxf.readfile(before_path), ezdxf.readfile(after_path)
    for name, doc in (("before", before), ("after", after)):
        rooms, numbers = texts(doc)
        print(f"{name:6}  room names: {' '.join(rooms)}")
        print(f"{name:6}  door and window numbers: {' '.join(numbers)}")
    same = kinds(before) == kinds(after)
    print("entities by kind unchanged (no mark, outline or fill saved):", "yes" if same else "NO")
    print("layer 门窗 still locked:", "yes" if after.layers.get("门窗").is_locked() else "NO")
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
