#!/usr/bin/python3
"""Writes floorplan.dxf: the plan of a two-bedroom apartment (户型A), R2018,
millimetres, drawn for 1:100.

Run with Debian's /usr/bin/python3 (python3-ezdxf 0.18.1):
    /usr/bin/python3 examples/make_floorplan.py [OUTPUT.dxf]

The output is deterministic (fixed header dates and GUIDs, handles from
ezdxf's counter). The door/window schedule is an ACAD_TABLE entity; ezdxf 0.18
cannot create one, so it is written by post-processing the saved file with the
fixture helpers in tests/fixtures/fixturelib.py (see README.md).
"""
import os
import sys

from ezdxf.enums import MTextEntityAlignment, TextEntityAlignment
from ezdxf.math import Vec2
from ezdxf.render.mleader import ConnectionSide

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "fixtures"))
import fixturelib as fl  # noqa: E402

# Axis grid (mm). X axes 1-4, Y axes A-D.
AXES_X = [("1", 0), ("2", 3600), ("3", 5700), ("4", 9300)]
AXES_Y = [("A", 0), ("B", 4200), ("C", 5400), ("D", 8700)]

OUTER = 240      # exterior and load-bearing walls
INNER = 120      # partitions and the balcony parapet
BALCONY_Y = -1500

# Wall centre lines: (x1, y1, x2, y2, thickness). Openings are cut out below.
WALLS = [
    (0, 0, 3600, 0, OUTER),            # south wall of 主卧
    (3600, 0, 9300, 0, OUTER),         # wall between 客厅 and 阳台
    (9300, 0, 9300, 8700, OUTER),      # east wall
    (0, 8700, 9300, 8700, OUTER),      # north wall
    (0, 0, 0, 8700, OUTER),            # west wall
    (3600, 0, 3600, 8700, OUTER),      # bearing wall on axis 2
    (0, 4200, 3600, 4200, INNER),      # 主卧 / 次卧
    (3600, 5400, 9300, 5400, INNER),   # 客厅 / 卫生间 + 厨房
    (5700, 5400, 5700, 8700, INNER),   # 卫生间 / 厨房
    (3600, 0, 3600, BALCONY_Y, INNER),  # balcony parapet
    (3600, BALCONY_Y, 9300, BALCONY_Y, INNER),
    (9300, BALCONY_Y, 9300, 0, INNER),
]

# Doors: (编号, width, hinge point on the wall centre line, rotation, mirrored).
# Block 门 opens along local +x and swings towards local +y; mirrored flips y.
DOORS = [
    ("M1", 1000, (9300, 3600), 90, False),   # entrance, swings into 客厅
    ("M2", 900, (3600, 3000), 90, False),    # 主卧
    ("M2", 900, (3600, 5250), 270, True),    # 次卧
    ("M3", 700, (4300, 5400), 0, False),     # 卫生间
    ("M4", 800, (7800, 5400), 180, True),    # 厨房
]

# Windows: (编号, width, start point on the centre line, rotation, wall thickness).
WINDOWS = [
    ("C1", 1800, (900, 0), 0, OUTER),        # 主卧 south
    ("C2", 1500, (0, 1200), 90, OUTER),      # 主卧 west
    ("C2", 1500, (900, 8700), 0, OUTER),     # 次卧 north
    ("C3", 900, (4200, 8700), 0, OUTER),     # 卫生间 north
    ("C2", 1500, (9300, 6300), 90, OUTER),   # 厨房 east
    ("TLM1", 3300, (4800, 0), 0, OUTER),     # sliding door 客厅 -> 阳台
    ("C4", 2100, (4200, BALCONY_Y), 0, INNER),
    ("C4", 2100, (6600, BALCONY_Y), 0, INNER),
]

SCHEDULE = {
    # 编号: (类别, 洞口 宽×高, 备注)
    "M1": ("门", "1000×2100", "入户防盗门"),
    "M2": ("门", "900×2100", "实木门"),
    "M3": ("门", "700×2100", "卫生间门"),
    "M4": ("门", "800×2100", "厨房门"),
    "TLM1": ("门", "3300×2400", "推拉门"),
    "C1": ("窗", "1800×1500", "塑钢推拉窗"),
    "C2": ("窗", "1500×1500", "塑钢推拉窗"),
    "C3": ("窗", "900×1200", "磨砂玻璃"),
    "C4": ("窗", "2100×1500", "阳台封窗"),
}

# Rooms: (name, x1, y1, x2, y2 between wall centre lines,
#         thickness of the left, right, bottom and top walls).
ROOMS = [
    ("客厅", 3600, 0, 9300, 5400, (OUTER, OUTER, OUTER, INNER)),
    ("主卧", 0, 0, 3600, 4200, (OUTER, OUTER, OUTER, INNER)),
    ("次卧", 0, 4200, 3600, 8700, (OUTER, OUTER, INNER, OUTER)),
    ("厨房", 5700, 5400, 9300, 8700, (INNER, OUTER, INNER, OUTER)),
    ("卫生间", 3600, 5400, 5700, 8700, (OUTER, INNER, INNER, OUTER)),
    ("阳台", 3600, BALCONY_Y, 9300, 0, (INNER, INNER, INNER, OUTER)),
]

LAYERS = [
    # name, colour, linetype, state
    ("轴线", 1, "CENTER", "locked"),
    ("轴号", 1, "Continuous", ""),
    ("墙体", 7, "Continuous", ""),
    ("门窗", 4, "Continuous", "locked"),
    ("文字", 3, "Continuous", ""),
    ("尺寸", 2, "Continuous", ""),
    ("标注", 6, "Continuous", ""),
    ("填充", 8, "Continuous", ""),
    ("家具", 30, "Continuous", "frozen"),
    ("图框", 7, "Continuous", ""),
    ("视口", 8, "Continuous", "noplot"),
]


def setup(doc):
    fl.add_cjk_styles(doc)
    doc.linetypes.add("CENTER", [50.0, 32.0, -6.0, 6.0, -6.0],
                      description="Center ____ _ ____ _ ____")
    for name, color, linetype, state in LAYERS:
        layer = doc.layers.add(name, color=color, linetype=linetype)
        if state == "locked":
            layer.lock()
        elif state == "frozen":
            layer.freeze()
        elif state == "noplot":
            layer.dxf.plot = 0
    style = doc.dimstyles.new("建筑100", dxfattribs={
        "dimscale": 100, "dimtxt": 3.0, "dimasz": 1.5, "dimexo": 2.0, "dimexe": 2.0,
        "dimgap": 0.8, "dimtad": 1, "dimdec": 0, "dimzin": 8, "dimtih": 0, "dimtoh": 0,
        "dimlunit": 2, "dimtxsty": "HZTXT", "dimclrd": 2, "dimclre": 2, "dimclrt": 3,
    })
    style.set_arrows(blk="ARCHTICK")
    doc.header["$DIMSTYLE"] = "建筑100"
    doc.header["$LTSCALE"] = 50.0


def define_blocks(doc):
    door = doc.blocks.new("门")
    door.add_line((0, 0), (0, 1000))
    door.add_arc((0, 0), 1000, 0, 90)
    door.add_attdef("编号", (500, -350), dxfattribs={
        "height": 250, "style": "HZTXT", "halign": 1, "align_point": (500, -350)})
    door.add_attdef("宽度", (500, -650), dxfattribs={
        "height": 200, "flags": 1, "halign": 1, "align_point": (500, -650)})

    window = doc.blocks.new("窗")
    for y in (-120, -40, 40, 120):
        window.add_line((0, y), (1000, y))
    window.add_line((0, -120), (0, 120))
    window.add_line((1000, -120), (1000, 120))
    window.add_attdef("编号", (500, 250), dxfattribs={
        "height": 250, "style": "HZTXT", "halign": 1, "align_point": (500, 250)})
    window.add_attdef("宽度", (500, -450), dxfattribs={
        "height": 200, "flags": 1, "halign": 1, "align_point": (500, -450)})

    bubble = doc.blocks.new("轴号")
    bubble.add_circle((0, 0), 400)
    bubble.add_attdef("轴号", (0, 0), dxfattribs={
        "height": 400, "style": "ROMANS", "halign": 1, "valign": 2, "align_point": (0, 0)})

    north = doc.blocks.new("指北针")
    north.add_circle((0, 0), 1200)
    north.add_lwpolyline([(0, 1200), (-150, -1200), (150, -1200)], close=True)
    hatch = north.add_hatch(color=7)
    hatch.paths.add_polyline_path([(0, 1200), (-150, -1200), (150, -1200)], is_closed=True)
    north.add_text("北", dxfattribs={"height": 500, "style": "仿宋"}).set_placement(
        (0, 1500), align=TextEntityAlignment.BOTTOM_CENTER)

    bed = doc.blocks.new("双人床")
    bed.add_lwpolyline([(0, 0), (1800, 0), (1800, 2000), (0, 2000)], close=True)
    bed.add_lwpolyline([(150, 1600), (800, 1600), (800, 1900), (150, 1900)], close=True)
    bed.add_lwpolyline([(1000, 1600), (1650, 1600), (1650, 1900), (1000, 1900)], close=True)
    bed.add_line((0, 1400), (1800, 1400))

    sofa = doc.blocks.new("沙发")
    sofa.add_lwpolyline([(0, 0), (2400, 0), (2400, 900), (0, 900)], close=True)
    sofa.add_lwpolyline([(0, 700), (2400, 700)])
    for x in (800, 1600):
        sofa.add_line((x, 0), (x, 700))


def walls(msp):
    """Closed LWPOLYLINE outlines of the wall pieces between openings."""
    openings = {}
    for _no, width, start, rot, _m in DOORS:
        openings.setdefault(wall_of(start, rot, width), []).append(span(start, rot, width))
    for _no, width, start, rot, _t in WINDOWS:
        openings.setdefault(wall_of(start, rot, width), []).append(span(start, rot, width))
    for index, (x1, y1, x2, y2, t) in enumerate(WALLS):
        a, b = Vec2(x1, y1), Vec2(x2, y2)
        length = (b - a).magnitude
        direction = (b - a).normalize()
        cuts = sorted((direction.dot(Vec2(p) - a), direction.dot(Vec2(q) - a))
                      for p, q in openings.get(index, []))
        cuts = [(min(s, e), max(s, e)) for s, e in cuts]
        # Pieces run half a thickness past both wall ends so corners close.
        pos = -t / 2
        for s, e in cuts + [(length + t / 2, None)]:
            if s - pos > 1:
                wall_piece(msp, a, direction, pos, s, t)
            if e is not None:
                pos = e


def wall_piece(msp, origin, direction, s, e, t):
    normal = direction.orthogonal() * (t / 2)
    p, q = origin + direction * s, origin + direction * e
    msp.add_lwpolyline([p - normal, q - normal, q + normal, p + normal], close=True,
                       dxfattribs={"layer": "墙体"})


def span(start, rotation, width):
    a = Vec2(start)
    return a, a + Vec2.from_deg_angle(rotation) * width


def wall_of(start, rotation, width):
    """Index of the wall whose centre line holds the opening."""
    p, q = span(start, rotation, width)
    for index, (x1, y1, x2, y2, _t) in enumerate(WALLS):
        a, b = Vec2(x1, y1), Vec2(x2, y2)
        if on_segment(p, a, b) and on_segment(q, a, b):
            return index
    raise ValueError(f"opening at {start} is on no wall")


def on_segment(p, a, b):
    ab = b - a
    ap = p - a
    if abs(ab.x * ap.y - ab.y * ap.x) > 1e-6:
        return False
    t = ab.dot(ap) / ab.dot(ab)
    return -1e-9 <= t <= 1 + 1e-9


def add_attribs(ref, block, values, rotation):
    """ATTRIBs at the block's ATTDEF positions, transformed by the INSERT but
    keeping their text height and upright width (windows are scaled along
    x only)."""
    m = ref.matrix44()
    for attdef in block.query("ATTDEF"):
        tag = attdef.dxf.tag
        insert = m.transform(attdef.dxf.insert)
        align = m.transform(attdef.dxf.align_point)
        rot = rotation
        # Keep text readable: never upside down.
        if 90 < rot <= 270:
            rot -= 180
        attrib = ref.add_attrib(tag, values[tag], insert, dxfattribs={
            "height": attdef.dxf.height, "rotation": rot,
            "halign": attdef.dxf.halign, "valign": attdef.dxf.valign,
            "align_point": align, "style": attdef.dxf.style,
            "layer": ref.dxf.layer})
        if attdef.is_invisible:
            attrib.is_invisible = True


def doors_and_windows(doc, msp):
    door = doc.blocks.get("门")
    for number, width, hinge, rotation, mirrored in DOORS:
        s = width / 1000
        ref = msp.add_blockref("门", hinge, dxfattribs={
            "layer": "门窗", "xscale": s, "yscale": -s if mirrored else s, "zscale": s,
            "rotation": rotation})
        add_attribs(ref, door, {"编号": number, "宽度": str(width)}, rotation)
    window = doc.blocks.get("窗")
    for number, width, start, rotation, thickness in WINDOWS:
        ref = msp.add_blockref("窗", start, dxfattribs={
            "layer": "门窗", "xscale": width / 1000, "yscale": thickness / 240,
            "rotation": rotation})
        add_attribs(ref, window, {"编号": number, "宽度": str(width)}, rotation)


def axes(doc, msp):
    bubble = doc.blocks.get("轴号")
    low, high = -3500, 10500
    for name, x in AXES_X:
        msp.add_line((x, low), (x, high), dxfattribs={"layer": "轴线"})
        ref = msp.add_blockref("轴号", (x, low - 400), dxfattribs={"layer": "轴号"})
        add_attribs(ref, bubble, {"轴号": name}, 0)
    for name, y in AXES_Y:
        msp.add_line((-2600, y), (11300, y), dxfattribs={"layer": "轴线"})
        ref = msp.add_blockref("轴号", (-3000, y), dxfattribs={"layer": "轴号"})
        add_attribs(ref, bubble, {"轴号": name}, 0)


def rooms(msp):
    """Room name (TEXT) and net floor area between the wall faces (MTEXT)."""
    for name, x1, y1, x2, y2, (left, right, bottom, top) in ROOMS:
        w = (x2 - x1) - (left + right) / 2
        h = (y2 - y1) - (bottom + top) / 2
        area = w * h / 1e6
        cx, cy = (x1 + x2) / 2, (y1 + y2) / 2
        msp.add_text(name, dxfattribs={"height": 350, "style": "仿宋", "layer": "文字"}
                     ).set_placement((cx, cy + 200), align=TextEntityAlignment.MIDDLE_CENTER)
        m = msp.add_mtext(f"{area:.2f}m²", dxfattribs={
            "char_height": 250, "style": "仿宋", "layer": "文字"})
        m.set_location((cx, cy - 250), attachment_point=MTextEntityAlignment.MIDDLE_CENTER)


def hatches(msp):
    bath = msp.add_hatch(color=8, dxfattribs={"layer": "填充"})
    bath.set_pattern_fill("NET", scale=50)
    bath.paths.add_polyline_path([(3720, 5460), (5640, 5460), (5640, 8580), (3720, 8580)],
                                 is_closed=True)
    balcony = msp.add_hatch(color=8, dxfattribs={"layer": "填充"})
    balcony.set_pattern_fill("ANSI37", scale=40)
    balcony.paths.add_polyline_path([(3660, -1440), (9240, -1440), (9240, -120), (3660, -120)],
                                    is_closed=True)


def furniture(msp):
    a = {"layer": "家具"}
    msp.add_blockref("双人床", (900, 1500), dxfattribs=dict(a))
    msp.add_blockref("双人床", (2700, 4500), dxfattribs=dict(a, rotation=90, xscale=0.8))
    msp.add_blockref("沙发", (9100, 1200), dxfattribs=dict(a, rotation=90))
    msp.add_lwpolyline([(5000, 2000), (6200, 2000), (6200, 2800), (5000, 2800)], close=True,
                       dxfattribs=a)
    msp.add_lwpolyline([(5820, 8580), (9180, 8580), (9180, 7980), (5820, 7980)], close=True,
                       dxfattribs=a)
    msp.add_ellipse((5300, 8250), major_axis=(0, 250), ratio=0.7, dxfattribs=a)
    msp.add_circle((4100, 8200), 200, dxfattribs=a)


def dimensions(msp):
    d = {"layer": "尺寸"}
    xs = [x for _n, x in AXES_X]
    ys = [y for _n, y in AXES_Y]
    # Bottom: axis spacings and overall length.
    msp.add_multi_point_linear_dim(base=(0, -2300), points=[(x, BALCONY_Y) for x in xs],
                                   dimstyle="建筑100", dxfattribs=d)
    msp.add_linear_dim(base=(0, -2900), p1=(xs[0], BALCONY_Y), p2=(xs[-1], BALCONY_Y),
                       dimstyle="建筑100", dxfattribs=d).render()
    # Left: axis spacings and overall depth.
    msp.add_multi_point_linear_dim(base=(-1200, 0), points=[(0, y) for y in ys], angle=90,
                                   dimstyle="建筑100", dxfattribs=d)
    msp.add_linear_dim(base=(-1800, 0), p1=(0, ys[0]), p2=(0, ys[-1]), angle=90,
                       dimstyle="建筑100", dxfattribs=d).render()
    # Top: window openings of the north wall.
    top = [0, 900, 2400, 3600, 4200, 5100, 5700, 9300]
    msp.add_multi_point_linear_dim(base=(0, 9500), points=[(x, 8700) for x in top],
                                   dimstyle="建筑100", dxfattribs=d)
    # Right: entrance door position with an override text.
    msp.add_linear_dim(base=(10300, 0), p1=(9300, 3600), p2=(9300, 4600), angle=90,
                       text="入户门<>", dimstyle="建筑100", dxfattribs=d).render()
    # Balcony depth, aligned with the parapet.
    msp.add_aligned_dim(p1=(9300, BALCONY_Y), p2=(9300, 0), distance=-600,
                        dimstyle="建筑100", dxfattribs=d).render()


def annotations(doc, msp):
    ml = msp.add_multileader_mtext("Standard", dxfattribs={"layer": "标注"})
    ml.set_content("详见大样\\P卫-01", char_height=300, style="仿宋")
    ml.set_arrow_properties(size=250)
    ml.set_connection_properties(landing_gap=100, dogleg_length=600)
    ml.add_leader_line(ConnectionSide.left, [Vec2(5100, 8000)])
    ml.build(insert=Vec2(6600, 10000))

    msp.add_blockref("指北针", (-2200, 11500), dxfattribs={"layer": "标注"})
    title = msp.add_text("户型A 平面图  1:100", dxfattribs={
        "height": 700, "style": "仿宋", "layer": "标注"})
    title.set_placement((4650, -4900), align=TextEntityAlignment.BOTTOM_CENTER)
    title.set_hyperlink("https://example.com/项目/户型A", "户型A说明", "平面图")
    msp.add_line((1500, -5100), (7800, -5100), dxfattribs={"layer": "标注", "lineweight": 50})


def schedule(doc, msp):
    counts = {}
    for number, *_ in DOORS + WINDOWS:
        counts[number] = counts.get(number, 0) + 1
    rows = [["类别", "设计编号", "洞口尺寸(mm)", "数量", "备注"]]
    for number in sorted(counts, key=lambda n: (SCHEDULE[n][0] != "门", n)):
        kind, size, note = SCHEDULE[number]
        rows.append([kind, number, size, str(counts[number]), note])
    return fl.AcadTable(doc, msp, (12500, 8700), rows,
                        col_widths=[1200, 1500, 2400, 1000, 2400], row_height=600,
                        title="门窗表", title_height=900, text_height=300,
                        layer="文字", text_style="仿宋")


def layout(doc):
    doc.layouts.rename("Layout1", "布局1")
    ps = doc.layouts.get("布局1")
    ps.page_setup(size=(420, 297), margins=(0, 0, 0, 0), units="mm")
    frame = {"layer": "图框"}
    ps.add_lwpolyline([(0, 0), (420, 0), (420, 297), (0, 297)], close=True, dxfattribs=frame)
    ps.add_lwpolyline([(25, 5), (415, 5), (415, 292), (25, 292)], close=True,
                      dxfattribs=dict(frame, const_width=0.7))
    # Title block, lower right: 180 x 40.
    x0, x1, y0, y1 = 235, 415, 5, 45
    ps.add_lwpolyline([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], close=True,
                      dxfattribs=dict(frame, const_width=0.5))
    for y in (15, 25, 35):
        ps.add_line((x0, y), (x1, y), dxfattribs=frame)
    for x in (255, 335, 355):
        ps.add_line((x, y0), (x, y1), dxfattribs=frame)
    cells = [
        ("工程名称", "翠湖花园 3号楼", "图号", "建施-01"),
        ("图名", "户型A平面图", "比例", "1:100"),
        ("设计", "张三", "日期", "2024-01-15"),
        ("审核", "李四", "版本", "A"),
    ]
    t = {"layer": "图框", "style": "仿宋"}
    for i, (k1, v1, k2, v2) in enumerate(cells):
        yc = 40 - i * 10
        for x, text, h in ((245, k1, 3), (295, v1, 3.5), (345, k2, 3), (385, v2, 3.5)):
            ps.add_text(text, dxfattribs=dict(t, height=h)).set_placement(
                (x, yc), align=TextEntityAlignment.MIDDLE_CENTER)
    ps.add_viewport(center=(215, 170), size=(370, 235), view_center_point=(8500, 3000),
                    view_height=23500, dxfattribs={"layer": "视口"})


def main(argv):
    out = argv[1] if len(argv) > 1 else os.path.join(HERE, "floorplan.dxf")
    doc = fl.new_doc("R2018", setup=["dimstyles"])
    setup(doc)
    define_blocks(doc)
    msp = doc.modelspace()
    axes(doc, msp)
    walls(msp)
    doors_and_windows(doc, msp)
    rooms(msp)
    hatches(msp)
    furniture(msp)
    dimensions(msp)
    annotations(doc, msp)
    table = schedule(doc, msp)
    layout(doc)
    # The layout's own viewport lies on "VIEWPORTS", which ezdxf leaves out
    # of the LAYER table; made last so every other handle stays as it was.
    if "VIEWPORTS" not in doc.layers:
        doc.layers.add("VIEWPORTS", color=7)
    doc.saveas(out)
    fl.postprocess(out, "utf8", [table])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
