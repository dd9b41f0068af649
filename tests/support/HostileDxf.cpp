/*
 * Builds minimal DXF text for stress drawings. DxfText appends one line for a group code and one
 * for its value, and its chainable helpers compose the BLOCKS and ENTITIES sections that each
 * generator writes; end() finishes the text. Blocks are named B0, B1, ... by blockName, so each
 * block can insert the next one by name.
 */
#include "HostileDxf.h"

namespace yqtest {
namespace {

// Group code / value pairs, one per line each.
class DxfText {
 public:
  DxfText& tag(int code, const std::string& value) {
    m_text += std::to_string(code);
    m_text += '\n';
    m_text += value;
    m_text += '\n';
    return *this;
  }
  // Writes a coordinate as three codes, with the Y and Z codes 10 and 20 above the X code, as DXF
  // defines them: point(10, 2, 0) gives codes 10, 20 and 30, and point(11, ...) gives 11, 21 and
  // 31. Z is always written as 0.
  DxfText& point(int code, double x, double y) {
    return tag(code, number(x)).tag(code + 10, number(y)).tag(code + 20, "0");
  }
  DxfText& beginBlock(const std::string& name) {
    return tag(0, "BLOCK").tag(8, "0").tag(2, name).tag(70, "0").point(10, 0, 0).tag(3, name);
  }
  DxfText& endBlock() { return tag(0, "ENDBLK").tag(8, "0"); }
  DxfText& insert(const std::string& block, double x, double y) {
    return tag(0, "INSERT").tag(8, "0").tag(2, block).point(10, x, y);
  }
  DxfText& text(const std::string& value) {
    return tag(0, "TEXT").tag(8, "0").point(10, 0, 0).tag(40, "1").tag(1, value);
  }
  DxfText& line() { return tag(0, "LINE").tag(8, "0").point(10, 0, 0).point(11, 1, 1); }
  DxfText& section(const std::string& name) { return tag(0, "SECTION").tag(2, name); }
  DxfText& endSection() { return tag(0, "ENDSEC"); }
  // EOF closes the text; the member is returned by value, so the caller gets a copy.
  std::string end() { return tag(0, "EOF").m_text; }

 private:
  static std::string number(double v) { return std::to_string(v); }
  std::string m_text;
};

std::string numbered(const char* prefix, int i) {
  std::string s(prefix);
  s += std::to_string(i);
  return s;
}
std::string blockName(int i) { return numbered("B", i); }

}  // namespace

std::string nestedBlocksDxf(int levels) {
  DxfText dxf;
  dxf.section("BLOCKS");
  for (int i = 0; i < levels; ++i) {
    dxf.beginBlock(blockName(i)).text(numbered("level ", i));
    // The last block inserts nothing, which ends the chain; with levels 0 the BLOCKS section is
    // empty, yet model space still inserts B0.
    if (i + 1 < levels) dxf.insert(blockName(i + 1), 1, 0);
    dxf.endBlock();
  }
  dxf.endSection().section("ENTITIES").insert(blockName(0), 0, 0).endSection();
  return dxf.end();
}

std::string doublingBlocksDxf(int levels, bool leafText) {
  DxfText dxf;
  dxf.section("BLOCKS");
  for (int i = 0; i < levels; ++i) {
    dxf.beginBlock(blockName(i));
    // Two inserts per level double the paths: with levels 4, B0 reaches B3 along 8 paths.
    if (i + 1 < levels)
      dxf.insert(blockName(i + 1), 1, 0).insert(blockName(i + 1), 0, 1);
    else if (leafText)
      dxf.line().text("leaf");
    else
      dxf.line();
    dxf.endBlock();
  }
  dxf.endSection().section("ENTITIES").insert(blockName(0), 0, 0).endSection();
  return dxf.end();
}

std::string selfContainingBlockDxf(int rows, int columns) {
  DxfText dxf;
  dxf.section("BLOCKS").beginBlock("S").line().insert("S", 2, 0).insert("S", 0, 2).endBlock().endSection();
  dxf.section("ENTITIES").insert("S", 0, 0);
  // Per DXF, codes 70 and 71 make this insert an array of columns by rows, and codes 44 and 45 set
  // the column and row spacing to 3.
  dxf.insert("S", 100, 100)
      .tag(70, std::to_string(columns))
      .tag(71, std::to_string(rows))
      .tag(44, "3")
      .tag(45, "3");
  return dxf.endSection().end();
}

std::string oneTextDxf(const std::string& value) {
  DxfText dxf;
  return dxf.section("ENTITIES").text(value).endSection().end();
}

}  // namespace yqtest
