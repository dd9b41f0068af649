#!/usr/bin/python3
"""Prints the model-space entities of a drawing as ezdxf (an independent DXF
library) reads them, one line each, in file order:

  TYPE layer=LAYER color=ACI true_color=RRGGBB|none transparency=HEX|none
      [closed=0|1 points=x,y;x,y;...]        for LWPOLYLINE
      [pattern=NAME solid=0|1 loops=N]       for HATCH

usage: ezdxf_entity_traits.py DRAWING
Exit status 2 when ezdxf cannot read the file.
"""
import sys

import ezdxf


def num(v):
    return "%.6g" % (0.0 if abs(v) < 1e-12 else v)


def main():
    try:
        doc = ezdxf.readfile(sys.argv[1])
    except Exception as e:  # noqa: BLE001 - any failure to read is the answer
        print("ezdxf cannot read the drawing: %s" % e)
        return 2
    for e in doc.modelspace():
        tc = e.dxf.get("true_color")
        tr = e.dxf.get("transparency")
        words = [
            e.dxftype(),
            "layer=" + e.dxf.layer,
            "color=%d" % e.dxf.get("color", 256),
            "true_color=" + ("%06X" % tc if tc is not None else "none"),
            "transparency=" + ("%08X" % tr if tr is not None else "none"),
        ]
        if e.dxftype() == "LWPOLYLINE":
            words.append("closed=%d" % int(e.closed))
            words.append("points=" + ";".join(num(p[0]) + "," + num(p[1]) for p in e.get_points("xy")))
        elif e.dxftype() == "HATCH":
            words.append("pattern=" + e.dxf.pattern_name)
            words.append("solid=%d" % e.dxf.solid_fill)
            words.append("loops=%d" % len(e.paths))
        print(" ".join(words))
    return 0


if __name__ == "__main__":
    sys.exit(main())
