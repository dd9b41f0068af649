// The host's window off screen: commands typed at its command line (and
// over the drawing) run through the command loop and print on its
// transcript; the last prompt is shown; closing the window ends the loop;
// the window's picture shows the drawing.
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDockWidget>
#include <QProgressBar>
#include <QLabel>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <thread>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QLineEdit>
#include <QStatusBar>
#include <QLabel>
#include <QTimer>

#include "DxfError.h"
#include "CYqRxPaletteSet.h"
#include "DxfReader.h"
#include "KitTestPanels.h"
#include "KitTestSupport.h"
#include "YqUiKitHost.h"
#include "UiTestSupport.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqEdCommandLineHost.h"
#include "YqEdCommandStack.h"
#include "YqEdDisplay.h"
#include "YqEdDragShape.h"
#include "YqEdObjectSnap.h"
#include "CYqEdPLineJig.h"
#include "YqDbPolyline.h"
#include "YqEdJig.h"
#include "YqDbLine.h"
#include "YqDbEntity.h"
#include "YqEdInput.h"
#include "YqEdMainThread.h"
#include "YqEdSelection.h"
#include "YqEdSysVar.h"
#include "YqEdHostCommands.h"
#include "YqDbLayoutManager.h"
#include "YqEditor.h"
#include "YqEditorReactor.h"
#include "YqGiGeometry.h"
#include "YqGiSubEntityTraits.h"
#include "YqGiWorldDraw.h"
#include "YqHostText.h"
#include "YqTestPaths.h"
#include "YqUiCommandLine.h"
#include "YqUiDrawingView.h"
#include "YqUiMainWindow.h"
#include "YqUiScene.h"

namespace {

QString promptOf(YqHostText id) {
  const YqStringView p = yqHostText(id);
  return QString::fromUtf16(p.data(), static_cast<qsizetype>(p.size()));
}
QString promptText() { return promptOf(YqHostText::kCommandPrompt); }

struct QtFirst {
  QtFirst() { uitest::ensureApp(); }
};

struct Window : QtFirst {
  std::unique_ptr<YqDbDatabase> db;
  YqUiMainWindow window;

  Window() {
    yqdxf::DxfError err;
    db = yqdxf::readDxfFile((yqtest::sourcePath("examples") / "floorplan.dxf").string(), &err);
    window.showDrawing(db.get(), QStringLiteral("floorplan.dxf"));
    window.resize(900, 700);
    window.show();
    YqUiCommandLine* line = window.commandLine();
    YqEdCommandLineHost::setOutput([line](const std::string& s) { line->append(s); });
    YqEdCommandLineHost::setInputSource(line);
  }
  ~Window() {
    YqEdCommandLineHost::setInputSource(nullptr);
    YqEdCommandLineHost::setOutput(nullptr);
  }
  // Runs the command loop while steps are done one by one from the window's
  // events, then closes the window (which ends the loop). A step waits until
  // the command line waits for input, so what the step before it typed has
  // been taken however slow the machine is (a fixed time is not enough under
  // the sanitizers); after a second it runs regardless.
  void run(std::vector<std::function<void()>> steps) {
    // Closed as --grab closes it: the question about changes a step may
    // have made is YqUiCloseQuestionTest's.
    steps.push_back([this] { window.closeWithoutAsking(); });
    m_steps = std::move(steps);
    m_next = 0;
    scheduleStep(0);
    YqEdCommandLineHost::runUntilIdle();
  }

 private:
  std::vector<std::function<void()>> m_steps;
  size_t m_next = 0;

  void scheduleStep(int waited) {
    QTimer::singleShot(20, [this, waited] {
      if (!window.commandLine()->waiting() && waited < 50) return scheduleStep(waited + 1);
      const size_t i = m_next++;
      if (i + 1 < m_steps.size()) scheduleStep(0);
      m_steps[i]();
    });
  }

 public:
};

// A mouse event at pixel at of w, sent as the window system would: a press
// or a double click holds the button, a release and a move do not.
void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  const bool held = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                held ? Qt::MouseButtons(button) : Qt::MouseButtons(Qt::NoButton), Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void typeKeys(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w, &enter);
}

TEST(YqUiMainWindow, CommandsTypedRunAndPrintOnTheTranscript) {
  yqedRegisterHostCommands();
  Window w;
  YqUiCommandLine* line = w.window.commandLine();
  w.run({
      [&] { line->enter(QStringLiteral("NOSUCHCOMMAND")); },
      // Typed over the drawing: goes to the command line.
      [&] { typeKeys(w.window.view(), QStringLiteral("NOTEITHER")); },
      // Waiting at the command prompt, which is the one shown.
      [&] { EXPECT_EQ(line->prompt(), promptText()); },
  });
  const QString t = line->transcript();
  EXPECT_TRUE(t.contains(QString::fromStdU16String(
      yqHostFormat(YqHostText::kUnknownCommand, {u"NOSUCHCOMMAND"}))))
      << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("NOTEITHER"))) << t.toStdString();
  EXPECT_TRUE(line->closed());
}

TEST(YqUiMainWindow, UpAndDownRecallTheLinesTypedBefore) {
  Window w;
  YqUiCommandLine* line = w.window.commandLine();
  QLineEdit* input = line->input();
  auto key = [&](int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(input, &e);
  };
  w.run({
      [&] { line->enter(QStringLiteral("FIRST")); },
      [&] { line->enter(QStringLiteral("SECOND")); },
      [&] {
        key(Qt::Key_Up);
        EXPECT_EQ(input->text(), QStringLiteral("SECOND"));
        key(Qt::Key_Up);
        EXPECT_EQ(input->text(), QStringLiteral("FIRST"));
        key(Qt::Key_Down);
        EXPECT_EQ(input->text(), QStringLiteral("SECOND"));
        key(Qt::Key_Down);
        EXPECT_EQ(input->text(), QString());
      },
  });
}

TEST(YqUiMainWindow, TheWindowsPictureShowsTheDrawingAndTheLastPrompt) {
  Window w;
  QImage shot;
  w.run({[&] {
    shot = w.window.grab().toImage();
    EXPECT_EQ(w.window.commandLine()->prompt(), promptText());
  }});
  ASSERT_FALSE(shot.isNull());
  // The drawing's ink is inside the view's part of the window.
  const QRect viewArea(w.window.view()->mapTo(&w.window, QPoint(0, 0)), w.window.view()->size());
  const QColor bg = w.window.view()->scene()->background();
  EXPECT_GT(uitest::countInk(shot, viewArea, bg), 2000);
}

}  // namespace

namespace {

QAction* menuAction(QMainWindow& w, YqHostText menu, YqHostText item) {
  for (QAction* top : w.menuBar()->actions()) {
    if (top->text() != promptOf(menu) || !top->menu()) continue;
    for (QAction* a : top->menu()->actions())
      if (a->text() == promptOf(item)) return a;
  }
  return nullptr;
}

TEST(YqUiMainWindow, LayoutsAreTabsUnderTheViewAndMenusRunCommands) {
  yqedRegisterHostCommands();
  Window w;
  QTabBar* tabs = w.window.layoutTabs();
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), promptOf(YqHostText::kModelTab));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("布局1"));
  const YqDbObjectId model = w.window.view()->space();
  tabs->setCurrentIndex(1);
  EXPECT_NE(w.window.view()->space(), model);
  tabs->setCurrentIndex(0);
  EXPECT_EQ(w.window.view()->space(), model);

  QAction* zoom = menuAction(w.window, YqHostText::kMenuView, YqHostText::kMenuZoomExtents);
  QAction* close = menuAction(w.window, YqHostText::kMenuFile, YqHostText::kMenuClose);
  ASSERT_TRUE(zoom && close);
  const double extents = w.window.view()->viewport().pixelsPerUnit();
  w.window.view()->zoomAt(QPointF(10, 10), 4.0);
  zoom->trigger();
  EXPECT_NEAR(w.window.view()->viewport().pixelsPerUnit(), extents, 1e-9);
  // The menu's command runs at the command line as if typed; so does a
  // recent file.
  w.window.setRecentFiles({QStringLiteral("/nowhere/recent.dxf")});
  QAction* recent = nullptr;
  for (QAction* top : w.window.menuBar()->actions())
    if (top->menu())
      for (QAction* a : top->menu()->actions())
        if (a->menu() && a->text() == promptOf(YqHostText::kMenuRecent)) recent = a->menu()->actions().value(0);
  ASSERT_TRUE(recent);
  EXPECT_EQ(recent->text(), QStringLiteral("/nowhere/recent.dxf"));
  w.run({[&] { close->trigger(); }, [&] { recent->trigger(); }});
  EXPECT_TRUE(w.window.commandLine()->transcript().contains(QStringLiteral("/nowhere/recent.dxf")));
  EXPECT_TRUE(w.window.commandLine()->transcript().contains(promptText() + QStringLiteral("CLOSE")))
      << w.window.commandLine()->transcript().toStdString();
}

}  // namespace

namespace {

TEST(YqUiMainWindow, TheCommandPromptCompletesCommandNamesAndDroppedDrawingsOpen) {
  yqedRegisterHostCommands();
  Window w;
  YqUiCommandLine* line = w.window.commandLine();
  QStringList offered;
  bool offeredAtAnswer = true;
  w.run({
      [&] {
        QCompleter* c = line->completer();
        ASSERT_TRUE(c);
        c->setCompletionPrefix(QStringLiteral("draw"));
        offered << c->currentCompletion();
      },
      // OPEN asks for a file: no command names there.
      [&] { line->enter(QStringLiteral("OPEN")); },
      [&] {
        offeredAtAnswer = line->completer() != nullptr;
        line->input()->setText(QString());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(line->input(), &esc);
      },
      // A DXF file dropped on the window is opened through OPEN.
      [&] {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/nowhere/dropped.dxf")),
                      QUrl::fromLocalFile(QStringLiteral("/nowhere/notes.txt"))});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w.window, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w.window, &drop);
      },
  });
  EXPECT_EQ(offered, QStringList{QStringLiteral("DRAWINGS")});
  EXPECT_FALSE(offeredAtAnswer);
  const QString t = line->transcript();
  EXPECT_TRUE(t.contains(QStringLiteral("/nowhere/dropped.dxf"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("notes.txt"))) << t.toStdString();
}

}  // namespace

namespace {

// A drawing opened as the current document.
YqApDocument* openDrawing(const std::string& path) {
  uitest::ensureApp();
  YqApDocManager* docs = yqDocManagerPtr();
  docs->setLoader([](const std::string& path, std::string* why) {
    yqdxf::DxfError err;
    auto db = yqdxf::readDxfFile(path, &err);
    if (!db) *why = err.describe();
    return db;
  });
  std::string error;
  EXPECT_EQ(docs->openDocument(path, &error), Yqx::eOk) << error;
  return docs->curDocument();
}
// The example drawing opened as the current document.
YqApDocument* openExample() { return openDrawing((yqtest::sourcePath("examples") / "floorplan.dxf").string()); }

// The window showing a drawing opened as the current document (the example
// unless named); the drawing closes with it.
struct DrawingWindow : Window {
  YqApDocument* doc;
  explicit DrawingWindow(const std::string& path = (yqtest::sourcePath("examples") / "floorplan.dxf").string())
      : doc(openDrawing(path)) {
    if (doc) window.showDocument(doc);
  }
  ~DrawingWindow() {
    window.showDocument(nullptr);
    yqDocManagerPtr()->closeAll();
  }
};

// A command the tests type, registered once for the whole run.
void testCommand(const char16_t* name, void (*function)()) {
  YqEdCommandStack* stack = YqEdCommandStack::instance();
  if (!stack->lookupGlobalCmd(name))
    stack->addCommand(u"YQ_UI_TEST", name, name, YqEdCommandStack::kNoUndoMarker, function);
}

// The view and the document's view model (what the editor's zoom calls
// change) follow each other; the editor's highlights show over the drawing.
TEST(YqUiMainWindow, TheViewAndTheDocumentsViewModelFollowEachOther) {
  YqApDocManager* docs = yqDocManagerPtr();
  YqApDocument* doc = openExample();
  ASSERT_TRUE(doc);
  {
    YqUiMainWindow window;
    window.resize(900, 700);
    window.show();
    window.showDocument(doc);
    YqUiDrawingView* view = window.view();
    auto centre = [&] {
      YqGePoint3d c;
      view->viewport().toWorld(YqGePoint2d(view->width() / 2.0, view->height() / 2.0), c);
      return c;
    };
    // A zoom call of the editor (as a command showing a found text makes).
    ASSERT_EQ(yqedZoomCenter(YqGePoint3d(1000.0, 2000.0, 0.0), 500.0), RTNORM);
    EXPECT_NEAR(centre().x, 1000.0, 1e-6);
    EXPECT_NEAR(centre().y, 2000.0, 1e-6);
    EXPECT_NEAR(view->height() / view->viewport().pixelsPerUnit(), 500.0, 1e-6);
    // The user zooms: the model follows.
    view->zoomAt(QPointF(100, 100), 2.0);
    EXPECT_NEAR(doc->view().center.x, centre().x, 1e-6);
    EXPECT_NEAR(doc->view().center.y, centre().y, 1e-6);
    EXPECT_NEAR(doc->view().height, 250.0, 1e-6);

    // A highlight of the editor shows over the drawing, and goes.
    window.view()->zoomExtents();
    const QImage plain = window.view()->grab().toImage();
    YqDbObjectId largest;
    double size = 0.0;
    {
      YqDbObjectPointer<YqDbBlockTableRecord> ms(doc->database()->modelSpaceId(), YqDb::kForRead);
      for (YqDbObjectId id : ms->entityIds()) {
        YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForRead);
        YqDbExtents x;
        if (e && e->getGeomExtents(x) == Yqx::eOk && (x.maxPoint() - x.minPoint()).length() > size) {
          size = (x.maxPoint() - x.minPoint()).length();
          largest = id;
        }
      }
    }
    yqds_name name = {0, 0};
    ASSERT_EQ(yqdbGetGdsName(name, largest), Yqx::eOk);
    ASSERT_EQ(yqedRedraw(name, 3), RTNORM);
    const QImage lit = window.view()->grab().toImage();
    int changed = 0;
    for (int y = 0; y < lit.height(); ++y)
      for (int x = 0; x < lit.width(); ++x) changed += lit.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GT(changed, 100);
    ASSERT_EQ(yqedRedraw(name, 4), RTNORM);
    EXPECT_TRUE(window.view()->grab().toImage() == plain);
    window.showDocument(nullptr);
  }
  docs->closeAll();
}

}  // namespace

namespace {

// Answers the test commands below got.
YqGePoint3d g_point;
int g_pointStatus = 0;
int32_t g_selected = -1;
YqDbObjectId g_firstSelected;

void cmdTestPoint() { g_pointStatus = yqedGetPoint(nullptr, u"Point: ", g_point); }
void cmdTestSelect() {
  yqds_name ss = {0, 0};
  g_selected = -1;
  if (yqedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM) {
    yqedSSLength(ss, &g_selected);
    yqds_name first;
    if (yqedSSName(ss, 0, first) == RTNORM) yqdbGetYqDbObjectId(g_firstSelected, first);
    yqedSSFree(ss);
  }
}

// A rectangle in a true colour (a colour word), filled or outlined as its fill type says,
// drawn by no database.
class TransientRectangle : public YqGiDrawable {
 public:
  static constexpr QRgb kRgb = 0x12AB34;
  TransientRectangle(const YqGePoint3d& lo, const YqGePoint3d& hi, YqGiFillType fill)
      : m_lo(lo), m_hi(hi), m_fill(fill) {}
  bool isPersistent() const override { return false; }
  YqDbObjectId id() const override { return {}; }
  YqDbStub* getStub() const override { return nullptr; }

 protected:
  uint32_t subSetAttributes(YqGiDrawableTraits* traits) override {
    traits->setTrueColor(YqCmColor::byColorWord(0xC2000000u | kRgb));
    return kDrawableNone;
  }
  bool subWorldDraw(YqGiWorldDraw* wd) override {
    wd->subEntityTraits().setFillType(m_fill);
    const YqGePoint3d corners[] = {m_lo, {m_hi.x, m_lo.y, 0}, m_hi, {m_lo.x, m_hi.y, 0}};
    wd->geometry().polygon(4, corners);
    return true;
  }

 private:
  YqGePoint3d m_lo, m_hi;
  YqGiFillType m_fill;
};

// Transient drawables are painted over the drawing (the view's overlay),
// half opaque in their colour and fill, stay through a redraw, and go when
// removed.
TEST(YqUiMainWindow, TransientDrawablesArePaintedOverTheDrawingUntilRemoved) {
  DrawingWindow w;
  ASSERT_TRUE(w.doc);
  YqUiDrawingView* view = w.window.view();
  const QImage plain = view->grab().toImage();
  auto world = [&](int x, int y) {
    YqGePoint3d at;
    view->viewport().toWorld(YqGePoint2d(x, y), at);
    return YqGePoint3d(at.x, at.y, 0);
  };
  // 40 x 30 pixels each, side by side in the view.
  const QRect filledPx(200, 200, 40, 30), outlinedPx(300, 200, 40, 30);
  TransientRectangle filled(world(filledPx.left(), filledPx.bottom() + 1),
                            world(filledPx.right() + 1, filledPx.top()), kYqGiFillAlways);
  TransientRectangle outlined(world(outlinedPx.left(), outlinedPx.bottom() + 1),
                              world(outlinedPx.right() + 1, outlinedPx.top()), kYqGiFillNever);
  yqedAddTransient(&filled);
  yqedAddTransient(&outlined);
  // Listed no longer than they live, whatever fails.
  struct Unlist {
    TransientRectangle* a;
    TransientRectangle* b;
    ~Unlist() {
      yqedRemoveTransient(a);
      yqedRemoveTransient(b);
    }
  } unlist{&filled, &outlined};
  // Painted half opaque: each pixel halfway between the colour and what the
  // view showed there.
  const QColor drawn(TransientRectangle::kRgb);
  auto painted = [&](const QImage& shot, const QRect& rect) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) {
        const QColor was = plain.pixelColor(x, y), now = shot.pixelColor(x, y);
        const bool half = std::abs(2 * now.red() - was.red() - drawn.red()) <= 3 &&
                          std::abs(2 * now.green() - was.green() - drawn.green()) <= 3 &&
                          std::abs(2 * now.blue() - was.blue() - drawn.blue()) <= 3;
        n += half && now != was;
      }
    return n;
  };
  auto expectPainted = [&](const char* when) {
    SCOPED_TRACE(when);
    const QImage shot = view->grab().toImage();
    const QRect filledInside = filledPx.adjusted(2, 2, -2, -2), outlinedInside = outlinedPx.adjusted(3, 3, -3, -3);
    EXPECT_EQ(painted(shot, filledInside), filledInside.width() * filledInside.height());
    EXPECT_EQ(painted(shot, outlinedInside), 0);
    EXPECT_GT(painted(shot, outlinedPx.adjusted(-1, -1, 1, 1)), 2 * 40);
  };
  expectPainted("added");
  yqedRedraw(nullptr, 0);
  expectPainted("after a redraw");
  yqedRemoveTransient(&filled);
  yqedRemoveTransient(&outlined);
  EXPECT_TRUE(view->grab().toImage() == plain);
}

// The mouse over the drawing answers prompts: a click a point, a drag at a
// selection prompt a window (to the right) or a crossing (to the left).
TEST(YqUiMainWindow, ClicksAndDragsOverTheDrawingAnswerPointAndSelectionPrompts) {
  testCommand(u"TESTPOINT", cmdTestPoint);
  testCommand(u"TESTSELECT", cmdTestSelect);
  DrawingWindow w;
  YqApDocument* doc = w.doc;
  ASSERT_TRUE(doc);
  YqUiDrawingView* view = w.window.view();
  YqUiCommandLine* line = w.window.commandLine();
  auto press = [&](QEvent::Type type, QPoint at) { sendMouse(view, type, at); };
  auto drag = [&](QPoint from, QPoint to) {
    press(QEvent::MouseButtonPress, from);
    press(QEvent::MouseMove, (from + to) / 2);
    press(QEvent::MouseMove, to);
    press(QEvent::MouseButtonRelease, to);
  };
  const QPoint click(300, 200);
  YqGePoint3d expected;
  int32_t windowed = -1, crossed = -1;
  const QRect all(QPoint(5, 5), QPoint(view->width() - 5, view->height() - 5));
  w.run({
      [&] { line->enter(QStringLiteral("TESTPOINT")); },
      [&] {
        view->viewport().toWorld(YqGePoint2d(click.x(), click.y()), expected);
        press(QEvent::MouseButtonPress, click);
        press(QEvent::MouseButtonRelease, click);
      },
      [&] { line->enter(QStringLiteral("TESTSELECT")); },
      [&] { drag(all.topLeft(), all.bottomRight()); },  // a window round everything
      [&] { line->enter(QString()); },
      [&] {
        windowed = g_selected;
        line->enter(QStringLiteral("TESTSELECT"));
      },
      // A crossing over the middle only: what it touches.
      [&] { drag(QPoint(view->width() / 2 + 20, view->height() / 2 + 20), QPoint(view->width() / 2 - 20, view->height() / 2 - 20)); },
      [&] { line->enter(QString()); },
      [&] { crossed = g_selected; },
  });
  EXPECT_EQ(g_pointStatus, RTNORM);
  EXPECT_NEAR(g_point.x, expected.x, 1e-6 * (1 + std::abs(expected.x)));
  EXPECT_NEAR(g_point.y, expected.y, 1e-6 * (1 + std::abs(expected.y)));
  // Everything the view shows lies inside the window round it.
  size_t inModel = 0;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(doc->database()->modelSpaceId(), YqDb::kForRead);
    ASSERT_TRUE(ms);
    inModel = ms->entityIds().size();
  }
  EXPECT_EQ(static_cast<size_t>(windowed), inModel) << line->transcript().toStdString();
  EXPECT_GT(crossed, 0) << line->transcript().toStdString();
  EXPECT_LT(crossed, windowed);
}

// With end snaps on, a click near a line's end at a point prompt answers the
// end itself, exactly, with the marker shown while the cursor is there; F3
// turns snaps off (said on the command line) and the click answers the
// point under the cursor again.
TEST(YqUiMainWindow, AClickNearALinesEndAtAPointPromptAnswersTheEnd) {
  testCommand(u"TESTPOINT", cmdTestPoint);
  DrawingWindow w(yqtest::fixturePath("snaps.dxf").string());
  YqApDocument* doc = w.doc;
  ASSERT_TRUE(doc);
  YqUiDrawingView* view = w.window.view();
  YqUiCommandLine* line = w.window.commandLine();
  YqResBuf osmode;
  osmode.restype = YqRbShort;
  osmode.value = int64_t{1};  // ends
  ASSERT_EQ(yqedSetVar(u"OSMODE", &osmode), RTNORM);
  auto mouse = [&](QEvent::Type type, QPoint at) { sendMouse(view, type, at); };
  const YqGePoint3d end(0, 0, 0);  // of the line (0,0)-(100,0)
  QPoint near;
  YqGePoint3d snapped, unsnapped, underCursor;
  int changedPixels = 0;
  w.run({
      [&] { line->enter(QStringLiteral("TESTPOINT")); },
      [&] {
        YqGePoint2d px;
        ASSERT_TRUE(view->viewport().toPixel(end, px));
        near = QPoint(int(std::lround(px.x)) + 3, int(std::lround(px.y)) - 2);
        const QImage before = view->grab().toImage();
        mouse(QEvent::MouseMove, near);
        const QImage marked = view->grab().toImage();
        for (int y = 0; y < marked.height(); ++y)
          for (int x = 0; x < marked.width(); ++x) changedPixels += marked.pixel(x, y) != before.pixel(x, y);
        mouse(QEvent::MouseButtonPress, near);
        mouse(QEvent::MouseButtonRelease, near);
      },
      [&] {
        snapped = g_point;
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QApplication::sendEvent(view, &f3);
        line->enter(QStringLiteral("TESTPOINT"));
      },
      [&] {
        view->viewport().toWorld(YqGePoint2d(near.x(), near.y()), underCursor);
        mouse(QEvent::MouseMove, near);
        mouse(QEvent::MouseButtonPress, near);
        mouse(QEvent::MouseButtonRelease, near);
      },
      [&] { unsnapped = g_point; },
  });
  EXPECT_EQ(snapped, end);
  EXPECT_GT(changedPixels, 10);  // the marker
  EXPECT_NE(unsnapped, end);
  EXPECT_NEAR(unsnapped.x, underCursor.x, 1e-6 * (1 + std::abs(underCursor.x)));
  EXPECT_NEAR(unsnapped.y, underCursor.y, 1e-6 * (1 + std::abs(underCursor.y)));
  EXPECT_TRUE(line->transcript().contains(promptOf(YqHostText::kObjectSnapsOff))) << line->transcript().toStdString();
  osmode.value = int64_t{0};
  ASSERT_EQ(yqedSetVar(u"OSMODE", &osmode), RTNORM);
}

// The status bar shows the cursor's point in the current UCS.
TEST(YqUiMainWindow, TheCursorsCoordinatesAreInTheCurrentUcs) {
  YqApDocument* doc = openDrawing(yqtest::fixturePath("snaps.dxf").string());
  ASSERT_TRUE(doc);
  const YqGeUcsFrame turned{{100, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  ASSERT_EQ(doc->database()->setUcs(turned), Yqx::eOk);
  Window w;
  w.window.showDocument(doc);
  YqUiDrawingView* view = w.window.view();
  const QPoint at(200, 150);
  YqGePoint3d world;
  view->viewport().toWorld(YqGePoint2d(at.x(), at.y()), world);
  sendMouse(view, QEvent::MouseMove, at);
  const YqGePoint3d inUcs = turned.toUcs(world);
  const QString want = QStringLiteral("%1, %2").arg(inUcs.x, 0, 'f', 4).arg(inUcs.y, 0, 'f', 4);
  QStringList shown;
  for (QLabel* label : w.window.statusBar()->findChildren<QLabel*>()) shown << label->text();
  EXPECT_TRUE(shown.contains(want)) << want.toStdString() << " / " << shown.join(QStringLiteral(" | ")).toStdString();
  w.window.showDocument(nullptr);
  yqDocManagerPtr()->closeAll();
}

}  // namespace

namespace {

// Open drawings as tabs: choosing one switches the current drawing through
// SWITCHDRAWING at the command line.
TEST(YqUiMainWindow, ChoosingADrawingsTabSwitchesToIt) {
  yqedRegisterHostCommands();
  YqApDocument* first = openExample();
  ASSERT_TRUE(first);
  std::string error;
  ASSERT_EQ(yqDocManagerPtr()->openDocument(yqtest::fixturePath("figures.dxf").string(), &error), Yqx::eOk)
      << error;
  ASSERT_EQ(yqDocManagerPtr()->activateDocument(first), Yqx::eOk);
  YqApDocument* second = yqDocManagerPtr()->documents().back();
  {
    Window w;
    w.window.showDocument(first);
    w.window.setDocumentTabs({QStringLiteral("floorplan.dxf"), QStringLiteral("figures.dxf")}, 0);
    ASSERT_EQ(w.window.documentTabs()->count(), 2);
    w.run({[&] { w.window.documentTabs()->setCurrentIndex(1); }});
    EXPECT_EQ(yqDocManagerPtr()->curDocument(), second) << w.window.commandLine()->transcript().toStdString();
    // Setting the tabs from the documents says nothing at the command line.
    const QString before = w.window.commandLine()->transcript();
    w.window.setDocumentTabs({QStringLiteral("floorplan.dxf"), QStringLiteral("figures.dxf")}, 1);
    EXPECT_EQ(w.window.commandLine()->transcript(), before);
    w.window.showDocument(nullptr);
  }
  yqDocManagerPtr()->closeAll();
}

}  // namespace

namespace {

// Commands as an editor reactor hears them.
class CommandLog : public YqEditorReactor {
 public:
  CommandLog() { YqEditor::instance()->addReactor(this); }
  ~CommandLog() override { YqEditor::instance()->removeReactor(this); }
  void commandWillStart(const YqString& name) override { events.push_back("willStart " + yq::toUtf8(name)); }
  void commandEnded(const YqString& name) override { events.push_back("ended " + yq::toUtf8(name)); }
  void commandFailed(const YqString& name) override { events.push_back("failed " + yq::toUtf8(name)); }
  std::vector<std::string> events;
};

// A document's layout tab is made current through LAYOUT_CONTROL at the
// command line, so editor reactors hear it as a typed one; a layout made
// current at the command line moves the tab and the view.
TEST(YqUiMainWindow, ChoosingALayoutTabRunsLayoutControlAndTheTabsFollowTheCurrentLayout) {
  yqedRegisterHostCommands();
  DrawingWindow w;
  ASSERT_TRUE(w.doc);
  YqDbLayoutManager* layouts = yqdbHostApplicationServices()->layoutManager();
  QTabBar* tabs = w.window.layoutTabs();
  ASSERT_EQ(tabs->count(), 2);
  const YqDbObjectId model = w.window.view()->space();
  CommandLog log;
  YqString afterClick;
  YqDbObjectId spaceAfterClick;
  YqUiCommandLine* line = w.window.commandLine();
  w.run({[&] { tabs->setCurrentIndex(1); },
         [&] {
           afterClick = layouts->getActiveLayoutName();
           spaceAfterClick = w.window.view()->space();
           line->enter(QStringLiteral("LAYOUT_CONTROL"));
         },
         [&] { line->enter(QStringLiteral("model")); }});
  EXPECT_EQ(afterClick, u"布局1");
  EXPECT_NE(spaceAfterClick, model);
  EXPECT_EQ(log.events, (std::vector<std::string>{"willStart LAYOUT_CONTROL", "ended LAYOUT_CONTROL",
                                                  "willStart LAYOUT_CONTROL", "ended LAYOUT_CONTROL"}));
  EXPECT_EQ(layouts->getActiveLayoutName(), u"Model");
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(w.window.view()->space(), model);
  EXPECT_TRUE(line->transcript().contains(QStringLiteral("LAYOUT_CONTROL"))) << line->transcript().toStdString();
}

}  // namespace

namespace {

// Work another thread posts to the main thread runs while the command line
// waits for the user, without any input.
TEST(YqUiMainWindow, WorkPostedFromAnotherThreadRunsWhileAPromptWaits) {
  Window w;
  YqUiCommandLine::runPostedWork(true);
  bool ran = false;
  bool ranBeforeInput = false;
  std::thread worker;
  w.run({
      [&] {
        worker = std::thread([&] { yqedPostToMainThread([&] { ran = true; }); });
      },
      [&] { worker.join(); },  // it has posted; the wake is queued
      [&] {
        // Nothing was typed since: the wait ran it.
        ranBeforeInput = ran;
      },
  });
  YqUiCommandLine::runPostedWork(false);
  EXPECT_TRUE(ranBeforeInput);
}

}  // namespace

namespace {

// A module's palette docks in the window; "~" lines typed at the window's
// command line drive it; Esc over the drawing with no command running tells
// it; the View menu hides it.
TEST(YqUiMainWindow, PalettesDockInTheWindowAndAnswerTypedControlLinesAndEsc) {
  Window w;
  uitest::KitResources res;
  yqui::setFrame(&w.window);
  yqui::installControlLines();
  auto* palette = new uitest::TestPalette(u"{0E6B1C52-0000-4000-8000-00000000000A}", res.handle());
  ASSERT_NE(CYqRxPaletteSetManager::instance()->Append(palette, u"测试面板"), nullptr);
  const YqUiRect left = CYqRxPaletteSetManager::instance()->getLeftSuggestRect();
  palette->DockControlBar(YQ_DOCKBAR_LEFT, &left);
  palette->Show(true);
  auto* dock = qobject_cast<QDockWidget*>(palette->widget()->parentWidget());
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(w.window.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
  YqUiCommandLine* line = w.window.commandLine();
  QMenu* palettes = nullptr;
  for (QMenu* m : w.window.menuBar()->findChildren<QMenu*>())
    if (m->title() == promptOf(YqHostText::kMenuPalettes)) palettes = m;
  ASSERT_NE(palettes, nullptr);
  w.run({
      [&] { typeKeys(line->input(), QStringLiteral("~101")); },
      [&] { typeKeys(line->input(), QStringLiteral("~?103")); },
      [&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w.window.view(), &esc);
      },
      [&] {
        emit palettes->aboutToShow();
        ASSERT_EQ(palettes->actions().size(), 1);
        EXPECT_TRUE(palettes->actions().front()->isChecked());
        palettes->actions().front()->trigger();
      },
  });
  bool clicked = false;
  for (const YqUiNotification& n : palette->panel.notes) clicked |= n.id == 101 && n.code == YqUiNotify::kClicked;
  EXPECT_TRUE(clicked) << line->transcript().toStdString();
  EXPECT_TRUE(line->transcript().contains(QStringLiteral("~103: \n")));
  EXPECT_EQ(palette->hostMessages, std::vector<unsigned>{YQ_PALETTE_ESCAPE});
  EXPECT_FALSE(palette->IsShown());
  CYqRxPaletteSetManager::instance()->Remove(palette);
  yqui::setFrame(nullptr);
}

}  // namespace

namespace {

YqString g_keyword;
int g_keywordStatus = 0;
void cmdTestKeyword() {
  yqedInitGet(0, u"放弃(U) 闭合(C) _Undo Close");
  g_keywordStatus = yqedGetKword(u"选项 [放弃(U)/闭合(C)]: ", g_keyword);
}

// Keywords of a prompt are links in the shown prompt and entries of the
// view's right-click menu; a blank typed ends a point as Enter does.
TEST(YqUiMainWindow, KeywordsAreClickedInThePromptOrChosenByARightClick) {
  testCommand(u"TESTKW", cmdTestKeyword);
  testCommand(u"TESTPOINT", cmdTestPoint);
  Window w;
  YqUiCommandLine* line = w.window.commandLine();
  QString linked;
  YqString first;
  QStringList menu;
  w.run({
      [&] { line->enter(QStringLiteral("TESTKW")); },
      [&] {
        linked = line->promptLabel()->text();
        emit line->promptLabel()->linkActivated(QStringLiteral("_Close"));
      },
      [&] {
        first = g_keyword;
        line->enter(QStringLiteral("TESTKW"));
      },
      [&] {
        const QPoint at(100, 100);
        sendMouse(w.window.view(), QEvent::MouseButtonPress, at, Qt::RightButton);
        for (QAction* a : w.window.keywordMenu()->actions())
          if (!a->isSeparator()) menu << a->text();
        w.window.keywordMenu()->actions().last()->trigger();  // the last keyword
        w.window.keywordMenu()->hide();
      },
      [&] { line->enter(QStringLiteral("TESTPOINT")); },
      [&] {
        line->input()->setText(QStringLiteral("3,4"));
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(line->input(), &space);
      },
  });
  EXPECT_TRUE(linked.contains(QStringLiteral("<a href=\"_Undo\">放弃(U)</a>"))) << linked.toStdString();
  EXPECT_TRUE(linked.contains(QStringLiteral("<a href=\"_Close\">闭合(C)</a>")));
  EXPECT_EQ(first, u"Close");
  EXPECT_EQ(menu, (QStringList{promptOf(YqHostText::kMenuEnter), promptOf(YqHostText::kMenuCancel),
                               QStringLiteral("放弃(U)"), QStringLiteral("闭合(C)")}));
  EXPECT_EQ(g_keywordStatus, RTNORM);
  EXPECT_EQ(g_keyword, u"Close");
  EXPECT_EQ(g_pointStatus, RTNORM);
  EXPECT_EQ(g_point, YqGePoint3d(3, 4, 0));
}

}  // namespace

namespace {

// The polyline jig of the utility library, drawing from the origin.
CYqEdPLineJig* g_jig = nullptr;
int g_jigResult = 0;
void cmdTestCorner() {
  YqGePoint3d a, b;
  if (yqedGetPoint(nullptr, u"First: ", a) == RTNORM) yqedGetCorner(a, u"Other: ", b);
}
void cmdTestJig() {
  CYqEdPLineJig jig;
  g_jig = &jig;
  const YqGePoint3d origin(0, 0, 0);
  g_jigResult = jig.run(&origin);
  g_jig = nullptr;
}

// While a corner or a jig's point is asked, what it drags follows the
// mouse: the rectangle from the first corner; the jig's entity as it stands
// and the rubber line from its last point, which moving the mouse leaves
// alone.
TEST(YqUiMainWindow, WhatARequestDragsFollowsTheMouse) {
  testCommand(u"TESTCORNER", cmdTestCorner);
  testCommand(u"TESTJIG", cmdTestJig);
  DrawingWindow w;
  YqApDocument* doc = w.doc;
  ASSERT_TRUE(doc);
  YqUiDrawingView* view = w.window.view();
  YqUiCommandLine* line = w.window.commandLine();
  auto move = [&](QPoint at) { sendMouse(view, QEvent::MouseMove, at); };
  auto worldAt = [&](QPoint at) {
    YqGePoint3d p;
    view->viewport().toWorld(YqGePoint2d(at.x(), at.y()), p);
    return p;
  };
  auto text = [](const YqGePoint3d& p) { return QStringLiteral("%1,%2").arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17); };
  const QPoint from(200, 150), to(420, 330);
  YqEdDragShape::Kind cornerKind = YqEdDragShape::kNone, jigKind = YqEdDragShape::kNone;
  int whiteOnEdge = 0, whiteInside = 0;
  int verticesBefore = -1, verticesAfter = -1;
  w.run({
      [&] { line->enter(QStringLiteral("TESTCORNER")); },
      [&] { line->enter(text(worldAt(from))); },
      [&] {
        cornerKind = yqedWaitingDrag().kind;
        move(to);
        const QImage shot = view->grab().toImage();
        // White within a pixel of row y (the corner went through world
        // coordinates and back).
        auto white = [&](int x, int y) {
          for (int dy = -1; dy <= 1; ++dy)
            if ((shot.pixel(x, y + dy) & 0xFFFFFF) == 0xFFFFFF) return 1;
          return 0;
        };
        for (int x = from.x() + 10; x < to.x() - 10; x += 10) {
          whiteOnEdge += white(x, from.y());
          whiteInside += white(x, (from.y() + to.y()) / 2);
        }
      },
      [&] { line->enter(QString()); },
      [&] { line->enter(QStringLiteral("TESTJIG")); },
      [&] { line->enter(text(worldAt(from))); },  // a second vertex
      [&] {
        jigKind = yqedWaitingDrag().kind;
        auto* pl = g_jig ? YqDbPolyline::cast(g_jig->entity()) : nullptr;
        verticesBefore = pl ? int(pl->numVerts()) : -1;
        move(to);
        move(QPoint(to.x() - 30, to.y()));
        view->grab();
        verticesAfter = pl ? int(pl->numVerts()) : -1;
      },
      [&] { line->enter(QString()); },
  });
  EXPECT_EQ(cornerKind, YqEdDragShape::kRectangle);
  EXPECT_GE(whiteOnEdge, 18);
  EXPECT_LE(whiteInside, 2);
  EXPECT_EQ(jigKind, YqEdDragShape::kJig);
  EXPECT_EQ(verticesBefore, 2);
  EXPECT_EQ(verticesAfter, 2);  // the mouse drew, it did not add
  EXPECT_EQ(g_jigResult, RTNORM);
  EXPECT_EQ(yqedWaitingDrag().kind, YqEdDragShape::kNone);
}

}  // namespace

namespace {

// At an object prompt the pick box follows the mouse with the object a
// click there takes highlighted; the click takes that object.
TEST(YqUiMainWindow, ThePickBoxShowsTheObjectAClickTakes) {
  testCommand(u"TESTSELECT", cmdTestSelect);
  DrawingWindow w;
  YqApDocument* doc = w.doc;
  ASSERT_TRUE(doc);
  YqUiDrawingView* view = w.window.view();
  YqUiCommandLine* line = w.window.commandLine();
  // A point on the longest line of the drawing: its middle.
  YqGePoint3d middle;
  double longest = 0;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(doc->database()->modelSpaceId(), YqDb::kForRead);
    for (YqDbObjectId id : ms->entityIds()) {
      YqDbObjectPointer<YqDbLine> l(id, YqDb::kForRead);
      if (!l) continue;
      const double length = l->startPoint().distanceTo(l->endPoint());
      if (length > longest) {
        longest = length;
        middle = YqGePoint3d((l->startPoint().x + l->endPoint().x) / 2, (l->startPoint().y + l->endPoint().y) / 2, 0);
      }
    }
  }
  ASSERT_GT(longest, 0);
  QPoint at;
  YqDbObjectId hovered;
  YqEdDragShape::Kind kind = YqEdDragShape::kNone;
  w.run({
      [&] { line->enter(QStringLiteral("TESTSELECT")); },
      [&] {
        kind = yqedWaitingDrag().kind;
        YqGePoint2d px;
        view->viewport().toPixel(middle, px);
        at = QPoint(int(std::lround(px.x)), int(std::lround(px.y)));
        sendMouse(view, QEvent::MouseMove, at);
        YqGePoint3d world;
        view->viewport().toWorld(YqGePoint2d(at.x(), at.y()), world);
        const double half = yqedPickBoxHalfSize();
        hovered = view->scene()->pickAt(view->space(),
                                        YqUiBox{world.x - half, world.y - half, world.x + half, world.y + half});
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) sendMouse(view, t, at);
      },
      [&] { line->enter(QString()); },
  });
  EXPECT_EQ(kind, YqEdDragShape::kPick);
  EXPECT_FALSE(hovered.isNull());
  EXPECT_EQ(g_selected, 1) << line->transcript().toStdString();
  EXPECT_EQ(g_firstSelected, hovered);
}

}  // namespace

namespace {

// With no command running, a click selects the object under it and a window
// drag everything inside, into the pickfirst set (highlighted); Esc lets go.
TEST(YqUiMainWindow, ClicksAtTheCommandPromptSelectIntoThePickfirstSet) {
  DrawingWindow w;
  YqApDocument* doc = w.doc;
  ASSERT_TRUE(doc);
  YqUiDrawingView* view = w.window.view();
  auto mouse = [&](QEvent::Type type, QPoint at) { sendMouse(view, type, at); };
  size_t afterClick = 0, afterWindow = 0, highlighted = 0, afterEsc = 99;
  std::vector<YqGePoint3d> grips;
  size_t blueGrips = 0, onScreen = 0;
  size_t inModel = 0;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(doc->database()->modelSpaceId(), YqDb::kForRead);
    inModel = ms->entityIds().size();
  }
  // A pixel with ink, as a user clicks on a line he sees.
  const QImage picture = view->image();
  QPoint ink(-1, -1);
  const QRgb background = picture.pixel(2, 2);
  for (int y = view->height() / 3; y < view->height() && ink.x() < 0; ++y)
    for (int x = view->width() / 3; x < view->width() * 2 / 3; ++x)
      if (picture.pixel(x, y) != background) {
        ink = QPoint(x, y);
        break;
      }
  ASSERT_GE(ink.x(), 0);
  w.run({
      [&] {
        mouse(QEvent::MouseButtonPress, ink);
        mouse(QEvent::MouseButtonRelease, ink);
        afterClick = doc->pickfirst().size();
        // Its grips are blue squares over the drawing.
        if (afterClick != 1) return;
        grips = yqedGripPoints(doc->pickfirst().front());
        const QImage shot = view->grab().toImage();
        for (const YqGePoint3d& g : grips) {
          YqGePoint2d px;
          if (view->viewport().toPixel(g, px) && shot.rect().contains(int(px.x), int(px.y))) {
            ++onScreen;
            blueGrips += shot.pixelColor(int(std::lround(px.x)), int(std::lround(px.y))) == QColor(30, 90, 255) ? 1 : 0;
          }
        }
      },
      [&] {
        const QPoint a(3, 3), b(view->width() - 3, view->height() - 3);
        mouse(QEvent::MouseButtonPress, a);
        mouse(QEvent::MouseMove, b);
        mouse(QEvent::MouseButtonRelease, b);
        afterWindow = doc->pickfirst().size();
        highlighted = yqedHighlighted().size();
      },
      [&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(view, &esc);
        afterEsc = doc->pickfirst().size();
      },
  });
  EXPECT_EQ(afterClick, 1u);
  EXPECT_FALSE(grips.empty());
  EXPECT_EQ(blueGrips, onScreen);
  EXPECT_EQ(afterWindow, inModel);
  EXPECT_EQ(highlighted, inModel);
  EXPECT_EQ(afterEsc, 0u);
  EXPECT_TRUE(yqedHighlighted().empty());
  EXPECT_FALSE(w.window.commandLine()->transcript().contains(QStringLiteral(",")))
      << "no point was typed at the command prompt";
}

}  // namespace

namespace {

// The progress meter of long work shows in the status bar while it lasts.
TEST(YqUiMainWindow, TheProgressMeterShowsInTheStatusBarWhileWorkLasts) {
  Window w;
  QProgressBar* bar = w.window.progressBar();
  EXPECT_FALSE(bar->isVisible());
  ASSERT_EQ(yqedSetStatusBarProgressMeter(u"正在打开 plan.dxf", 0, 100), RTNORM);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(yqedSetStatusBarProgressMeterPos(40), RTNORM);
  EXPECT_EQ(bar->value(), 40);
  yqedSetStatusBarProgressMeterPos(400);  // kept in the range
  EXPECT_EQ(bar->value(), 100);
  yqedRestoreStatusBar();
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(yqedSetStatusBarProgressMeterPos(10), RTERROR);  // no meter
  EXPECT_EQ(yqedSetStatusBarProgressMeter(u"x", 5, 5), RTERROR);
}

}  // namespace
