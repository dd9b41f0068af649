// The view shows what changes in its drawing whoever changes it, read from
// a DXF file by our reader: an edit made outside any command (as a palette's
// button makes one, no line typed) is painted once the event loop turns;
// many edits at once are painted in one pass; a pan before that loses none;
// undo shows at the prompt after it; the editor's highlights show and go as
// they change. Every picture is compared with a full redraw.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <functional>

#include "UiTestSupport.h"
#include "WindowTestSupport.h"
#include "DxfError.h"
#include "DxfReader.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbText.h"
#include "YqEdDisplay.h"
#include "YqEdHostCommands.h"
#include "YqEdInput.h"
#include "YqUiCommandLine.h"
#include "YqUiDrawingView.h"
#include "YqUiScene.h"

namespace {

using uitest::difference;
using uitest::PixelSquare;

const QColor kMagenta(255, 0, 255);
constexpr const char* kSame = "0 pixels differ";

std::string planPath() { return yqtest::fixturePath("view_edits.dxf").string(); }

// The texts of model space whose string starts with prefix, in drawing order.
std::vector<YqDbObjectId> textsStarting(YqDbDatabase* db, std::u16string_view prefix) {
  std::vector<YqDbObjectId> out;
  YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForRead);
  for (YqDbObjectId id : ms->entityIdsInDrawOrder()) {
    YqDbObjectPointer<YqDbText> t(id, YqDb::kForRead);
    if (t && t->textStringConst().starts_with(prefix)) out.push_back(id);
  }
  return out;
}

YqGePoint3d positionOf(YqDbObjectId text) {
  YqDbObjectPointer<YqDbText> t(text, YqDb::kForRead);
  return t ? t->position() : YqGePoint3d();
}

// As a Replace All writes a hit: opened for write, the text set, closed.
void setText(YqDbObjectId id, YqStringView text) {
  YqDbObjectPointer<YqDbText> t(id, YqDb::kForWrite);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->setTextString(text), Yqx::eOk);
}

// A magenta square of the view's (a search's mark) appended to model space at at.
YqDbObjectId appendMark(YqDbDatabase* db, const YqGePoint3d& at) {
  auto* mark = new PixelSquare(at);
  mark->setColorIndex(6);
  YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForWrite);
  YqDbObjectId id;
  EXPECT_EQ(ms->appendYqDbEntity(id, mark), Yqx::eOk);
  mark->close();  // appended open for write
  return id;
}

void erase(YqDbObjectId id) {
  YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForWrite);
  ASSERT_TRUE(e);
  ASSERT_EQ(e->erase(), Yqx::eOk);
}

void turnEventLoop() { QCoreApplication::processEvents(); }

// The paint events a widget gets.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
  // Turns the event loop until a paint event came after the count was
  // `before` (the window system paints at its next frame); at most two
  // seconds.
  bool paintedSince(int before) {
    QElapsedTimer waited;
    waited.start();
    while (paints <= before && waited.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return paints > before;
  }
};

// The window on the plan, its texts measured as the window's process
// measures them.
struct PlanWindow {
  uitest::QtMetrics metrics;
  uitest::DrawingWindow w{planPath()};
};

// Outside any command (no line typed, the command loop not running), each
// edit shows in the window's view once the event loop turns, as a full
// redraw paints it.
TEST(ViewEdits, AnEditOutsideACommandShowsOnceTheEventLoopTurns) {
  PlanWindow plan;
  uitest::DrawingWindow& w = plan.w;
  ASSERT_TRUE(w.doc);
  YqDbDatabase* db = w.doc->database();
  YqUiDrawingView* view = w.window.view();
  PaintCounter counter;
  view->installEventFilter(&counter);
  view->image();
  turnEventLoop();
  const std::vector<YqDbObjectId> c2 = textsStarting(db, u"C2");
  ASSERT_EQ(c2.size(), 2u);
  std::vector<YqDbObjectId> marks;
  auto magenta = [&] { return uitest::countColour(view->image(), view->image().rect(), kMagenta, 0); };
  struct Step {
    const char* what;
    std::function<void()> edit;
    std::function<void()> check;
  };
  const Step steps[] = {
      {"the texts C2 replaced by C5",
       [&] {
         for (YqDbObjectId id : c2) setText(id, u"C5");
       },
       [&] { EXPECT_EQ(textsStarting(db, u"C5").size(), 2u); }},
      {"a mark appended on each",
       [&] {
         for (YqDbObjectId id : c2) marks.push_back(appendMark(db, positionOf(id)));
       },
       [&] { EXPECT_GE(magenta(), 2 * PixelSquare::kSide * PixelSquare::kSide); }},
      {"a mark's colour changed",
       [&] {
         YqDbObjectPointer<YqDbEntity> e(marks[0], YqDb::kForWrite);
         ASSERT_TRUE(e);
         e->setColorIndex(1);
       },
       [&] {
         EXPECT_GE(magenta(), PixelSquare::kSide * PixelSquare::kSide);
         EXPECT_LT(magenta(), 2 * PixelSquare::kSide * PixelSquare::kSide);
       }},
      {"the marks erased",
       [&] {
         for (YqDbObjectId id : marks) erase(id);
       },
       [&] { EXPECT_EQ(magenta(), 0); }},
      {"a text erased", [&] { erase(c2[1]); }, [] {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const QImage before = view->image().copy();
    const int paints = counter.paints;
    s.edit();
    turnEventLoop();
    const QImage after = view->image().copy();
    EXPECT_NE(difference(after, before), kSame);
    EXPECT_EQ(difference(after, uitest::freshPicture(*view, db)), kSame);
    s.check();
    EXPECT_TRUE(counter.paintedSince(paints));  // on the screen too
  }
  view->removeEventFilter(&counter);
}

// A text highlighted by the editor (as a search shows a hit) is painted over
// the drawing once the event loop turns, and goes the same way.
TEST(ViewEdits, AHighlightShowsAndGoesOnceTheEventLoopTurns) {
  PlanWindow plan;
  uitest::DrawingWindow& w = plan.w;
  ASSERT_TRUE(w.doc);
  YqUiDrawingView* view = w.window.view();
  PaintCounter counter;
  view->installEventFilter(&counter);
  turnEventLoop();
  counter.paintedSince(-1);  // the window shown
  const QImage plain = view->grab().toImage();
  const std::vector<YqDbObjectId> c2 = textsStarting(w.doc->database(), u"C2");
  ASSERT_FALSE(c2.empty());
  yqds_name name = {0, 0};
  ASSERT_EQ(yqdbGetGdsName(name, c2[0]), Yqx::eOk);
  for (int mode : {3, 4}) {
    SCOPED_TRACE(mode == 3 ? "highlighted" : "unhighlighted");
    const int paints = counter.paints;
    ASSERT_EQ(yqedRedraw(name, mode), RTNORM);
    EXPECT_TRUE(counter.paintedSince(paints));
    const std::string diff = difference(view->grab().toImage(), plain);
    if (mode == 3)
      EXPECT_NE(diff, kSame);
    else
      EXPECT_EQ(diff, kSame);
  }
  view->removeEventFilter(&counter);
}

// The view alone on the plan, 2 pixels a unit, with a mark on each of the
// 40 small texts.
struct MarkedPlan : uitest::QtFirst {
  uitest::QtMetrics metrics;
  std::unique_ptr<YqDbDatabase> db;
  YqUiDrawingView view;
  std::vector<YqDbObjectId> texts, marks;

  MarkedPlan() {
    yqdxf::DxfError err;
    db = yqdxf::readDxfFile(planPath(), &err);
    if (!db) return;
    view.resize(800, 600);
    view.setDatabase(db.get());
    view.zoomWindow({0, 0}, {400, 300});
    view.image();
    texts = textsStarting(db.get(), u"N");
    for (YqDbObjectId id : texts) marks.push_back(appendMark(db.get(), positionOf(id)));
    turnEventLoop();
  }
  QImage fresh() { return uitest::freshPicture(view, db.get()); }
  size_t entities() const {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForRead);
    return ms->entityIds().size();
  }
};

// Each batch of edits (a Replace All, marks following their texts, a search
// cleared) is painted in one repaint that draws every entity and every mark
// at most once, and the picture is the full redraw's. Texts replaced leave
// the marks over them unpainted.
TEST(ViewEdits, ManyChangedBoxesArePaintedInOnePass) {
  MarkedPlan p;
  ASSERT_TRUE(p.db);
  ASSERT_EQ(p.texts.size(), 40u);
  EXPECT_EQ(difference(p.view.image(), p.fresh()), kSame);
  struct Batch {
    const char* what;
    std::function<void()> edit;
    bool marksDrawn;
  };
  const Batch batches[] = {
      {"every small text replaced",
       [&] {
         for (size_t i = 0; i < p.texts.size(); ++i)
           setText(p.texts[i], u"M" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)));
       },
       false},
      {"every mark moved",
       [&] {
         for (YqDbObjectId id : p.marks) {
           YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForWrite);
           ASSERT_TRUE(e);
           e->transformBy(YqGeMatrix3d::translation(YqGeVector3d(3, -2, 0)));
         }
       },
       true},
      {"every mark and text erased",
       [&] {
         for (YqDbObjectId id : p.marks) erase(id);
         for (YqDbObjectId id : p.texts) erase(id);
       },
       false},
  };
  for (const Batch& b : batches) {
    SCOPED_TRACE(b.what);
    const QImage before = p.view.image().copy();
    const size_t repaints = p.view.repaints();
    b.edit();
    turnEventLoop();
    EXPECT_EQ(p.view.repaints(), repaints + 1);
    const YqUiPaintStats& s = p.view.lastRepaint();
    if (b.marksDrawn)
      EXPECT_EQ(s.viewDrawn, p.marks.size());
    else
      EXPECT_EQ(s.viewDrawn, 0u);
    EXPECT_LE(s.drawn + s.plain + s.dots, p.entities());
    EXPECT_NE(difference(p.view.image(), before), kSame);
    EXPECT_EQ(difference(p.view.image(), p.fresh()), kSame);
  }
}

// A pan paints the strips it uncovers before the edits are painted; the
// edits are still painted after it.
TEST(ViewEdits, APanBeforeTheEventLoopTurnsLosesNoEdit) {
  MarkedPlan p;
  ASSERT_TRUE(p.db);
  const QImage before = p.view.image().copy();
  for (YqDbObjectId id : p.texts) setText(id, u"WWWW");
  erase(p.marks[5]);
  p.view.panBy(40, 0);
  p.view.panBy(0, -25);
  turnEventLoop();
  EXPECT_EQ(difference(p.view.image(), p.fresh()), kSame);
}

// A command changing the drawing, then U: each shows at the prompt after
// it; a redo outside any command once the event loop turns.
YqDbDatabase* curDatabase() { return yqDocManagerPtr()->curDocument()->database(); }
void cmdTestRetext() {
  for (YqDbObjectId id : textsStarting(curDatabase(), u"C2")) setText(id, u"C5");
}

TEST(ViewEdits, UndoShowsAtThePromptAfterIt) {
  yqedRegisterHostCommands();
  uitest::testCommand(u"TESTRETEXT", cmdTestRetext, 0);
  PlanWindow plan;
  uitest::DrawingWindow& w = plan.w;
  ASSERT_TRUE(w.doc);
  YqUiDrawingView* view = w.window.view();
  YqUiCommandLine* line = w.window.commandLine();
  YqDbDatabase* db = w.doc->database();
  const QImage original = view->image().copy();
  QImage replaced;
  w.run({
      [&] { line->enter(QStringLiteral("TESTRETEXT")); },
      [&] {
        replaced = view->image().copy();
        EXPECT_NE(difference(replaced, original), kSame);
        EXPECT_EQ(difference(replaced, uitest::freshPicture(*view, db)), kSame);
        line->enter(QStringLiteral("U"));
      },
      [&] {
        EXPECT_EQ(textsStarting(db, u"C2").size(), 2u) << line->transcript().toStdString();
        EXPECT_EQ(difference(view->image(), original), kSame);
        ASSERT_EQ(db->redo(), Yqx::eOk);
        turnEventLoop();
        EXPECT_EQ(difference(view->image(), replaced), kSame);
      },
  });
}

}  // namespace
