// Marks on a drawing read by our reader: where they stand, how they follow
// the objects they mark (erase, undo, moves of the text and of the block
// reference it lies in), that they never stay selected, and how a search's
// marks are cleared, also on a locked layer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CPtSystem.h"
#include "CommandMarks.h"
#include "FindEntHit.h"
#include "MarkBindings.h"
#include "MarkList.h"
#include "TextHitMarks.h"
#include "ReplaceTestSupport.h"
#include "TextHit.h"
#include "TextKind.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbCircle.h"
#include "YqDbDatabase.h"
#include "YqDbDatabaseReactor.h"
#include "YqDbFindMark.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbStatisticsMark.h"
#include "YqDbText.h"
#include "YqEdSelection.h"
#include "YqGiRecorder.h"
#include "YqGiViewport.h"
#include "YqTestPaths.h"
#include "YqTextMatcher.h"

namespace {

// The store's flags of a plain search (the marks find their occurrence with
// them).
constexpr uint32_t kFlags = YqTextMatcher::kAccent;

class MarkBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    CPtSystem::instance()->setViewActive(true);
    std::unique_ptr<YqDbDatabase> read = replacetest::readDrawing(yqtest::fixturePath("marks.dxf"));
    ASSERT_TRUE(read);
    db = read.get();
    doc = yqDocManagerPtr()->adoptDocument(std::move(read), u"marks.dxf");
    yqDocManagerPtr()->activateDocument(doc);
    CommandMarks::instance().attach();
    hits = replacetest::hitsOf(*db, u"会议室", kFlags);
  }
  void TearDown() override {
    CommandMarks::instance().detach();
    MarkBindings::instance().detachAll();
    yqDocManagerPtr()->closeAll();
    CPtSystem::instance()->setViewActive(false);
  }

  // The hit of the text shown as text, of kind.
  const TextHit& hit(YqStringView text, int32_t kind) {
    for (const TextHit& h : hits)
      if (h.m_entType == kind && YqStringView(h.m_strTextForDis) == text) return h;
    ADD_FAILURE() << "no hit";
    return hits.front();
  }
  YqDbObjectId mark(const TextHit& h) {
    const YqDbObjectId id = FindMarkPlacer(u"会议室", kFlags).place(h, MarkLook{u"1", true, true});
    EXPECT_TRUE(id.isValid());
    return id;
  }
  YqGePoint3d anchorOf(YqDbObjectId id) {
    YqDbObjectPointer<YqDbMark> m(id, YqDb::kForRead, true);
    return m ? m->anchor() : YqGePoint3d(-1e9, -1e9, -1e9);
  }
  bool erased(YqDbObjectId id) { return id.isErased(); }
  // Moves an entity by (dx, dy) as an edit command does: one undo step.
  void move(YqDbObjectId id, double dx, double dy) {
    db->startUndoGroup();
    {
      YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForWrite);
      ASSERT_TRUE(e);
      ASSERT_EQ(e->transformBy(YqGeMatrix3d::translation({dx, dy, 0})), Yqx::eOk);
    }
    db->endUndoGroup();
  }
  void erase(YqDbObjectId id) {
    db->startUndoGroup();
    {
      YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForWrite);
      ASSERT_TRUE(e);
      ASSERT_EQ(e->erase(), Yqx::eOk);
    }
    db->endUndoGroup();
  }

  YqDbDatabase* db = nullptr;
  YqApDocument* doc = nullptr;
  std::vector<TextHit> hits;
};

void expectAt(const YqGePoint3d& got, double x, double y) {
  EXPECT_NEAR(got.x, x, 1e-9) << got.x << ", " << got.y;
  EXPECT_NEAR(got.y, y, 1e-9) << got.x << ", " << got.y;
}

// The headless text metrics: a Chinese character is as wide as the text is
// high, a Latin one 0.6 of it; a mark stands on the upper left corner of
// the matched characters.
TEST_F(MarkBinding, MarksStandOnTheMatchedCharacters) {
  struct Case {
    const char16_t* text;
    int32_t kind;
    double x, y;
  } cases[] = {
      {u"会议室 A101", kTextKindText, 10, 12.5},     // a single-line text, 2.5 high
      {u"客厅\r\n会议室", kTextKindMText, 50, 15},  // second line: 20 - 3 - 5/3 * 3, 3 high
      {u"会议室", kTextKindText, 100, 2},           // in the block, referenced at (100, 0)
      {u"会议室 B", kTextKindAttribute, 100, -3},   // the reference's attribute
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(yq::toUtf8(c.text)));
    const YqDbObjectId id = mark(hit(c.text, c.kind));
    expectAt(anchorOf(id), c.x, c.y);
    YqDbObjectPointer<YqDbFindMark> m(id, YqDb::kForRead);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->matchLength(), 3);
    EXPECT_EQ(m->labelStyle(), db->textstyle());
    EXPECT_EQ(m->isAttribute(), c.kind == kTextKindAttribute);
  }
}

// A text turned on its side: the mark stands at the upper end of the
// matched characters, above them, not on them.
TEST_F(MarkBinding, AMarkOnATurnedTextStandsAboveItsCharacters) {
  const std::vector<TextHit> turned = replacetest::hitsOf(*db, u"M2", kFlags);
  ASSERT_EQ(turned.size(), 1u);
  const YqDbObjectId id = FindMarkPlacer(u"M2", kFlags).place(turned.front(), MarkLook{u"1", true, true});
  ASSERT_TRUE(id.isValid());
  // Two Latin characters 0.6 of 2.5 wide each, laid upwards from (300, 0);
  // the text's top (2.5 high) lies to the left, towards -x.
  expectAt(anchorOf(id), 297.5, 3.0);
}

// The label: the drawing's current text style, twice the pin's radius high,
// beside the anchor; none once the style is null, and none hidden.
TEST_F(MarkBinding, TheLabelIsDrawnInTheDrawingsStyleBesideThePin) {
  const YqDbObjectId id = mark(hit(u"会议室 A101", kTextKindText));
  auto texts = [&](double pixelsPerUnit) {
    YqGiRecorder rec;
    rec.setViewport(YqGiViewport({10, 12.5}, pixelsPerUnit, 800, 600));
    rec.drawEntity(id);
    std::vector<YqGiPrimitive> out;
    for (const YqGiPrimitive& p : rec.primitives())
      if (p.kind == YqGiPrimitive::kText) out.push_back(p);
    return out;
  };
  for (double ppu : {2.0, 20.0}) {
    const std::vector<YqGiPrimitive> labels = texts(ppu);
    ASSERT_EQ(labels.size(), 1u);
    const double r = 15.0 / ppu;
    EXPECT_EQ(labels[0].text, u"1");
    EXPECT_NEAR(labels[0].size, 2 * r, 1e-9);
    EXPECT_NEAR(labels[0].points[0].x, 10 + r, 1e-9);
    EXPECT_NEAR(labels[0].points[0].y, 12.5, 1e-9);
  }
  {
    YqDbObjectPointer<YqDbFindMark> m(id, YqDb::kForWrite);
    ASSERT_TRUE(m);
    m->setLabelStyle(YqDbObjectId());
  }
  EXPECT_TRUE(texts(2.0).empty());
}

TEST_F(MarkBinding, ASecondBindOrOneToNothingIsRefused) {
  const TextHit& h = hit(u"会议室 A101", kTextKindText);
  const YqDbObjectId id = mark(h);
  YqDbObjectPointer<YqDbFindMark> m(id, YqDb::kForWrite);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->bindObject(h.m_id, YqDbObjectId(), false), Yqx::eAlreadyBound);
  auto* loose = new YqDbFindMark;
  YqDbObjectId looseId;
  YqDbObjectPointer<YqDbBlockTableRecord> space(db->modelSpaceId(), YqDb::kForWrite);
  ASSERT_EQ(space->appendYqDbEntity(looseId, loose), Yqx::eOk);
  EXPECT_EQ(loose->bindObject(YqDbObjectId(), YqDbObjectId(), false), Yqx::eAlreadyBound);
  EXPECT_FALSE(MarkBindings::instance().isBound(looseId));
  loose->close();
}

TEST_F(MarkBinding, ErasingTheTextErasesItsMarkAndUndoBringsItBackFollowing) {
  const TextHit& h = hit(u"会议室 A101", kTextKindText);
  const YqDbObjectId id = mark(h);
  erase(h.m_id);
  EXPECT_TRUE(erased(id));
  // Still following: undo keeps no record of a mark, its text brings it back.
  EXPECT_TRUE(MarkBindings::instance().isBound(id));
  ASSERT_EQ(db->undo(), Yqx::eOk);
  EXPECT_FALSE(erased(h.m_id));
  EXPECT_FALSE(erased(id));
  EXPECT_TRUE(MarkBindings::instance().isBound(id));
  ASSERT_EQ(db->redo(), Yqx::eOk);
  EXPECT_TRUE(erased(h.m_id));
  EXPECT_TRUE(erased(id));
  ASSERT_EQ(db->undo(), Yqx::eOk);
  EXPECT_FALSE(erased(id));
  move(h.m_id, 5, -2);  // the reactor is back: the mark follows
  expectAt(anchorOf(id), 15, 10.5);
}

TEST_F(MarkBinding, AMarkClearedWhileErasedWithItsTextStaysGoneWhenTheTextComesBack) {
  const TextHit& h = hit(u"会议室 A101", kTextKindText);
  MarkList& list = CommandMarks::instance().of(CommandMarks::kFoundTexts, doc);
  const YqDbObjectId id = mark(h);
  list.add(id);
  erase(h.m_id);
  ASSERT_TRUE(erased(id));
  EXPECT_EQ(CommandMarks::instance().clear(CommandMarks::kFoundTexts, doc), 0u);  // erased already
  EXPECT_FALSE(MarkBindings::instance().isBound(id));
  ASSERT_EQ(db->undo(), Yqx::eOk);
  EXPECT_FALSE(erased(h.m_id));
  EXPECT_TRUE(erased(id));
}

// Marks live only in memory: placing, showing, hiding and clearing them is
// no undo step and no change of the drawing, and a locked layer is neither
// unlocked nor in the way. One undo after an edit and a toggle takes the
// edit back.
TEST_F(MarkBinding, MarksAreNoUndoStepNoChangeAndLeaveLockedLayersLocked) {
  const TextHit& locked = hit(u"锁定会议室", kTextKindText);
  const TextHit& room = hit(u"会议室 A101", kTextKindText);
  ASSERT_FALSE(db->isModified());
  ASSERT_EQ(db->undoStepCount(), 0);
  const int steps = 0;
  MarkList& list = CommandMarks::instance().of(CommandMarks::kFoundTexts, doc);
  list.add(mark(locked));
  list.add(mark(room));
  const std::vector<YqDbObjectId> ids = list.ids();
  YqDbObjectId layer;
  {
    YqDbObjectPointer<YqDbText> text(locked.m_id, YqDb::kForRead);
    layer = text->layerId();
  }
  const auto layerLocked = [&] {
    YqDbObjectPointer<YqDbLayerTableRecord> l(layer, YqDb::kForRead);
    return l && l->isLocked();
  };
  const auto shown = [&](YqDbObjectId id) {
    YqDbObjectPointer<YqDbFindMark> m(id, YqDb::kForRead);
    return m && m->showPin() && m->showLabel();
  };
  EXPECT_EQ(db->undoStepCount(), steps);
  move(room.m_id, 5, 0);  // an edit, then the marks toggled
  ASSERT_EQ(db->undoStepCount(), steps + 1);
  ASSERT_TRUE(db->isModified());
  list.setShowPin(false);
  list.setShowLabel(false);
  for (YqDbObjectId id : ids) EXPECT_FALSE(shown(id));
  list.setShowPin(true);
  list.setShowLabel(true);
  for (YqDbObjectId id : ids) EXPECT_TRUE(shown(id));
  EXPECT_TRUE(layerLocked());
  EXPECT_EQ(db->undoStepCount(), steps + 1);
  ASSERT_EQ(db->undo(), Yqx::eOk);
  expectAt(anchorOf(ids[1]), 10, 12.5);  // the text back, its mark with it
  EXPECT_FALSE(db->isModified());
  EXPECT_TRUE(layerLocked());
  EXPECT_EQ(list.eraseAll(), 2u);
  EXPECT_EQ(db->undoStepCount(), steps);
  EXPECT_FALSE(db->isModified());
  EXPECT_EQ(db->undo(), Yqx::eNothingToUndo);
}

TEST_F(MarkBinding, MovingTheReferenceMovesTheMarksOfItsTextAndAttribute) {
  const TextHit& inBlock = hit(u"会议室", kTextKindText);
  const TextHit& attribute = hit(u"会议室 B", kTextKindAttribute);
  const YqDbObjectId a = mark(inBlock), b = mark(attribute);
  move(inBlock.m_idOutermostBlk, 10, 5);
  expectAt(anchorOf(a), 110, 7);
  expectAt(anchorOf(b), 110, 2);
  // Undo puts the marks back where they stood.
  ASSERT_EQ(db->undo(), Yqx::eOk);
  expectAt(anchorOf(a), 100, 2);
  expectAt(anchorOf(b), 100, -3);
}

TEST_F(MarkBinding, MarksFollowOnlyWhileTheDrawingViewIsActive) {
  const TextHit& h = hit(u"会议室 A101", kTextKindText);
  const YqDbObjectId id = mark(h);
  CPtSystem::instance()->setViewActive(false);
  move(h.m_id, 5, 0);
  expectAt(anchorOf(id), 10, 12.5);
  CPtSystem::instance()->setViewActive(true);
  move(h.m_id, 5, 0);
  expectAt(anchorOf(id), 20, 12.5);
}

// A text edited after its match (a Replace All of what follows it) leaves
// its mark where it stands, unwritten: the view does not paint it again and
// undo keeps no copy of it; a move of the text moves it.
TEST_F(MarkBinding, AMarkWhosePlaceStaysIsNotWrittenAgain) {
  struct Writes : YqDbDatabaseReactor {
    YqDbObjectId mark;
    int count = 0;
    void objectModified(const YqDbDatabase*, const YqDbObject* obj) override { count += obj->objectId() == mark; }
  } writes;
  const TextHit& h = hit(u"会议室 A101", kTextKindText);
  writes.mark = mark(h);
  db->addReactor(&writes);
  auto retext = [&](YqStringView text) {
    YqDbObjectPointer<YqDbText> t(h.m_id, YqDb::kForWrite);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->setTextString(text), Yqx::eOk);
  };
  retext(u"会议室 B202");
  EXPECT_EQ(writes.count, 0);
  expectAt(anchorOf(writes.mark), 10, 12.5);
  move(h.m_id, 5, 0);
  EXPECT_GT(writes.count, 0);
  expectAt(anchorOf(writes.mark), 15, 12.5);
  db->removeReactor(&writes);
}

TEST_F(MarkBinding, AStatisticsMarkStandsOnTheUpperLeftCornerOfItsShape) {
  YqDbObjectId circle;
  YqDbObjectPointer<YqDbBlockTableRecord> space(db->modelSpaceId(), YqDb::kForRead);
  for (YqDbObjectId id : space->entityIds())
    if (YqDbObjectPointer<YqDbCircle> c(id, YqDb::kForRead); c && c->center().x == 200) circle = id;
  space->close();
  ASSERT_TRUE(circle.isValid());
  FindEntHit occurrence;
  occurrence.m_setEntities = {circle};
  occurrence.m_ptMin = {195, -5, 0};
  occurrence.m_ptMax = {205, 5, 0};
  const YqDbObjectId id =
      placeStatisticsMark(occurrence.firstEntity(), occurrence.upperLeft(), MarkLook{u"1", true, true});
  ASSERT_TRUE(id.isValid());
  expectAt(anchorOf(id), 195, 5);
  move(circle, 30, 10);
  expectAt(anchorOf(id), 225, 15);
  erase(circle);
  EXPECT_TRUE(erased(id));
}

TEST_F(MarkBinding, MarksSelectedWithOtherObjectsLeaveOnlyTheOthersSelected) {
  const TextHit& h = hit(u"会议室 A101", kTextKindText);
  const YqDbObjectId findMark = mark(h);
  FindEntHit occurrence;
  occurrence.m_setEntities = {h.m_id};
  const YqDbObjectId figureMark =
      placeStatisticsMark(occurrence.firstEntity(), occurrence.upperLeft(), MarkLook{u"1", true, true});
  ASSERT_TRUE(figureMark.isValid());
  yqds_name set;
  ASSERT_EQ(yqedSSFromIds({findMark, h.m_id, figureMark}, set), RTNORM);
  ASSERT_EQ(yqedSSSetFirst(set, nullptr), RTNORM);
  yqedSSFree(set);
  EXPECT_EQ(doc->pickfirst(), std::vector<YqDbObjectId>{h.m_id});
}

TEST_F(MarkBinding, ClearingErasesMarksAlsoOnALockedLayerWhichStaysLocked) {
  const TextHit& locked = hit(u"锁定会议室", kTextKindText);
  MarkList& list = CommandMarks::instance().of(CommandMarks::kFoundTexts, doc);
  list.add(mark(locked));
  list.add(mark(hit(u"会议室 A101", kTextKindText)));
  const std::vector<YqDbObjectId> ids = list.ids();
  YqDbObjectId layer;
  {
    YqDbObjectPointer<YqDbMark> m(ids[0], YqDb::kForRead);
    ASSERT_TRUE(m);
    layer = m->layerId();
    YqDbObjectPointer<YqDbLayerTableRecord> l(layer, YqDb::kForRead);
    ASSERT_TRUE(l && l->isLocked());  // the mark took the text's locked layer
  }
  EXPECT_EQ(CommandMarks::instance().clear(CommandMarks::kFoundTexts, doc), 2u);
  for (YqDbObjectId id : ids) EXPECT_TRUE(erased(id));
  YqDbObjectPointer<YqDbLayerTableRecord> l(layer, YqDb::kForRead);
  EXPECT_TRUE(l->isLocked());
  EXPECT_TRUE(list.empty());
}

}  // namespace
