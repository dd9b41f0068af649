// The architecture entities: sub-texts, the table's cells, explode and
// write-back, and filing through a DXF filer.
#include <memory>
#include <variant>

#include "EntityTestSupport.h"
#include "LxDbEntity.h"
#include "LxDbSheet.h"
#include "LxDbSubText.h"
#include "YqDbDxfFiler.h"

namespace {

// A filer that keeps the tags in memory, in order.
class MemoryFiler : public YqDbDxfFiler {
 public:
  // One written tag: its group code and a value of whichever type the writer used.
  struct Tag {
    int code;
    std::variant<YqString, int64_t, double, YqGePoint3d, YqDbObjectId> value;
  };
  std::vector<Tag> tags;

  Yqx::ErrorStatus writeString(int code, YqStringView v) override { return put(code, YqString(v)); }
  Yqx::ErrorStatus writeInt(int code, int64_t v) override { return put(code, v); }
  Yqx::ErrorStatus writeDouble(int code, double v) override { return put(code, v); }
  Yqx::ErrorStatus writePoint3d(int code, const YqGePoint3d& v) override { return put(code, v); }
  Yqx::ErrorStatus writeObjectId(int code, YqDbObjectId v) override { return put(code, v); }

  bool atEnd() const override { return m_next >= tags.size(); }
  // Returns the next tag and moves the cursor on. item is reset first, so only the field for the
  // tag's type is set. The end gives eOutOfRange, which is what a truncated stream hits.
  Yqx::ErrorStatus readItem(Item& item) override {
    if (atEnd()) return Yqx::eOutOfRange;
    const Tag& t = tags[m_next++];
    item = Item();
    item.code = t.code;
    if (auto* s = std::get_if<YqString>(&t.value)) item.string = *s;
    if (auto* i = std::get_if<int64_t>(&t.value)) item.integer = *i;
    if (auto* d = std::get_if<double>(&t.value)) item.real = *d;
    if (auto* p = std::get_if<YqGePoint3d>(&t.value)) item.point = *p;
    if (auto* id = std::get_if<YqDbObjectId>(&t.value)) item.id = *id;
    return Yqx::eOk;
  }
  // Steps the cursor back one tag so a reader can un-read an item it peeked at. At the start it
  // fails.
  Yqx::ErrorStatus pushBackItem() override {
    if (m_next == 0) return Yqx::eOutOfRange;
    --m_next;
    return Yqx::eOk;
  }
  void rewind() { m_next = 0; }
  // Only the group codes, for comparing tag layouts.
  std::vector<int> codes() const {
    std::vector<int> out;
    for (const Tag& t : tags) out.push_back(t.code);
    return out;
  }

 private:
  template <class V>
  Yqx::ErrorStatus put(int code, V v) {
    tags.push_back({code, std::move(v)});
    return Yqx::eOk;
  }
  // Read cursor. Writes don't move it, so reading after writing starts at the first tag.
  size_t m_next = 0;
};

// A 2x3 sheet with two short cells, a long cell, odd-valued geometry and two sub-texts, one with
// empty text.
LxDbSheet makeSheet() {
  LxDbSheet sheet;
  EXPECT_EQ(sheet.setSize(2, 3), Yqx::eOk);
  EXPECT_EQ(sheet.setTitle(u"门窗表"), Yqx::eOk);
  EXPECT_EQ(sheet.setCellText(0, 0, u"编号"), Yqx::eOk);
  EXPECT_EQ(sheet.setCellText(1, 2, u"M1021"), Yqx::eOk);
  // A text longer than one 250-unit chunk, with a surrogate pair on the cut.
  YqString longText(249, u'x');
  longText += u"\U0001F600";
  longText += YqString(300, u'y');
  EXPECT_EQ(sheet.setCellText(1, 0, longText), Yqx::eOk);
  EXPECT_EQ(sheet.setPosition({12.5, -3.25, 0.1}), Yqx::eOk);
  EXPECT_EQ(sheet.setDirection({0.6, 0.8, 0}), Yqx::eOk);
  EXPECT_EQ(sheet.setRowHeight(7.1), Yqx::eOk);
  // 0.1 + 0.2 is not exactly 0.3, so a lossy number format would fail the round trip.
  EXPECT_EQ(sheet.setColumnWidth(0.1 + 0.2), Yqx::eOk);  // a value with no short decimal form
  EXPECT_EQ(sheet.addSubText({4, u"注释", {1.0 / 3.0, 2, 0}, 2.5, 0.7}), Yqx::eOk);
  EXPECT_EQ(sheet.addSubText({9, u"", {0, 0, 0}, 1.0, 0.0}), Yqx::eOk);
  return sheet;
}

// Compares every field the filing writes, cell by cell.
void expectSameSheet(const LxDbSheet& a, const LxDbSheet& b) {
  EXPECT_EQ(a.numRows(), b.numRows());
  EXPECT_EQ(a.numColumns(), b.numColumns());
  EXPECT_EQ(a.title(), b.title());
  for (int r = 0; r < a.numRows(); ++r)
    for (int c = 0; c < a.numColumns(); ++c) EXPECT_EQ(a.getCell(r, c), b.getCell(r, c));
  EXPECT_EQ(a.position(), b.position());
  EXPECT_EQ(a.direction(), b.direction());
  EXPECT_EQ(a.normal(), b.normal());
  EXPECT_EQ(a.rowHeight(), b.rowHeight());
  EXPECT_EQ(a.columnWidth(), b.columnWidth());
  EXPECT_EQ(a.textHeight(), b.textHeight());
  EXPECT_EQ(a.subTexts(), b.subTexts());
}

// Reading must use up every tag, and writing what was read must give the same codes.
TEST(LxDbSheetFiling, RoundTripIsExact) {
  const LxDbSheet sheet = makeSheet();
  MemoryFiler filer;
  ASSERT_EQ(sheet.dxfOutFields(&filer), Yqx::eOk);
  LxDbSheet back;
  ASSERT_EQ(back.dxfInFields(&filer), Yqx::eOk);
  EXPECT_TRUE(filer.atEnd());
  expectSameSheet(sheet, back);
  // And writing what was read gives the same tags.
  MemoryFiler again;
  ASSERT_EQ(back.dxfOutFields(&again), Yqx::eOk);
  EXPECT_EQ(again.codes(), filer.codes());
}

TEST(LxDbSheetFiling, LayoutOfTheTags) {
  LxDbSheet sheet;
  sheet.setSize(1, 2);
  sheet.setTitle(u"T");
  sheet.setCellText(0, 1, u"c");
  MemoryFiler filer;
  ASSERT_EQ(sheet.dxfOutFields(&filer), Yqx::eOk);
  EXPECT_EQ(filer.codes(), (std::vector<int>{100, 210, 90,  // LxDbEntity, no sub-texts
                                             100, 1, 10, 11, 40, 41, 42, 90, 91,  // LxDbSheet
                                             92, 93, 94, 1}));  // one cell
  EXPECT_EQ(std::get<YqString>(filer.tags[0].value), u"LxDbEntity");
  EXPECT_EQ(std::get<YqString>(filer.tags[3].value), u"LxDbSheet");
}

// Each code-3 piece is at most 250 units and never ends in a high surrogate. 551 units give two
// code-3 pieces, 249 and 250, and the remaining 52 go out under another code.
TEST(LxDbSheetFiling, LongTextsAreChunkedWithoutSplittingPairs) {
  const LxDbSheet sheet = makeSheet();
  MemoryFiler filer;
  ASSERT_EQ(sheet.dxfOutFields(&filer), Yqx::eOk);
  size_t chunks = 0;
  for (const auto& t : filer.tags) {
    if (t.code != 3) continue;
    const YqString& s = std::get<YqString>(t.value);
    ++chunks;
    EXPECT_LE(s.size(), 250u);
    EXPECT_FALSE(s.back() >= 0xD800 && s.back() <= 0xDBFF);
  }
  EXPECT_EQ(chunks, 2u);  // 551 units: 249 + 250 + 52
}

TEST(LxDbSheetFiling, BrokenInputLeavesTheSheetUnchanged) {
  const LxDbSheet sheet = makeSheet();
  MemoryFiler good;
  ASSERT_EQ(sheet.dxfOutFields(&good), Yqx::eOk);
  // Cut the stream short at every point: reading fails and nothing changes.
  for (size_t cut = 0; cut < good.tags.size(); ++cut) {
    MemoryFiler broken;
    broken.tags.assign(good.tags.begin(), good.tags.begin() + cut);
    LxDbSheet target = makeSheet();
    target.setTitle(u"before");
    EXPECT_NE(target.dxfInFields(&broken), Yqx::eOk) << "cut at " << cut;
    EXPECT_EQ(target.title(), u"before") << "cut at " << cut;
  }
  // A cell outside the grid.
  MemoryFiler bad = good;
  // Every code-93 tag is set to 7, which the test expects to be outside the 2x3 grid. Reading must
  // return eBadDxfFile, and target keeps 0 rows.
  for (auto& t : bad.tags)
    if (t.code == 93) t.value = int64_t{7};
  LxDbSheet target;
  EXPECT_EQ(target.dxfInFields(&bad), Yqx::eBadDxfFile);
  EXPECT_EQ(target.numRows(), 0);
}

// A cell sub-text with an explicit normal and origin (row 2, column 5) must read back field for
// field.
TEST(LxDbSubTextFiling, RoundTripIsExact) {
  LxDbSubText part({17, u"墙体 W-1", {1e-7, 123456.789, -4}, 3.3, 5.5}, {0, 0.6, 0.8});
  ASSERT_EQ(part.setOrigin(LxDbSubText::kCell, 2, 5), Yqx::eOk);
  MemoryFiler filer;
  ASSERT_EQ(part.dxfOutFields(&filer), Yqx::eOk);
  LxDbSubText back;
  ASSERT_EQ(back.dxfInFields(&filer), Yqx::eOk);
  EXPECT_EQ(back.data(), part.data());
  EXPECT_EQ(back.normal(), part.normal());
  EXPECT_EQ(back.role(), LxDbSubText::kCell);
  EXPECT_EQ(back.row(), 2);
  EXPECT_EQ(back.column(), 5);
}

// Sub-texts are keyed by their first field. A repeated key gives eDuplicateKey, and a 0.0 in the
// fourth field gives eInvalidInput. A setSubTexts list with a repeated key is refused whole,
// leaving the one earlier entry.
TEST(LxDbEntity, SubTextsKeyedByIndex) {
  LxDbEntity e;
  ASSERT_EQ(e.addSubText({1, u"a", {}, 2.0, 0.0}), Yqx::eOk);
  EXPECT_EQ(e.addSubText({1, u"dup", {}, 2.0, 0.0}), Yqx::eDuplicateKey);
  EXPECT_EQ(e.addSubText({2, u"bad", {}, 0.0, 0.0}), Yqx::eInvalidInput);
  ASSERT_EQ(e.setSubTextString(1, u"b"), Yqx::eOk);
  EXPECT_EQ(e.setSubTextString(5, u"b"), Yqx::eKeyNotFound);
  LxDbSubText::Data d;
  ASSERT_EQ(e.getSubText(1, d), Yqx::eOk);
  EXPECT_EQ(d.text, u"b");
  EXPECT_EQ(e.setSubTexts({{1, u"x", {}, 1.0, 0.0}, {1, u"y", {}, 1.0, 0.0}}), Yqx::eDuplicateKey);
  EXPECT_EQ(e.numSubTexts(), 1);
}

TEST(LxDbSheet, ExplodeGivesPartsInOrderAndWritesBack) {
  LxDbSheet sheet = makeSheet();
  sheet.setColorIndex(3);
  std::vector<LxDbSubText*> raw;
  ASSERT_EQ(sheet.explodeSubTexts(raw), Yqx::eOk);
  // The unique_ptrs take ownership of the exploded parts.
  std::vector<std::unique_ptr<LxDbSubText>> parts(raw.begin(), raw.end());
  // Own sub-texts (2), the title, then the three non-empty cells row by row.
  ASSERT_EQ(parts.size(), 6u);
  EXPECT_EQ(parts[0]->index(), 4);
  EXPECT_EQ(parts[0]->text(), u"注释");
  EXPECT_EQ(parts[1]->index(), 9);
  EXPECT_EQ(parts[2]->role(), LxDbSubText::kTitle);
  EXPECT_EQ(parts[2]->text(), u"门窗表");
  EXPECT_EQ(parts[3]->role(), LxDbSubText::kCell);
  EXPECT_EQ(parts[3]->text(), u"编号");
  EXPECT_EQ(parts[3]->index(), 0);
  EXPECT_EQ(parts[4]->row(), 1);
  EXPECT_EQ(parts[4]->column(), 0);
  EXPECT_EQ(parts[5]->text(), u"M1021");
  EXPECT_EQ(parts[5]->index(), 1 * 3 + 2);
  for (const auto& p : parts) EXPECT_EQ(p->colorIndex(), 3);

  // Each cell part sits inside its cell.
  int row = -1, col = -1;
  // The point found for a cell part maps back to that same cell.
  ASSERT_EQ(sheet.cellAtPoint(parts[5]->position(), row, col), Yqx::eOk);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 2);

  parts[5]->setText(u"M1521");
  parts[2]->setText(u"新标题");
  parts[0]->setText(u"改");
  // applySubText writes each part back by its role: cell, title or own sub-text. A plain
  // LxDbEntity has no cells or title, so it answers eNotApplicable.
  ASSERT_EQ(sheet.applySubText(*parts[5]), Yqx::eOk);
  ASSERT_EQ(sheet.applySubText(*parts[2]), Yqx::eOk);
  ASSERT_EQ(sheet.applySubText(*parts[0]), Yqx::eOk);
  EXPECT_EQ(sheet.getCell(1, 2).text, u"M1521");
  EXPECT_EQ(sheet.title(), u"新标题");
  LxDbSubText::Data d;
  sheet.getSubText(4, d);
  EXPECT_EQ(d.text, u"改");

  LxDbEntity plain;
  EXPECT_EQ(plain.applySubText(*parts[5]), Yqx::eNotApplicable);
}

// Row and column indexes outside the grid give an invalid cell or eInvalidIndex. A negative size
// is rejected.
TEST(LxDbSheet, CellsOutsideTheGrid) {
  LxDbSheet sheet;
  sheet.setSize(1, 1);
  EXPECT_FALSE(sheet.getCell(1, 0).isValid());
  EXPECT_FALSE(sheet.getCell(0, -1).isValid());
  EXPECT_TRUE(sheet.getCell(0, 0).isValid());
  EXPECT_EQ(sheet.setCellText(0, 1, u"x"), Yqx::eInvalidIndex);
  EXPECT_EQ(sheet.setSize(-1, 1), Yqx::eInvalidInput);
}

// The title row lies above y = 0 and the two rows below it, so the extents run from y -10 to 5 and
// x 0 to 20. A 90° turn about Z maps (x, y) to (-y, x), giving x -5 to 10 and y 0 to 20.
// Non-uniform scaling is refused.
TEST(LxDbSheet, ExtentsAndTransform) {
  LxDbSheet sheet;
  sheet.setSize(2, 2);
  sheet.setRowHeight(5);
  sheet.setColumnWidth(10);
  sheet.setTitle(u"T");
  EXPECT_TRUE(extentsNear(extentsOf(sheet), {0, -10, 0}, {20, 5, 0}));
  ASSERT_EQ(sheet.transformBy(YqGeMatrix3d::rotation(kPi / 2, YqGeVector3d::kZAxis)), Yqx::eOk);
  EXPECT_TRUE(extentsNear(extentsOf(sheet), {-5, 0, 0}, {10, 20, 0}));
  EXPECT_EQ(sheet.transformBy(YqGeMatrix3d::scaling(1, 2, 1)), Yqx::eCannotScaleNonUniformly);
}

}  // namespace
