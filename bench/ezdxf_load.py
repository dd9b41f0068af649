#!/usr/bin/python3
"""Times ezdxf (an independent DXF library) loading the benchmark drawings, for
comparison with the host's reader: prints MB/s, entities/s and the growth of
the process's peak resident memory per entity."""
import os
import resource
import sys
import time

import ezdxf


def main(paths):
    for path in paths:
        size = os.path.getsize(path)
        before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        start = time.perf_counter()
        doc = ezdxf.readfile(path)
        seconds = time.perf_counter() - start
        count = len(doc.modelspace())
        after = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        print(f"ezdxf {os.path.basename(path)}: {count} entities, {size / 1e6:.1f} MB, "
              f"{seconds:.2f} s, {size / 1e6 / seconds:.2f} MB/s, {count / seconds:,.0f} entities/s, "
              f"peak RSS growth {(after - before) * 1024 / max(count, 1):.0f} B/entity", flush=True)
        del doc


if __name__ == "__main__":
    main(sys.argv[1:])
