#!/usr/bin/python3
"""Checks with ezdxf (an independent DXF library) that a drawing saved by the
host holds what the original held, changed only as the host was told.

usage: ezdxf_compare.py ORIGINAL SAVED [--text HANDLE=TEXT [--old OLD]]...
                        [--added TYPE]... [--erased HANDLE]...

--text   the text of that entity was replaced by TEXT; --old gives the text it
         had, which identifies it in files written without handles (ezdxf
         then numbers the entities itself)
--added  one entity of that type was added to the model space
--erased that entity was erased

Exit 0 when ezdxf finds the same entities (handle, type, layout, layer, in
order) and the same texts, apart from the stated changes; 1 with the
differences on standard output; 3 when ezdxf cannot read the original.
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ezdxf_dump  # noqa: E402

_UESC = re.compile(r"\\U\+([0-9A-Fa-f]{4})")


def plain(text):
    """ezdxf gives raw values; \\U+XXXX escapes stand for their characters."""
    return _UESC.sub(lambda m: chr(int(m.group(1), 16)), text)


def key(e):
    return (e["handle"], e["type"], e["layout"], e["layer"])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("original")
    ap.add_argument("saved")
    ap.add_argument("--text", action="append", default=[])
    ap.add_argument("--old", action="append", default=[])
    ap.add_argument("--added", action="append", default=[])
    ap.add_argument("--erased", action="append", default=[])
    args = ap.parse_args()

    try:
        before = ezdxf_dump.dump(args.original)
    except Exception as exc:  # noqa: BLE001
        print(f"ezdxf cannot read the original {args.original}: {exc}")
        return 3
    try:
        after = ezdxf_dump.dump(args.saved)
    except Exception as exc:  # noqa: BLE001
        print(f"ezdxf cannot read the saved file {args.saved}: {exc}")
        return 1

    problems = []
    if after["recovered"] and not before["recovered"]:
        problems.append("ezdxf needed its recover loader for the saved file")
    if before["layouts"] != after["layouts"]:
        problems.append(f"layouts {before['layouts']} became {after['layouts']}")

    erased = {h.upper() for h in args.erased}
    expected = [key(e) for e in before["entities"] if e["handle"].upper() not in erased]
    old_handles = {e["handle"] for e in before["entities"]}
    got = [key(e) for e in after["entities"] if e["handle"] in old_handles]
    if got != expected:
        missing = [k for k in expected if k not in got]
        extra = [k for k in got if k not in expected]
        problems.append(f"entities differ: missing {missing[:10]} unexpected {extra[:10]}"
                        + (" (order differs)" if not missing and not extra else ""))
    new_types = sorted(e["type"] for e in after["entities"] if e["handle"] not in old_handles)
    if new_types != sorted(args.added):
        problems.append(f"added entities {new_types}, expected {sorted(args.added)}")

    edits = {}
    before_handles = {t["handle"].upper() for t in before["texts"]}
    for i, item in enumerate(args.text):
        handle, _, text = item.partition("=")
        handle = handle.upper()
        if handle not in before_handles and i < len(args.old):
            handle = next((t["handle"].upper() for t in before["texts"]
                           if plain(t["text"]) == args.old[i]), handle)
        edits[handle] = text
    after_texts = {t["handle"].upper(): plain(t["text"]) for t in after["texts"]}
    for t in before["texts"]:
        h = t["handle"].upper()
        if h in erased:
            continue
        want = edits.pop(h, None)
        want = plain(t["text"]) if want is None else want
        if after_texts.get(h) != want:
            problems.append(f"text of {h}: expected {want!r}, ezdxf reads {after_texts.get(h)!r}")
    for h in edits:
        problems.append(f"edited entity {h} has no text in the original")

    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
