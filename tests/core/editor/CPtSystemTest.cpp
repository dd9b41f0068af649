// The host system: the frame's palette sets, the boolean store, the
// drawing-view facts and its text layout services.
#include <gtest/gtest.h>

#include "CPtSystem.h"
#include "EditorDrawing.h"
#include "EditorTest.h"
#include "YqApDocument.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqTextMetrics.h"

#include <memory>

namespace {

// The frame service keeps palette-set pointers without using them, so two
// distinct addresses stand in for palette sets.
struct PaletteStandIns {
  alignas(16) char a[16];
  alignas(16) char b[16];
  CYqRxPaletteSet* first() { return reinterpret_cast<CYqRxPaletteSet*>(a); }
  CYqRxPaletteSet* second() { return reinterpret_cast<CYqRxPaletteSet*>(b); }
};

TEST(CPtSystemFrame, TakesPaletteSetsInAndOut) {
  CPtSystem* sys = CPtSystem::instance();
  ASSERT_EQ(sys, CPtSystem::instance());
  PaletteStandIns sets;
  const size_t before = sys->framePaletteSets().size();
  EXPECT_FALSE(sys->framePaletteSet(nullptr, true));
  EXPECT_FALSE(sys->framePaletteSet(sets.first(), false));  // not in yet
  EXPECT_TRUE(sys->framePaletteSet(sets.first(), true));
  EXPECT_TRUE(sys->framePaletteSet(sets.first(), true));  // kept once
  EXPECT_TRUE(sys->framePaletteSet(sets.second(), true));
  EXPECT_EQ(sys->framePaletteSets().size(), before + 2);
  EXPECT_EQ(sys->framePaletteSets()[before], sets.first());
  EXPECT_TRUE(sys->framePaletteSet(sets.first(), false));
  EXPECT_FALSE(sys->framePaletteSet(sets.first(), false));
  EXPECT_TRUE(sys->framePaletteSet(sets.second(), false));
  EXPECT_EQ(sys->framePaletteSets().size(), before);
}

TEST(CPtSystemStore, AnswersTheDefaultForAbsentNames) {
  CPtSystem* sys = CPtSystem::instance();
  EXPECT_FALSE(sys->getBool(u"YqTestNeverSet"));
  EXPECT_TRUE(sys->getBool(u"YqTestNeverSet", true));
  sys->setBool(u"YqTestFlag", true);
  EXPECT_TRUE(sys->getBool(u"YqTestFlag"));
  EXPECT_TRUE(sys->getBool(u"YqTestFlag", false));
  EXPECT_FALSE(sys->getBool(u"yqtestflag"));  // names are exact
  sys->setBool(u"YqTestFlag", false);
  EXPECT_FALSE(sys->getBool(u"YqTestFlag", true));
}

class CPtSystemView : public EditorTest {
 protected:
  void TearDown() override {
    CPtSystem::instance()->setViewPixels(1024, 768);
    CPtSystem::instance()->setViewActive(false);
    EditorTest::TearDown();
  }
};

TEST_F(CPtSystemView, PixelSizeFollowsTheViewOfTheCurrentDocument) {
  CPtSystem* sys = CPtSystem::instance();
  EXPECT_FALSE(sys->isViewActive());
  sys->setViewActive(true);
  EXPECT_TRUE(sys->isViewActive());
  sys->setBackgroundColor(0x102030);
  EXPECT_EQ(sys->backgroundColor(), 0x102030u);

  EditorDrawing drawing;
  YqApDocument* doc = drawing.open();
  doc->view().height = 384;
  sys->setViewPixels(800, 768);
  EXPECT_DOUBLE_EQ(sys->pixelSize(), 0.5);
  EXPECT_DOUBLE_EQ(doc->view().aspect, 800.0 / 768.0);
  sys->setViewPixels(0, -5);  // clamped to one pixel
  EXPECT_DOUBLE_EQ(sys->pixelSize(), 384);
  EXPECT_DOUBLE_EQ(doc->view().aspect, 1.0);
}

// The layout itself is tested in tests/core/gi (YqDbTextLayoutTest); here
// the service answers through the view: "ab" right-aligned on (10,5),
// height 2, starts 2.4 left of it with its top 2 above.
TEST(CPtSystemTextLayout, ForwardsToTheDatabaseLayout) {
  ASSERT_EQ(&YqTextMetrics::current(), &YqTextMetrics::headless());
  YqDbText text(YqGePoint3d(0, 0, 0), u"a%%db", YqDbObjectId(), 2.0);
  text.setHorizontalMode(YqDb::kTextRight);
  text.setAlignmentPoint(YqGePoint3d(10, 5, 0));
  std::unique_ptr<YqDbMText> mtext(CPtSystem::instance()->textToMText(text));
  ASSERT_TRUE(mtext);
  EXPECT_EQ(mtext->text(), u"a\u00B0b");
  YqGePoint3d at;
  ASSERT_TRUE(CPtSystem::instance()->characterPosition(*mtext, 1, 2, at));
  EXPECT_NEAR(at.x, 10 - 2.4, 1e-9);
  EXPECT_NEAR(at.y, 5 + 2, 1e-9);
  EXPECT_FALSE(CPtSystem::instance()->characterPosition(*mtext, 3, 1, at));
}

}  // namespace
