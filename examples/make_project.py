#!/usr/bin/python3
"""Writes examples/project/: three sheets of one project, for the shell's find
and replace over drawings (README: yqhost --find). Each sheet has a title
block (the firm, the drawing number DWG-2019-NNN, the sheet title) and room
names; A-102 is an R2000 drawing in GBK (ANSI_936), the others R2018 UTF-8.

usage: /usr/bin/python3 examples/make_project.py [FOLDER]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures"))
import fixturelib  # noqa: E402

SHEETS = [
    # file, version, code page, firm, number, title, rooms
    ("A-101.dxf", "R2018", None, "旧设计院建筑设计有限公司", "DWG-2019-001", "一层平面图", ["客厅", "主卧", "厨房"]),
    ("A-102.dxf", "R2000", "gbk", "旧设计院建筑设计有限公司", "DWG-2019-002", "二层平面图", ["客厅", "次卧"]),
    ("S-201.dxf", "R2018", None, "结构所", "DWG-2019-017", "基础平面图", []),
]


def sheet(path, version, codepage, firm, number, title, rooms):
    doc = fixturelib.new_doc(version)
    if codepage:
        doc.encoding = codepage  # ezdxf then writes $DWGCODEPAGE ANSI_936 and GBK bytes
    msp = doc.modelspace()
    doc.layers.add("图框")
    doc.layers.add("文字")
    # The frame and its title block, lower right.
    msp.add_lwpolyline([(0, 0), (42000, 0), (42000, 29700), (0, 29700)], close=True, dxfattribs={"layer": "图框"})
    msp.add_lwpolyline([(24000, 0), (42000, 0), (42000, 4000), (24000, 4000)], close=True,
                       dxfattribs={"layer": "图框"})
    msp.add_text(firm, dxfattribs={"layer": "图框", "height": 500, "insert": (24500, 3000)})
    msp.add_text(title, dxfattribs={"layer": "图框", "height": 700, "insert": (24500, 1700)})
    msp.add_text(number, dxfattribs={"layer": "图框", "height": 500, "insert": (24500, 500)})
    for i, room in enumerate(rooms):
        msp.add_text(room, dxfattribs={"layer": "文字", "height": 400, "insert": (5000 + 6000 * i, 15000)})
    if rooms:
        msp.add_mtext("注: 本图由" + firm + "设计\\P图号 " + number,
                      dxfattribs={"layer": "文字", "char_height": 300, "insert": (2000, 5000)})
    doc.saveas(path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "project")
    os.makedirs(folder, exist_ok=True)
    for name, *rest in SHEETS:
        sheet(os.path.join(folder, name), *rest)


if __name__ == "__main__":
    main()
