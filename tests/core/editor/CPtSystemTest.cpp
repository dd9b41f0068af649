// The host system: the frame's palette sets, the boolean store and the
// drawing-view facts.
#include <gtest/gtest.h>

#include "CPtSystem.h"
#include "EditorDrawing.h"
#include "EditorTest.h"
#include "YqApDocument.h"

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

}  // namespace
