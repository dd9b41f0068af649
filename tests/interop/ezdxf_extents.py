#!/usr/bin/python3
"""Compares the world extents our reader gives each entity of a drawing with
the ones ezdxf (an independent DXF library) computes.

usage: ezdxf_extents.py DRAWING OURS

OURS has one line per entity our database holds: `HANDLE TYPE` followed by
`x0 y0 z0 x1 y1 z1` (its extents, or for texts and block references their
insertion point twice), or by `none` when it has no extents.

Compared are the entities of the types in COMPARED; every other entity type
of the drawing must be named in SKIPPED with the reason. Counted apart, each
with its reason: light and 2d polylines with widths (our extents hold the
width, ezdxf's the centre line), polyface and polygon meshes (not modelled),
splines with fit points only (we bound the fit points), hatches with spline
edges (we bound the control points) and entities ezdxf makes itself on
loading old files. Thickness extrudes points, solids, traces and 2d
polylines. Curves are
flattened by ezdxf's construction tools (exact points on the curve) with a
sagitta of a quarter of the tolerance, not by ezdxf.bbox, whose paths replace
arcs by Bezier curves that are off by 2.7e-4 of the radius. The tolerance is
1e-6 of the size of the drawing (the diagonal of our compared extents; 1e-6
for drawings smaller than 1).

Prints one summary line: compared and skipped counts (by type); exit 0 when
every compared entity agrees, 1 with the differences, 3 when ezdxf cannot
read the drawing or the file has no handles to match entities by.
"""
import collections
import io
import math
import sys

import ezdxf
from ezdxf.lldxf.tagger import ascii_tags_loader, binary_tags_loader
from ezdxf.math import BoundingBox, ConstructionArc, Vec3, bulge_to_arc

# What of each compared type is compared.
COMPARED = {
    "LINE": "extents",
    "ARC": "extents",
    "CIRCLE": "extents",
    "ELLIPSE": "extents",
    "LWPOLYLINE": "extents",
    "HATCH": "boundary extents",
    "POINT": "extents (with its thickness)",
    "SOLID": "extents (with its thickness)",
    "TRACE": "extents (with its thickness)",
    "3DFACE": "extents",
    "SPLINE": "extents of the curve of its control points",
    "POLYLINE": "extents of the vertices drawn (2d and 3d; not the spline frame)",
    "IMAGE": "extents of its frame (clip boundary)",
    "WIPEOUT": "extents of its frame",
    "INSERT": "insertion point",
    "TEXT": "insertion point",
    "ATTRIB": "insertion point",
    "ATTDEF": "insertion point",
    "MTEXT": "insertion point",
}

SKIPPED = {
    "VERTEX": "part of a POLYLINE",
    "SEQEND": "ends a sequence, no geometry",
    "BLOCK": "opens a block definition, no geometry",
    "ENDBLK": "closes a block definition, no geometry",
    "SHAPE": "not modelled (kept as read)",
    "3DSOLID": "not modelled (kept as read)",
    "REGION": "not modelled (kept as read)",
    "BODY": "not modelled (kept as read)",
    "MESH": "not modelled (kept as read)",
    "RAY": "not modelled (kept as read)",
    "XLINE": "not modelled (kept as read)",
    "LEADER": "not modelled (kept as read)",
    "MLINE": "not modelled (kept as read)",
    "OLE2FRAME": "not modelled (kept as read)",
    "TOLERANCE": "not modelled (kept as read)",
    "UNDERLAY": "not modelled (kept as read)",
    "PDFUNDERLAY": "not modelled (kept as read)",
    "HELIX": "not modelled (kept as read)",
    "ARC_DIMENSION": "extents from its block, whose texts depend on fonts",
    "DIMENSION": "extents from its block, whose texts depend on fonts",
    "LARGE_RADIAL_DIMENSION": "not modelled (kept as read)",
    "LIGHT": "not modelled (kept as read)",
    "MULTILEADER": "content text depends on fonts; ezdxf does not bound it",
    "ACAD_TABLE": "ezdxf 0.18 keeps it as block content without its insertion point",
    "VIEWPORT": "a paper-space window, not geometry of the drawing",
    "ACAD_PROXY_ENTITY": "graphics ezdxf does not decode",
}


def flat_arc(arc, sagitta, z):
    """Points of a ConstructionArc (2d) and its ends, at height z."""
    return [Vec3(p.x, p.y, z) for p in list(arc.flattening(sagitta)) + [arc.start_point, arc.end_point]]


def entity_points(e, sagitta):
    """World points whose box is the entity's extents (curves flattened)."""
    t = e.dxftype()
    if t == "LINE":
        return [e.dxf.start, e.dxf.end]
    if t == "CIRCLE":
        return list(e.flattening(sagitta))
    if t == "ARC":
        return list(e.flattening(sagitta)) + [e.start_point, e.end_point]
    if t == "ELLIPSE":
        return list(e.flattening(sagitta)) + [e.start_point, e.end_point]
    if t == "LWPOLYLINE":
        return polyline_points(e, sagitta)
    if t == "HATCH":
        return hatch_points(e, sagitta)
    if t == "POINT":
        return extruded([e.dxf.location], e)
    if t in ("SOLID", "TRACE"):
        return extruded(list(e.wcs_vertices()), e)
    if t == "3DFACE":
        return list(e.wcs_vertices())
    if t == "SPLINE":
        if e.control_point_count() == 0:
            raise Unsupported("fit points only: we bound the fit points, ezdxf its own interpolation")
        return list(e.construction_tool().flattening(sagitta))
    if t == "POLYLINE":
        return old_polyline_points(e, sagitta)
    if t in ("IMAGE", "WIPEOUT"):
        return list(e.boundary_path_wcs())
    raise KeyError(t)


def extruded(points, e):
    """The points and their copies moved by the entity's thickness."""
    thickness = e.dxf.get("thickness", 0)
    if not thickness:
        return points
    up = Vec3(e.dxf.get("extrusion", (0, 0, 1))).normalize(thickness)
    return points + [Vec3(p) + up for p in points]


def old_polyline_points(e, sagitta):
    if e.is_poly_face_mesh or e.is_polygon_mesh:
        raise Unsupported("mesh, not modelled")
    drawn = [v for v in e.vertices if not v.dxf.flags & 16]  # not the spline frame
    if e.is_3d_polyline:
        return [Vec3(v.dxf.location) for v in drawn]
    pts = [(v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in drawn]
    return extruded(bulge_points(e.ocs(), e.dxf.elevation.z, pts, e.is_closed, sagitta), e)


def old_polyline_has_width(e):
    if not e.is_2d_polyline:
        return False
    return any(v.dxf.get("start_width", e.dxf.default_start_width) or
               v.dxf.get("end_width", e.dxf.default_end_width) for v in e.vertices)


def bulge_points(ocs, elevation, pts, closed, sagitta):
    out = []
    n = len(pts)
    for i, (x, y, bulge) in enumerate(pts):
        out.append(ocs.to_wcs(Vec3(x, y, elevation)))
        if bulge == 0 or (i == n - 1 and not closed):
            continue
        nx, ny, _ = pts[(i + 1) % n]
        center, start, end, radius = bulge_to_arc((x, y), (nx, ny), bulge)
        if radius <= sagitta:  # within the sagitta of its ends
            continue
        arc = ConstructionArc(Vec3(center.x, center.y, elevation), radius,
                              math.degrees(start), math.degrees(end))
        out += [ocs.to_wcs(p) for p in flat_arc(arc, sagitta, elevation)]
    return out


def has_width(e):
    return e.dxf.const_width != 0 or any(sw or ew for _x, _y, sw, ew in e.get_points("xyse"))


def polyline_points(e, sagitta):
    pts = [(x, y, b) for x, y, _s, _e, b in e.get_points("xyseb")]
    return bulge_points(e.ocs(), e.dxf.elevation, pts, e.closed, sagitta)


class Unsupported(Exception):
    pass


def hatch_points(e, sagitta):
    ocs = e.ocs()
    z = e.dxf.elevation.z
    out = []
    for path in e.paths:
        if hasattr(path, "vertices"):
            pts = [(v[0], v[1], v[2] if len(v) > 2 else 0) for v in path.vertices]
            out += bulge_points(ocs, z, pts, path.is_closed, sagitta)
            continue
        for edge in path.edges:
            kind = edge.type.name
            if kind == "LINE":
                out += [ocs.to_wcs(Vec3(p.x, p.y, z)) for p in (edge.start, edge.end)]
            elif kind == "ARC":  # ezdxf gives clockwise edges as counter-clockwise angles
                arc = ConstructionArc((edge.center.x, edge.center.y, z), edge.radius,
                                      edge.start_angle, edge.end_angle)
                out += [ocs.to_wcs(p) for p in flat_arc(arc, sagitta, z)]
            elif kind == "ELLIPSE":  # ezdxf's reading of the edge: 50/51 are angles
                tool = edge.construction_tool()
                pts = list(tool.flattening(sagitta)) + [tool.start_point, tool.end_point]
                out += [ocs.to_wcs(Vec3(p.x, p.y, z)) for p in pts]
            else:  # SPLINE: the hatch bounds the control points, not the curve
                raise Unsupported(kind + " edge, bounded by its control points")
    return out


def insertion_point(e):
    """World insertion point: ezdxf gives the file's value, OCS but for MTEXT."""
    p = e.dxf.insert
    return p if e.dxftype() == "MTEXT" else e.ocs().to_wcs(p)


def file_handles(path):
    """Every handle (group 5) the file itself holds."""
    with open(path, "rb") as fp:
        data = fp.read()
    if data.startswith(b"AutoCAD Binary DXF"):
        tags = binary_tags_loader(data)
    else:
        tags = ascii_tags_loader(io.StringIO(data.decode("latin-1")))
    return {str(t.value).upper() for t in tags if t.code == 5}


def read_ours(path):
    ours = {}
    with open(path, encoding="utf-8") as fp:
        for line in fp:
            parts = line.split()
            if len(parts) < 3:
                continue
            handle, kind = parts[0].upper(), parts[1]
            box = None if parts[2] == "none" else tuple(float(v) for v in parts[2:8])
            ours[handle] = (kind, box)
    return ours


def main(argv):
    drawing, ours_path = argv[1], argv[2]
    try:
        doc = ezdxf.readfile(drawing)
    except Exception:  # noqa: BLE001 - a damaged file: the recover loader
        try:
            from ezdxf import recover
            doc, _ = recover.readfile(drawing)
        except Exception as exc:  # noqa: BLE001
            print(f"ezdxf cannot read {drawing}: {exc}")
            return 3
    ours = read_ours(ours_path)

    # Entities of the file, by handle (ATTRIBs and block contents included).
    # (ezdxf reads some entities, as ACAD_TABLE, into classes that are not
    # DXFGraphic; their owner, a block record, tells them from table records.)
    records = {r.dxf.handle for r in doc.block_records}
    entities = [e for e in doc.entitydb.values()
                if e.is_alive and not isinstance(e, ezdxf.entities.DXFObject)
                and (isinstance(e, ezdxf.entities.DXFGraphic) or e.dxf.get("owner") in records)]
    by_handle = {e.dxf.handle.upper(): e for e in entities}
    matched = sum(1 for h, (kind, _) in ours.items()
                  if h in by_handle and by_handle[h].dxftype() == kind)
    if ours and matched < len(ours) // 2:
        print(f"{drawing}: handles do not match ({matched} of {len(ours)}); written without handles")
        return 3

    in_file = file_handles(drawing)
    skipped = collections.Counter()
    unknown = collections.Counter()
    pairs = []
    problems = []
    for e in entities:
        t = e.dxftype()
        h = e.dxf.handle.upper()
        if t in SKIPPED:
            skipped[t] += 1
            continue
        if t not in COMPARED:
            unknown[t] += 1
            continue
        if h not in ours:
            if h in in_file:
                problems.append(f"{h} {t}: not in our database")
            else:
                skipped["made by ezdxf on loading"] += 1
            continue
        if t == "LWPOLYLINE" and has_width(e):
            skipped["LWPOLYLINE (width: ezdxf bounds the centre line)"] += 1
            continue
        if t == "POLYLINE" and old_polyline_has_width(e):
            skipped["POLYLINE (width: ezdxf bounds the centre line)"] += 1
            continue
        # Curves are flattened once the size, and so the sagitta, is known.
        theirs = BoundingBox([insertion_point(e)]) if COMPARED[t] == "insertion point" else None
        pairs.append((e, h, t, theirs))

    # The size from our boxes (ezdxf's curves need the sagitta first).
    size_box = BoundingBox()
    for _e, h, _t, _ in pairs:
        box = ours[h][1]
        if box:
            size_box.extend([box[:3], box[3:]])
    size = size_box.size.magnitude if size_box.has_data else 1.0
    tol = max(size, 1.0) * 1e-6
    sagitta = tol / 4

    compared = 0
    for e, h, t, theirs in pairs:
        if theirs is None:
            try:
                theirs = BoundingBox(entity_points(e, sagitta))
            except Unsupported as exc:
                skipped[f"{t} ({exc})"] += 1
                continue
        kind, box = ours[h]
        compared += 1
        if box is None:
            if theirs.has_data:
                problems.append(f"{h} {t}: we have no extents, ezdxf {theirs.extmin} .. {theirs.extmax}")
            continue
        if not theirs.has_data:
            problems.append(f"{h} {t}: ezdxf has no extents, we {box}")
            continue
        want = tuple(theirs.extmin) + tuple(theirs.extmax)
        off = max(abs(a - b) for a, b in zip(box, want))
        if off > tol:
            problems.append(f"{h} {t}: ours {fmt(box)}, ezdxf {fmt(want)} (off by {off:.3g}, tolerance {tol:.3g})")

    if unknown:
        problems.append("types neither compared nor skipped with a reason: " + ", ".join(sorted(unknown)))
    skips = ", ".join(f"{k} {n}" for k, n in sorted(skipped.items()))
    print(f"compared {compared}; skipped {sum(skipped.values())}" + (f" ({skips})" if skips else "")
          + f"; size {size:.6g}")
    for p in problems[:40]:
        print(p)
    if len(problems) > 40:
        print(f"... {len(problems) - 40} more")
    return 1 if problems else 0


def fmt(box):
    return "(" + ", ".join(f"{v:.9g}" for v in box) + ")"


if __name__ == "__main__":
    sys.exit(main(sys.argv))
