// Tables, multileaders, hatches and viewports: their data and extents.
#include <cmath>
#include <memory>

#include "EntityTestSupport.h"
#include "YqDbCircle.h"
#include "YqDbHatch.h"
#include "YqDbMLeader.h"
#include "YqDbTable.h"
#include "YqDbViewport.h"

namespace {

// Cells are addressed (row, column) from zero. After setSize(3, 2) the rows are 0..2, so a write
// to row 3 returns eInvalidIndex, while a read at row -1 returns an empty string instead of an
// error.
TEST(Table, CellsSizesAndMergedRanges) {
  YqDbTable t;
  ASSERT_EQ(t.setSize(3, 2), Yqx::eOk);
  EXPECT_EQ(t.numRows(), 3);
  EXPECT_EQ(t.numColumns(), 2);
  // Formatting codes are stored as given, and textString returns them unchanged.
  ASSERT_EQ(t.setTextString(2, 1, u"{\\C1;red}"), Yqx::eOk);
  EXPECT_EQ(t.textString(2, 1), u"{\\C1;red}");
  EXPECT_EQ(t.setTextString(3, 0, u"x"), Yqx::eInvalidIndex);
  EXPECT_EQ(t.textString(-1, 0), u"");
  // The arguments are rows 0..1 and then columns 0..1, stored as CellRange{row0, col0, row1,
  // col1}. The next call asks for rows 1..2 of column 1, which contains cell (1,1) of this range,
  // so it is refused.
  ASSERT_EQ(t.mergeCells(0, 1, 0, 1), Yqx::eOk);
  EXPECT_EQ(t.mergeCells(1, 2, 1, 1), Yqx::eInvalidInput);  // overlaps
  YqDbTable::CellRange r;
  EXPECT_TRUE(t.isMergedCell(1, 1, &r));
  EXPECT_EQ(r, (YqDbTable::CellRange{0, 0, 1, 1}));
  // Row 2 lies outside rows 0..1 of the only range.
  EXPECT_FALSE(t.isMergedCell(2, 1));
  // Inserting a row above moves the cells and the range down.
  ASSERT_EQ(t.insertRows(0, 2.0), Yqx::eOk);
  EXPECT_EQ(t.textString(3, 1), u"{\\C1;red}");
  EXPECT_TRUE(t.isMergedCell(2, 1, &r));
  EXPECT_EQ(r, (YqDbTable::CellRange{1, 0, 2, 1}));
  // Deleting a row of the range drops it.
  ASSERT_EQ(t.deleteRows(2), Yqx::eOk);
  EXPECT_TRUE(t.mergedRanges().empty());
  EXPECT_EQ(t.textString(2, 1), u"{\\C1;red}");
  // Two columns are inserted before column 0, so the text moves from column 1 to column 3.
  // Deleting three columns from column 0 brings it back to column 0 and leaves 2 + 2 - 3 = 1
  // column.
  ASSERT_EQ(t.insertColumns(0, 4.0, 2), Yqx::eOk);
  EXPECT_EQ(t.textString(2, 3), u"{\\C1;red}");
  ASSERT_EQ(t.deleteColumns(0, 3), Yqx::eOk);
  EXPECT_EQ(t.textString(2, 0), u"{\\C1;red}");
  EXPECT_EQ(t.numColumns(), 1);
}

// The rows are 1 + 2 = 3 high and the columns 3 × 4 = 12 wide. The position (10,10) is the
// top-left corner: the box spans x 10..22 and y 7..10, with rows going down (-Y) and columns along
// +X.
TEST(Table, GridExtentsAndHitTest) {
  YqDbTable t;
  t.setSize(2, 3);
  t.setRowHeight(0, 1.0);
  t.setRowHeight(1, 2.0);
  for (int c = 0; c < 3; ++c) t.setColumnWidth(c, 4.0);
  t.setPosition({10, 10, 0});
  EXPECT_TRUE(extentsNear(extentsOf(t), {10, 7, 0}, {22, 10, 0}));
  int row = -1, col = -1;
  // The point (19,8) is 9 along X, inside column 2 (8..12), and 2 below the top, inside row 1
  // (1..3). The point (9,8) lies left of x = 10 and is refused.
  ASSERT_EQ(t.hitTest({19, 8, 0}, row, col), Yqx::eOk);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(t.hitTest({9, 8, 0}, row, col), Yqx::eInvalidInput);
  t.setDirection({0, 1, 0});  // columns run up, rows run along +X
  // With this direction the rows' total height 3 runs along X (10..13) and the columns' total
  // width 12 runs along Y (10..22).
  EXPECT_TRUE(extentsNear(extentsOf(t), {10, 10, 0}, {13, 22, 0}));
  // A uniform scale by 2 about the corner doubles each width to 8 and the box to 10..16 by 10..34.
  ASSERT_EQ(t.transformBy(YqGeMatrix3d::scaling(2.0, {10, 10, 0})), Yqx::eOk);
  EXPECT_EQ(t.columnWidth(0), 8.0);
  EXPECT_TRUE(extentsNear(extentsOf(t), {10, 10, 0}, {16, 34, 0}));
}

// Values are keyed by object id and kept in order of first insertion. Setting a key that is
// already present replaces its value in place, so b stays first after being changed. A null id is
// refused, and an absent key reads as eKeyNotFound.
TEST(MLeader, AttributeValuesAreKeptInOrder) {
  YqDbDatabase db;
  // The circles only supply ids that exist in the database.
  const YqDbObjectId a = addToModelSpace(db, new YqDbCircle());
  const YqDbObjectId b = addToModelSpace(db, new YqDbCircle());
  YqDbMLeader l;
  YqString v;
  EXPECT_EQ(l.getBlockAttributeValue(a, v), Yqx::eKeyNotFound);
  EXPECT_EQ(l.setBlockAttributeValue(YqDbObjectId(), u"x"), Yqx::eNullObjectId);
  ASSERT_EQ(l.setBlockAttributeValue(b, u"second"), Yqx::eOk);
  ASSERT_EQ(l.setBlockAttributeValue(a, u"first"), Yqx::eOk);
  ASSERT_EQ(l.setBlockAttributeValue(b, u"changed"), Yqx::eOk);
  ASSERT_EQ(l.getBlockAttributeValue(b, v), Yqx::eOk);
  EXPECT_EQ(v, u"changed");
  ASSERT_EQ(l.blockAttributeValues().size(), 2u);
  EXPECT_EQ(l.blockAttributeValues()[0].first, b);
  EXPECT_EQ(l.blockAttributeValues()[1].first, a);
  ASSERT_EQ(l.removeBlockAttributeValue(b), Yqx::eOk);
  EXPECT_EQ(l.getBlockAttributeValue(b, v), Yqx::eKeyNotFound);
}

// A leader line needs at least two points, and the first leader gets index 0. With arrow size 1
// the box starts at -0.5, half the arrow size around the first point. Its right edge x = 7 is the
// last point (5,5) plus the dogleg length 2.
TEST(MLeader, ExtentsCoverLeadersArrowsDoglegAndContent) {
  YqDbDatabase db;
  const YqDbObjectId block =
      addBlock(db, u"TAGBLK", {0, 0, 0}, {new YqDbCircle({0, 0, 0}, YqGeVector3d::kZAxis, 1.0)});
  YqDbMLeader l;
  int index = -1;
  EXPECT_EQ(l.addLeaderLine({{0, 0, 0}}, index), Yqx::eInvalidInput);
  ASSERT_EQ(l.addLeaderLine({{0, 0, 0}, {5, 5, 0}}, index), Yqx::eOk);
  EXPECT_EQ(index, 0);
  l.setArrowSize(1.0);
  l.setDoglegLength(2.0);
  EXPECT_TRUE(extentsNear(extentsOf(l), {-0.5, -0.5, 0}, {7, 5, 0}));
  l.setContentType(YqDbMLeader::kBlockContent);
  l.setBlockContentId(block);
  l.setBlockPosition({10, 5, 0});
  l.setBlockScale(YqGeScale3d(2.0));
  // The block's radius-1 circle, scaled by 2 and placed at (10,5), covers x 8..12 and y 3..7. Its
  // union with the leader box gives the maximum (12,7).
  EXPECT_TRUE(extentsNear(extentsOf(l), {-0.5, -0.5, 0}, {12, 7, 0}));
  ASSERT_EQ(l.transformBy(YqGeMatrix3d::translation({0, 0, 1})), Yqx::eOk);
  EXPECT_TRUE(extentsNear(extentsOf(l), {-0.5, -0.5, 1}, {12, 7, 1}));
}

// An empty hatch has no extents and starts as a solid fill.
TEST(Hatch, ExtentsOfPolylineAndEdgeLoops) {
  YqDbHatch h;
  YqDbExtents ext;
  EXPECT_EQ(h.getGeomExtents(ext), Yqx::eInvalidExtents);
  EXPECT_TRUE(h.isSolidFill());
  // Both vertices have bulge 1, so each segment is a semicircle. Together they form the radius-1
  // circle centred on (1,0), giving the box 0..2 by -1..1.
  ASSERT_EQ(h.appendLoop(YqDbHatch::kExternal, {{0, 0}, {2, 0}}, {1.0, 1.0}), Yqx::eOk);
  EXPECT_TRUE(h.isPolylineLoop(0));
  EXPECT_TRUE(extentsNear(extentsOf(h), {0, -1, 0}, {2, 1, 0}));  // a full circle of two arcs

  YqDbHatch e;
  YqDbHatch::Edge line;
  line.type = YqDbHatch::kLine;
  line.start = {0, 0};
  line.end = {4, 0};
  YqDbHatch::Edge arc;
  arc.type = YqDbHatch::kCirArc;
  arc.center = {2, 0};
  arc.radius = 2;
  arc.startAngle = 0;
  arc.endAngle = kPi;
  YqDbHatch::Edge ell;
  ell.type = YqDbHatch::kEllArc;
  ell.center = {10, 0};
  ell.majorAxis = {3, 0};
  ell.ratio = 0.5;
  ell.startAngle = 0;
  ell.endAngle = kPi;
  ell.ccw = false;  // clockwise from 0 to pi: the lower half
  ASSERT_EQ(e.appendLoop(YqDbHatch::kDefault, {line, arc, ell}), Yqx::eOk);
  // The line spans x 0..4. The upper half of the radius-2 arc centred on (2,0) reaches y = 2. The
  // lower half of the ellipse at (10,0), with major radius 3 and minor radius 1.5, covers x 7..13
  // and y -1.5..0. Their union is x 0..13 by y -1.5..2.
  EXPECT_TRUE(extentsNear(extentsOf(e), {0, -1.5, 0}, {13, 2, 0}));
  YqDbHatch::Edge bad = arc;
  bad.radius = 0;
  // An arc edge of radius 0 makes appendLoop return eInvalidInput.
  EXPECT_EQ(e.appendLoop(YqDbHatch::kDefault, {bad}), Yqx::eInvalidInput);

  // A mirroring keeps the loops' points: the box is the mirrored box.
  const YqDbExtents before = extentsOf(e);
  // The mirror plane through the origin with normal Y maps y to -y, so the new y range is the old
  // one negated and swapped.
  ASSERT_EQ(e.transformBy(YqGeMatrix3d::mirroring({0, 0, 0}, YqGeVector3d::kYAxis)), Yqx::eOk);
  EXPECT_TRUE(extentsNear(extentsOf(e), {before.minPoint().x, -before.maxPoint().y, 0},
                          {before.maxPoint().x, -before.minPoint().y, 0}));
}

TEST(Hatch, PatternProperties) {
  YqDbHatch h;
  ASSERT_EQ(h.setPattern(YqDbHatch::kPreDefined, u"ANSI31"), Yqx::eOk);
  EXPECT_FALSE(h.isSolidFill());
  // The lower-case name "solid" still switches the hatch to solid fill.
  ASSERT_EQ(h.setPattern(YqDbHatch::kPreDefined, u"solid"), Yqx::eOk);
  EXPECT_TRUE(h.isSolidFill());
  // An empty pattern name and a zero pattern scale are both refused.
  EXPECT_EQ(h.setPattern(YqDbHatch::kPreDefined, u""), Yqx::eInvalidInput);
  EXPECT_EQ(h.setPatternScale(0), Yqx::eInvalidInput);
  ASSERT_EQ(h.setAssociative(true), Yqx::eOk);
  EXPECT_TRUE(h.associative());
}

TEST(Viewport, SheetRectangleAndFlags) {
  YqDbViewport vp;
  vp.setCenterPoint({100, 50, 0});
  vp.setWidth(40);
  vp.setHeight(20);
  vp.setViewHeight(200);
  vp.setNumber(2);
  // The centre (100,50) with width 40 and height 20 gives the sheet box 80..120 by 40..60.
  EXPECT_TRUE(extentsNear(extentsOf(vp), {80, 40, 0}, {120, 60, 0}));
  // Here 10 equals the view height 200 divided by the height 20.
  EXPECT_DOUBLE_EQ(vp.customScale(), 10.0);
  EXPECT_TRUE(vp.isOn());
  vp.setOff();
  EXPECT_FALSE(vp.isOn());
  EXPECT_EQ(vp.statusFlags() & YqDbViewport::kOff, YqDbViewport::kOff);
  // A rotation is refused with eNotApplicable. A translation moves the box by (1,1).
  EXPECT_EQ(vp.transformBy(YqGeMatrix3d::rotation(0.3, YqGeVector3d::kZAxis)), Yqx::eNotApplicable);
  ASSERT_EQ(vp.transformBy(YqGeMatrix3d::translation({1, 1, 0})), Yqx::eOk);
  EXPECT_TRUE(extentsNear(extentsOf(vp), {81, 41, 0}, {121, 61, 0}));
}

}  // namespace
