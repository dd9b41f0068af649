// Collecting candidates: mode "X" over model space and every layout in tab
// order, and window / crossing / polygon modes over one space; erased
// entities, attributes, block contents and entities without extents stay
// out, and nothing is left open.
#include <gtest/gtest.h>

#include "SelectionTestLists.h"
#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbCircle.h"
#include "YqDbDictionary.h"
#include "YqDbEntity.h"
#include "YqDbLine.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqEdEntityCollector.h"
#include "YqEdSelectionArea.h"
#include "YqEdSelectionFilter.h"
#include "YqTestDrawing.h"

namespace {

using Collector = YqEdEntityCollector;

// Model space: line (0,0)-(10,0), circle (3,3)-(7,7), text at (20,20), an
// erased line, a reference of block Door at (30,0) with an attribute, an
// empty text (no extents), an mtext at (50,50), farline (100,100)-(110,100).
// Layout1: psline, pscircle. Layouts "Sheet A" (tab 3) and "Sheet B" (tab 2),
// entered in that order, with aline and bline. Block Door: blockline.
class CollectorTest : public ::testing::Test {
 protected:
  // Door and both sheets exist before any entity is added, so blockline can go into Door. Sheet A
  // is added first but has the higher tab order, so the order of creation and the tab order
  // disagree.
  void SetUp() override {
    yqtest::YqTestDrawing& d = drawing;
    const YqDbObjectId door = d.addBlock(u"Door");
    sheetA = d.addLayout(u"Sheet A", 3);
    sheetB = d.addLayout(u"Sheet B", 2);
    d.add("blockline", new YqDbLine({0, 0, 0}, {1, 0, 0}), door);

    d.add("line", new YqDbLine({0, 0, 0}, {10, 0, 0}), d.model());
    d.add("circle", new YqDbCircle({5, 5, 0}, {0, 0, 1}, 2), d.model());
    d.add("text", new YqDbText({20, 20, 0}, u"Hello"), d.model());
    // The line gets a label and is then erased, so its id is known but every collection must leave
    // it out.
    d.erase(d.add("erased", new YqDbLine({1, 1, 0}, {2, 2, 0}), d.model()));
    const YqDbObjectId ref = d.add("insert", new YqDbBlockReference({30, 0, 0}, door), d.model());
    d.addAttribute("attrib", ref, new YqDbAttribute({30, 0, 0}, u"D1", u"TAG"));
    // An empty string gives a text with no extents. Mode X still takes it, while every area mode
    // leaves it out.
    d.add("empty", new YqDbText({5, 1, 0}, u""), d.model());
    auto* mtext = new YqDbMText;
    mtext->setContents(u"World");
    mtext->setLocation({50, 50, 0});
    d.add("mtext", mtext, d.model());
    d.add("farline", new YqDbLine({100, 100, 0}, {110, 100, 0}), d.model());

    d.add("psline", new YqDbLine({0, 0, 0}, {1, 1, 0}), d.paper());
    d.add("pscircle", new YqDbCircle({50, 50, 0}, {0, 0, 1}, 5), d.paper());
    d.add("aline", new YqDbLine({0, 0, 0}, {1, 0, 0}), sheetA);
    d.add("bline", new YqDbLine({0, 0, 0}, {0, 1, 0}), sheetB);
  }

  // Each test ends by checking that no filed entity is still open; firstStillOpen gives the first
  // label that cannot be opened for write.
  void TearDown() override { EXPECT_EQ(drawing.firstStillOpen(), "") << "left open"; }

  // A list that fails to parse fails the test with the parser's message, and null is returned.
  std::unique_ptr<YqEdSelectionFilter> filter(std::initializer_list<RbItem> items) {
    YqResBufPtr list = rbList(items);
    YqString error;
    auto f = YqEdSelectionFilter::parse(list.get(), &error);
    EXPECT_TRUE(f) << yq::toUtf8(error);
    return f;
  }

  // wholly set to true asks for containment (window or polygon); false asks for crossing.
  std::string inArea(YqDbObjectId space, const YqEdSelectionArea& area, bool wholly,
                     const YqEdSelectionFilter* f = nullptr) {
    return drawing.labels(Collector::collectInArea(drawing.db(), space, area, wholly, f));
  }

  yqtest::YqTestDrawing drawing;
  YqDbObjectId sheetA, sheetB;
};

TEST_F(CollectorTest, SpacesAreModelThenLayoutsByTabOrder) {
  // Sheet B (tab 2) comes before Sheet A (tab 3) even though it was added second, and Layout1
  // comes right after model space.
  const std::vector<YqDbObjectId> expected{drawing.model(), drawing.paper(), sheetB, sheetA};
  EXPECT_EQ(Collector::spaceBlocks(drawing.db()), expected);
}

TEST_F(CollectorTest, AllTakesEverySpaceInOrderAndNothingElse) {
  // The erased line, the attribute and blockline inside Door are missing. The empty text is
  // present because mode X needs no extents.
  EXPECT_EQ(drawing.labels(Collector::collectAll(drawing.db(), nullptr)),
            "line circle text insert empty mtext farline psline pscircle bline aline");
}

TEST_F(CollectorTest, AllAppliesTheFilter) {
  // Type LINE matches lines in every space, but not blockline, which lies inside Door.
  auto lines = filter({{0, u"LINE"}});
  EXPECT_EQ(drawing.labels(Collector::collectAll(drawing.db(), lines.get())),
            "line farline psline bline aline");
  // Group 67 set to 1 keeps only paper-space circles, so the model-space circle drops out.
  auto paperCircles = filter({{0, u"CIRCLE"}, {67, int64_t(1)}});
  EXPECT_EQ(drawing.labels(Collector::collectAll(drawing.db(), paperCircles.get())), "pscircle");
  // The lower-case pattern with ? matches both "Sheet A" and "Sheet B", but not Layout1 or model
  // space.
  auto sheet = filter({{410, u"sheet ?"}});
  EXPECT_EQ(drawing.labels(Collector::collectAll(drawing.db(), sheet.get())), "bline aline");
}

TEST_F(CollectorTest, AllLeavesOutWhatCannotBeOpened) {
  // Holding the circle open for write makes collectAll skip it rather than fail. busy closes when
  // the test ends, before TearDown checks.
  YqDbObjectPointer<YqDbEntity> busy(drawing.id("circle"), YqDb::kForWrite);
  ASSERT_TRUE(busy);
  EXPECT_EQ(drawing.labels(Collector::collectAll(drawing.db(), nullptr)),
            "line text insert empty mtext farline psline pscircle bline aline");
}

TEST_F(CollectorTest, WindowTakesWhatLiesWhollyInside) {
  const YqDbObjectId model = drawing.model();
  // The corners are given top-right first. The window spans x -1..12 and y -1..8, so it holds the
  // line (y 0) and the circle's box (3,3)-(7,7), but not the text at (20,20).
  EXPECT_EQ(inArea(model, YqEdSelectionArea::window({12, 8, 0}, {-1, -1, 0}), true),
            "line circle");
  // The line's extents touch the window's bottom edge and count as inside.
  EXPECT_EQ(inArea(model, YqEdSelectionArea::window({0, 0, 0}, {10, 7, 0}), true),
            "line circle");
  // Raising the bottom edge to 0.5 leaves the line at y 0 partly outside, so only the circle
  // stays.
  EXPECT_EQ(inArea(model, YqEdSelectionArea::window({0, 0.5, 0}, {10, 7, 0}), true), "circle");
  // Everything with extents, but not the empty text, the erased line or
  // the attribute on its own.
  EXPECT_EQ(inArea(model, YqEdSelectionArea::window({-1e3, -1e3, 0}, {1e3, 1e3, 0}), true),
            "line circle text insert mtext farline");
}

TEST_F(CollectorTest, CrossingTakesWhatTouchesTheArea) {
  const YqDbObjectId model = drawing.model();
  // The crossing window x 9..12 touches only the end of the line, which runs from 0 to 10.
  EXPECT_EQ(inArea(model, YqEdSelectionArea::window({9, -1, 0}, {12, 1, 0}), false), "line");
  // The window x 6..105, y 6..100 touches the circle box at its corner (7,7) and reaches the text
  // and the mtext. farline at y 100 touches its top edge, while the insert at (30,0) lies below y
  // 6.
  EXPECT_EQ(inArea(model, YqEdSelectionArea::window({6, 6, 0}, {105, 100, 0}), false),
            "circle text mtext farline");
  // Moving the left edge to x 11 drops the line and the circle and takes in the insert at (30,0).
  EXPECT_EQ(inArea(model, YqEdSelectionArea::window({11, -1, 0}, {105, 100, 0}), false),
            "text insert mtext farline");
  // The erased line (1,1)-(2,2) and the empty text at (5,1) lie here.
  EXPECT_EQ(inArea(model, YqEdSelectionArea::window({0.5, 0.5, 0}, {2.5, 2.5, 0}), false), "");
}

TEST_F(CollectorTest, PolygonModes) {
  const YqDbObjectId model = drawing.model();
  // A triangle around the line and the circle.
  const YqEdSelectionArea tri =
      YqEdSelectionArea::polygon({{-1, -1, 0}, {20, -1, 0}, {-1, 20, 0}});
  // The triangle holds points with x, y >= -1 and x + y <= 19. The line's end (10,0) gives 10 and
  // the circle box corner (7,7) gives 14, so both lie wholly inside.
  EXPECT_EQ(inArea(model, tri, true), "line circle");
  // Its hypotenuse x + y = 8 cuts the line's end and the circle's box.
  const YqEdSelectionArea small = YqEdSelectionArea::polygon({{-1, -1, 0}, {9, -1, 0}, {-1, 9, 0}});
  // The line's end (10,0) sums to 10 and the circle box corner (7,7) to 14, both beyond 8, so
  // neither lies wholly inside.
  EXPECT_EQ(inArea(model, small, true), "");
  // Both still cross the triangle, since the line's start (0,0) and the circle box corner (3,3)
  // lie inside it.
  EXPECT_EQ(inArea(model, small, false), "line circle");
}

TEST_F(CollectorTest, AreaStaysInItsSpaceAndAppliesTheFilter) {
  const YqEdSelectionArea all = YqEdSelectionArea::window({-1e3, -1e3, 0}, {1e3, 1e3, 0});
  // An area counts only the entities of its own space: Layout1 gives its two, and none come from
  // model space.
  EXPECT_EQ(inArea(drawing.paper(), all, true), "psline pscircle");
  // Sheet B gives only bline, although aline starts at the same point in Sheet A.
  EXPECT_EQ(inArea(sheetB, all, false), "bline");
  auto circles = filter({{0, u"CIRCLE"}});
  // Filter and area combine, so only the model-space circle passes, not pscircle.
  EXPECT_EQ(inArea(drawing.model(), all, true, circles.get()), "circle");
  EXPECT_EQ(inArea(drawing.paper(), all, false, circles.get()), "pscircle");
}

TEST_F(CollectorTest, AreaOfNoSpaceOrInvalidAreaIsEmpty) {
  const YqEdSelectionArea all = YqEdSelectionArea::window({-1e3, -1e3, 0}, {1e3, 1e3, 0});
  // The id of block Door comes from blockline's owner. The pointer closes at the brace, before any
  // collection runs.
  YqDbObjectId door;
  {
    YqDbObjectPointer<YqDbEntity> blockline(drawing.id("blockline"), YqDb::kForRead);
    ASSERT_TRUE(blockline);
    door = blockline->blockId();
  }
  // A block that has no layout yields nothing, and so do a null id and the id of an entity.
  EXPECT_EQ(inArea(door, all, true), "");
  EXPECT_EQ(inArea(YqDbObjectId(), all, true), "");
  EXPECT_EQ(inArea(drawing.id("line"), all, true), "");
  // Two points make an invalid polygon, and it selects nothing even in crossing mode.
  EXPECT_EQ(inArea(drawing.model(), YqEdSelectionArea::polygon({{0, 0, 0}, {1, 1, 0}}), false),
            "");
}

// The space id belongs to drawing one. Collecting it through the other database gives nothing,
// while one's own database finds the line.
TEST(Collector, SpaceOfAnotherDatabaseIsEmpty) {
  yqtest::YqTestDrawing one, other;
  one.add("line", new YqDbLine({0, 0, 0}, {1, 0, 0}), one.model());
  const YqEdSelectionArea all = YqEdSelectionArea::window({-1e3, -1e3, 0}, {1e3, 1e3, 0});
  EXPECT_TRUE(Collector::collectInArea(other.db(), one.model(), all, true, nullptr).empty());
  EXPECT_EQ(one.labels(Collector::collectInArea(one.db(), one.model(), all, true, nullptr)),
            "line");
}

// Sheet has tab 2. Layout1 loses its dictionary entry below, so the paper-space block stays but
// has no layout.
TEST(Collector, PaperSpaceWithoutLayoutComesLast) {
  yqtest::YqTestDrawing d;
  const YqDbObjectId sheet = d.addLayout(u"Sheet", 2);
  d.add("psline", new YqDbLine({0, 0, 0}, {1, 0, 0}), d.paper());
  d.add("sheetline", new YqDbLine({0, 0, 0}, {1, 0, 0}), sheet);
  d.add("line", new YqDbLine({0, 0, 0}, {1, 0, 0}), d.model());
  {
    YqDbDictionary* dict = nullptr;
    // The layout dictionary is opened for write directly and closed before collecting, so
    // firstStillOpen finds nothing open.
    ASSERT_EQ(yqdbOpenObject(dict, d.db().layoutDictionaryId(), YqDb::kForWrite), Yqx::eOk);
    EXPECT_EQ(dict->remove(u"Layout1"), Yqx::eOk);
    dict->close();
  }
  // Model space comes first, then the sheet, and the paper-space block without a layout comes
  // last.
  EXPECT_EQ(d.labels(Collector::collectAll(d.db(), nullptr)), "line sheetline psline");
  EXPECT_EQ(d.firstStillOpen(), "");
}

}  // namespace
