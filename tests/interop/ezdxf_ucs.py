#!/usr/bin/python3
"""Prints the current UCS of a drawing's header and its named UCSs as ezdxf
(an independent DXF library) reads them, each number with %.6g.

usage: ezdxf_ucs.py DRAWING

Lines: `$UCSORG x y z`, `$UCSXDIR x y z`, `$UCSYDIR x y z` (`none` when the
header lacks the variable), then `UCS NAME origin xaxis yaxis` per table
entry, nine numbers. Exit status 2 when ezdxf cannot read the file.
"""
import sys

import ezdxf


def numbers(v):
    return " ".join("%.6g" % (0.0 if abs(c) < 1e-12 else c) for c in v)


def main():
    try:
        doc = ezdxf.readfile(sys.argv[1])
    except Exception as e:  # noqa: BLE001 - any failure to read is the answer
        print("ezdxf cannot read the drawing: %s" % e)
        return 2
    for name in ("$UCSORG", "$UCSXDIR", "$UCSYDIR"):
        value = doc.header.get(name)
        print(name, numbers(value) if value is not None else "none")
    for ucs in doc.ucs:
        print("UCS", ucs.dxf.name, numbers(ucs.dxf.origin), numbers(ucs.dxf.xaxis), numbers(ucs.dxf.yaxis))
    return 0


if __name__ == "__main__":
    sys.exit(main())
