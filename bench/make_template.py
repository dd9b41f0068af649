#!/usr/bin/python3
"""Writes template_r2018.dxf: an empty R2018 drawing (made by ezdxf, an
independent DXF library) into whose ENTITIES section the benchmarks insert
generated entities."""
import os
import ezdxf

doc = ezdxf.new("R2018", setup=True)
doc.layers.add("WALL", color=1)
doc.layers.add("文字", color=3)
doc.header["$TDCREATE"] = 2460000.0
doc.header["$TDUPDATE"] = 2460000.0
doc.header["$FINGERPRINTGUID"] = "{00000000-0000-0000-0000-000000000001}"
doc.header["$VERSIONGUID"] = "{00000000-0000-0000-0000-000000000002}"
doc.saveas(os.path.join(os.path.dirname(os.path.abspath(__file__)), "template_r2018.dxf"))
