// Block references:
//
//   record      class               subclass             fields
//   ----------  ------------------  -------------------  ---------------------
//   INSERT      YqDbBlockReference  AcDbBlockReference   66 attributes follow
//                                                        (derived), 2 block, 10
//                                                        position (OCS), 41 42 43
//                                                        scale, 50 rotation
//                                                        (deg), 210 normal
//   INSERT with YqDbMInsertBlock    AcDbBlockReference   as INSERT and 70
//   70/71 > 1                                            columns, 71 rows, 44
//                                                        45 spacings
//   ACAD_TABLE  YqDbTable           AcDbBlockReference   2 block, 10 position
//                                   AcDbTable            342 style, 11
//                                                        direction, [90 .. end]
//                                                        grid and cells
//
// Table grid and cells (one positional run from 90 to the extended data):
//   90 flags, 91 rows, 92 columns, 93..96 overrides, 141 row heights,
//   142 column widths, then per cell (row by row) from its 171 type
//   (1 text, 2 block): the cell text is the first 2/3 pieces + 1 of the cell
//   (302 repeats it as the formatted value), a block cell's block is 340.
// Editing a cell's text replaces just those tags of that cell.
#include "DxfMaps.h"

#include "DxfReadContext.h"
#include "DxfTextCodec.h"
#include "DxfWriteContext.h"
#include "DxfTagWriter.h"
#include "YqDbBlockReference.h"
#include "YqDbMInsertBlock.h"
#include "YqDbTable.h"

namespace yqdxf::maps {
namespace {

// An INSERT's position is in the OCS of its 210; an ACAD_TABLE record has no
// 210, so its position is WCS.
template <class T>
DxfField positionField(int sub, bool ocs) {
  // A table passes ocs as false, so its position is read and written as the stored point, with no
  // conversion.
  if (!ocs)
    return point(10, sub, YQ_GET(T, v.point = e.position()), YQ_SET(T, e.setPosition(v.point)), {}, kFieldAlways);
  // For an INSERT, the getter turns the stored position into the OCS of the entity's normal, and
  // the setter turns the file value back into WCS. The setter uses whatever normal the entity
  // holds when it runs, so the result depends on whether 210 has already been applied.
  return point(10, sub, YQ_GET(T, v.point = toOcs(e.normal(), e.position())),
               YQ_SET(T, e.setPosition(toWcs(e.normal(), v.point))), {}, kFieldAlways | kFieldOcs);
}

// Builds the fields that INSERT and ACAD_TABLE share. T is the entity class the getters and
// setters cast to, and sub is the subclass index. Field 66 has no setter and is derived: it is 1
// if any attribute id is not erased, otherwise 0. Each scale setter reads all three factors,
// changes one and writes all three back, so the other two axes survive. The scales default to 1.0.
template <class T>
std::vector<DxfField> referenceFields(int sub, bool ocs) {
  return {
      integer(66, sub,
              YQ_GET(T, {
                v.integer = 0;
                for (YqDbObjectId a : e.attributeIds())
                  if (!a.isErased()) v.integer = 1;
              }),
              nullptr, 0, kFieldReadOnly),
      name(DxfFieldType::BlockName, 2, sub, YQ_GET(T, v.id = e.blockTableRecord()),
           YQ_SET(T, e.setBlockTableRecord(v.id)), kFieldAlways),
      positionField<T>(sub, ocs),
      real(41, sub, YQ_GET(T, v.real = e.scaleFactors().sx),
           YQ_SET(T, {
             YqGeScale3d s = e.scaleFactors();
             s.sx = v.real;
             e.setScaleFactors(s);
           }),
           1.0),
      real(42, sub, YQ_GET(T, v.real = e.scaleFactors().sy),
           YQ_SET(T, {
             YqGeScale3d s = e.scaleFactors();
             s.sy = v.real;
             e.setScaleFactors(s);
           }),
           1.0),
      real(43, sub, YQ_GET(T, v.real = e.scaleFactors().sz),
           YQ_SET(T, {
             YqGeScale3d s = e.scaleFactors();
             s.sz = v.real;
             e.setScaleFactors(s);
           }),
           1.0),
      angle(50, sub, YQ_GET(T, v.real = e.rotation()), YQ_SET(T, e.setRotation(v.real))),
  };
}

// Builds the INSERT field list. With array set, it adds 70, 71, 44 and 45, whose accessors cast to
// YqDbMInsertBlock, so that list is only valid for objects that class creates. 210 is appended
// after them, so it comes last in the list. withEntity puts the AcDbEntity fields before all of
// these.
std::vector<DxfField> insertFields(bool array) {
  using T = YqDbBlockReference;
  std::vector<DxfField> f = referenceFields<T>(1, true);
  if (array) {
    using M = YqDbMInsertBlock;
    // Columns and rows default to 1, and the 64-bit value is narrowed to int for the setter.
    f.push_back(integer(70, 1, YQ_GET(M, v.integer = e.columns()), YQ_SET(M, e.setColumns(static_cast<int>(v.integer))), 1));
    f.push_back(integer(71, 1, YQ_GET(M, v.integer = e.rows()), YQ_SET(M, e.setRows(static_cast<int>(v.integer))), 1));
    f.push_back(real(44, 1, YQ_GET(M, v.real = e.columnSpacing()), YQ_SET(M, e.setColumnSpacing(v.real))));
    f.push_back(real(45, 1, YQ_GET(M, v.real = e.rowSpacing()), YQ_SET(M, e.setRowSpacing(v.real))));
  }
  f.push_back(normal(210, 1, YQ_GET(T, v.point = asPoint(e.normal())), YQ_SET(T, e.setNormal(asVector(v.point)))));
  return withEntity(std::move(f));
}

// Declared ahead because insertMap and minsertMap pass it to their constructors before its
// definition below.
const DxfTypeMap* pickInsert(std::span<const DxfTag> tags, bool binary);

// ---- table grid and cells -----------------------------------------------

size_t toExtendedData(std::span<const DxfTag> rest, bool) {
  // Gives the grid run's length: it counts tags from the start of the run up to the first code of
  // 1000 or more, or to the end. With codes 90, 91, 92, 1001 it returns 3. The bool is not used.
  size_t n = 0;
  while (n < rest.size() && rest[n].code < 1000) ++n;
  return n;
}

// One cell as parsed from the file. type is the cell's 171 value, with 2 meaning a block cell.
// block stays 0 until a 340 is seen, and formatted stays SIZE_MAX until a 302 is seen.
struct CellText {
  int type = 1;
  YqString text;
  uint64_t block = 0;
  // Indices (into the run) of the tags holding the text, and of the 302.
  std::vector<size_t> textTags;
  size_t formatted = SIZE_MAX;
};

// heights and widths hold the 141 and 142 values in file order. Their counts may differ from rows
// and columns, so readers bound by both.
struct Grid {
  int rows = 0, columns = 0;
  std::vector<double> heights, widths;
  std::vector<CellText> cells;
};

// Parses the run in two phases. Header codes are read until the first 171, and after that every
// 171 opens a new cell. Inside a cell, 2 and 3 pieces gather until a 1 closes the text. Only the
// first text, first 302 and first nonzero block handle of each cell are kept.
template <class Ctx>
Grid parseGrid(Ctx& ctx, std::span<const DxfTag> tags) {
  Grid g;
  bool inCells = false;
  std::string pieces;
  std::vector<size_t> pieceTags;
  for (size_t i = 0; i < tags.size(); ++i) {
    const DxfTag& t = tags[i];
    // The header phase must end at the first cell, because cell tags reuse 90, 91 and 92. Without
    // this flag, a cell's 91 would overwrite the row count.
    if (!inCells) {
      if (t.code == 91) g.rows = static_cast<int>(tagInt(ctx, t));
      if (t.code == 92) g.columns = static_cast<int>(tagInt(ctx, t));
      if (t.code == 141) g.heights.push_back(tagReal(ctx, t));
      if (t.code == 142) g.widths.push_back(tagReal(ctx, t));
      // The first 171 is not skipped: it falls through to the cell branch and opens the first
      // cell.
      if (t.code != 171) continue;
      inCells = true;
    }
    if (t.code == 171) {
      g.cells.emplace_back();
      g.cells.back().type = static_cast<int>(tagInt(ctx, t));
      pieces.clear();
      pieceTags.clear();
      continue;
    }
    if (g.cells.empty()) continue;
    CellText& c = g.cells.back();
    // Block handles are kept only for type 2 cells. Once block is nonzero, later 340s of that cell
    // are ignored.
    if (t.code == 340 && c.type == 2 && c.block == 0) {
      uint64_t h = 0;
      toHandle(t, ctx.format(), h);
      c.block = h;
    } else if ((t.code == 2 || t.code == 3) && c.textTags.empty()) {
      pieces.append(t.value);
      pieceTags.push_back(i);
    } else if (t.code == 1 && c.textTags.empty()) {
      pieces.append(t.value);
      pieceTags.push_back(i);
      std::string why;
      codecOf(ctx).decode(pieces, c.text, &why);
      c.textTags = pieceTags;
    } else if (t.code == 302 && c.formatted == SIZE_MAX) {
      c.formatted = i;
    } else if (t.code != 2 && t.code != 3) {
      pieces.clear();
      pieceTags.clear();
    }
  }
  return g;
}

// Applies the parsed grid to the table. Negative sizes, or more than ten million cells, skip the
// whole grid; the product is taken in 64 bits so it cannot overflow int. Heights and widths are
// applied only as far as both the file and the size reach.
void gridRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  auto& e = static_cast<YqDbTable&>(obj);
  const Grid g = parseGrid(ctx, tags);
  if (g.rows < 0 || g.columns < 0 || static_cast<int64_t>(g.rows) * g.columns > 10'000'000) return;
  e.setSize(g.rows, g.columns);
  for (int r = 0; r < g.rows && r < static_cast<int>(g.heights.size()); ++r) e.setRowHeight(r, g.heights[r]);
  for (int c = 0; c < g.columns && c < static_cast<int>(g.widths.size()); ++c) e.setColumnWidth(c, g.widths[c]);
  for (size_t i = 0; i < g.cells.size() && g.columns > 0; ++i) {
    // Cells are taken in row-major order: with 3 columns, cell 7 is row 2, column 1. Cells past
    // rows × columns stop the loop, and a zero column count skips all cells.
    const int r = static_cast<int>(i / g.columns), c = static_cast<int>(i % g.columns);
    if (r >= g.rows) break;
    const CellText& cell = g.cells[i];
    if (cell.type == 2) {
      e.setCellType(r, c, YqDbTable::kBlockCell);
      // The handle is resolved through the context's handle table.
      e.setBlockTableRecordId(r, c, ctx.idOfHandle(cell.block));
    } else {
      e.setTextString(r, c, cell.text);
    }
  }
}

// Reports whether the file's grid still matches the table: same size, the file's heights and
// widths compared exactly, and the text of each non-block cell. Block cell ids are not compared.
bool gridSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  const auto& e = static_cast<const YqDbTable&>(obj);
  const Grid g = parseGrid(ctx, tags);
  if (g.rows != e.numRows() || g.columns != e.numColumns()) return false;
  for (int r = 0; r < g.rows && r < static_cast<int>(g.heights.size()); ++r)
    if (g.heights[r] != e.rowHeight(r)) return false;
  for (int c = 0; c < g.columns && c < static_cast<int>(g.widths.size()); ++c)
    if (g.widths[c] != e.columnWidth(c)) return false;
  for (size_t i = 0; i < g.cells.size() && g.columns > 0; ++i) {
    const int r = static_cast<int>(i / g.columns), c = static_cast<int>(i % g.columns);
    if (r >= g.rows) break;
    if (g.cells[i].type != 2 && g.cells[i].text != e.textString(r, c)) return false;
  }
  return true;
}

// The text is split by writeChunked: every piece but the last goes under pieceCode, and the last
// goes under code 1.
void writeCellText(DxfWriteContext& ctx, const YqString& text, int pieceCode) {
  writeChunked(ctx, text, pieceCode, 1);
}

// When the file had a grid of the same size, its tags are written back as read, and only the cells
// whose text changed are rewritten. A changed size, or no original, writes a whole grid from the
// table with fixed defaults.
void gridWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> original) {
  const auto& e = static_cast<const YqDbTable&>(obj);
  DxfTagWriter& w = ctx.writer();
  if (!original.empty()) {
    const Grid g = parseGrid(ctx, original);
    if (g.rows == e.numRows() && g.columns == e.numColumns()) {
      // Same grid: the tags as read, with changed cell texts replaced.
      std::vector<int> replaceAt(original.size(), -1);  // cell index whose text starts here
      std::vector<char> drop(original.size(), 0);
      for (size_t i = 0; i < g.cells.size() && g.columns > 0; ++i) {
        const int r = static_cast<int>(i / g.columns), c = static_cast<int>(i % g.columns);
        // Cells with no text tags in the file are left as read, whatever the table holds now.
        if (r >= g.rows || g.cells[i].type == 2 || g.cells[i].textTags.empty()) continue;
        if (g.cells[i].text == e.textString(r, c)) continue;
        replaceAt[g.cells[i].textTags.front()] = static_cast<int>(i);
        for (size_t k : g.cells[i].textTags) drop[k] = 1;
        if (g.cells[i].formatted != SIZE_MAX) {
          replaceAt[g.cells[i].formatted] = static_cast<int>(i) + 1'000'000'000;
          drop[g.cells[i].formatted] = 1;
        }
      }
      for (size_t k = 0; k < original.size(); ++k) {
        if (replaceAt[k] >= 1'000'000'000) {
          const int i = replaceAt[k] - 1'000'000'000;
          ctx.text(302, e.textString(i / g.columns, i % g.columns));
        } else if (replaceAt[k] >= 0) {
          const int i = replaceAt[k];
          // A text read as a single 1 is rewritten with 2 pieces. Otherwise the pieces keep the
          // code of the first original piece, 2 or 3.
          const int pieceCode = original[k].code == 1 ? 2 : original[k].code;
          writeCellText(ctx, e.textString(i / g.columns, i % g.columns), pieceCode);
        }
        // New text is written before the tag at its first index, and that original tag is dropped,
        // so the replacement takes its place in the stream.
        if (!drop[k]) w.writeTag(original[k]);
      }
      return;
    }
    ctx.warn("table grid changed: written anew without its cell formats");
  }
  // From here the grid is rebuilt from the table alone, with constant flags and zero overrides, so
  // formats read from the file are lost.
  ctx.integer(90, 22);
  ctx.integer(91, e.numRows());
  ctx.integer(92, e.numColumns());
  for (int k = 93; k <= 96; ++k) ctx.integer(k, 0);
  for (int r = 0; r < e.numRows(); ++r) ctx.real(141, e.rowHeight(r));
  for (int c = 0; c < e.numColumns(); ++c) ctx.real(142, e.columnWidth(c));
  for (int r = 0; r < e.numRows(); ++r) {
    for (int c = 0; c < e.numColumns(); ++c) {
      // Each cell writes the same fixed header. A block cell ends after its 340 handle. A text
      // cell writes a value block whose 93 and 90 depend on whether the text is empty, writes
      // pieces only for non-empty text, and always writes 302, even when it is empty.
      const bool block = e.cellType(r, c) == YqDbTable::kBlockCell;
      ctx.integer(171, block ? 2 : 1);
      ctx.integer(172, 0);
      ctx.integer(173, 0);
      ctx.integer(174, 0);
      ctx.integer(175, 1);
      ctx.integer(176, 1);
      ctx.integer(91, 0);
      ctx.integer(178, 0);
      ctx.real(145, 0.0);
      if (block) {
        ctx.handle(340, e.blockTableRecordId(r, c));
        continue;
      }
      const YqString text = e.textString(r, c);
      ctx.integer(92, 0);
      ctx.raw(301, "CELL_VALUE");
      ctx.integer(93, text.empty() ? 7 : 6);
      ctx.integer(90, text.empty() ? 0 : 4);
      if (!text.empty()) writeCellText(ctx, text, 2);
      ctx.integer(94, 0);
      ctx.raw(300, "");
      ctx.text(302, text);
      ctx.raw(304, "ACVALUE_END");
    }
  }
}

// There is no member predicate here: the grid's tags are every tag from 90 up to the extended
// data, with the length given by toExtendedData.
const DxfSegment kGrid{nullptr, gridRead, gridSame, gridWrite, toExtendedData};

// The shared fields use WCS positions, since the table record has no 210. 342, 11 and the grid
// belong to subclass 2, and the direction defaults to (1, 0, 0).
std::vector<DxfField> tableFields() {
  using T = YqDbTable;
  std::vector<DxfField> f = referenceFields<T>(1, false);
  f.push_back(handle(342, 2, YQ_GET(T, v.id = e.tableStyle()), YQ_SET(T, e.setTableStyle(v.id))));
  f.push_back(point(11, 2, YQ_GET(T, v.point = asPoint(e.direction())), YQ_SET(T, e.setDirection(asVector(v.point))),
                    YqGePoint3d(1, 0, 0), kFieldAlways));
  f.push_back(segment(90, 2, &kGrid, kFieldAlways));
  return withEntity(std::move(f));
}

// A function-local static built on first call. insertMap and minsertMap both map INSERT and differ
// in the object created, the order of their subclass names and their fields; pickInsert chooses
// between them.
DxfTypeMap& insertMap() {
  static DxfTypeMap m("INSERT", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbBlockReference(); },
                      {"AcDbEntity", "AcDbBlockReference|AcDbMInsertBlock"}, insertFields(false), pickInsert);
  return m;
}

DxfTypeMap& minsertMap() {
  static DxfTypeMap m("INSERT", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbMInsertBlock(); },
                      {"AcDbEntity", "AcDbMInsertBlock|AcDbBlockReference"}, insertFields(true), pickInsert);
  return m;
}

// An INSERT with more than one column or row is an array.
const DxfTypeMap* pickInsert(std::span<const DxfTag> tags, bool binary) {
  const DxfFormat format = binary ? DxfFormat::Binary : DxfFormat::Ascii;
  for (const DxfTag& t : tags) {
    if (t.code >= 1000) break;
    if (t.code == 70 || t.code == 71) {
      int64_t n = 1;
      if (toInt(t, format, n) && n > 1) return &minsertMap();
    }
  }
  return &insertMap();
}

}  // namespace

// Adds the INSERT, array INSERT and ACAD_TABLE maps, in that order. The table map is built once,
// on the first call.
void addBlockRefMaps(std::vector<DxfTypeMap*>& out) {
  static DxfTypeMap table("ACAD_TABLE", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbTable(); },
                          {"AcDbEntity", "AcDbBlockReference", "AcDbTable"}, tableFields());
  out.push_back(&insertMap());
  out.push_back(&minsertMap());
  out.push_back(&table);
}

}  // namespace yqdxf::maps
