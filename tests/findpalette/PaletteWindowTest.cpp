// The plug-in's palettes in the host's window (offscreen), the real module
// loaded as yqhost loads it, on a copy of the example drawing read by our
// reader: what a user's click on a palette's button starts runs at once,
// with no line typed after it.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "CPtSystem.h"
#include "KitTestSupport.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqEdCommandLine.h"
#include "YqEdCommandLineHost.h"
#include "YqEdHostCommands.h"
#include "YqEdPickfirstHost.h"
#include "YqHostText.h"
#include "YqHostRunner.h"
#include "YqRxDynamicLinker.h"
#include "YqTestPaths.h"
#include "YqUiCommandLine.h"
#include "YqUiKitHost.h"
#include "YqUiDrawingView.h"
#include "YqUiInteractiveService.h"
#include "YqUiMainWindow.h"
#include "UiTestSupport.h"
#include "WindowTestSupport.h"
#include "YqUiService.h"


namespace {

struct PickCase {
  const char* what;
  std::vector<std::string> before;  // typed first, to show the button ("Esc": the key)
  int button;
  std::string command;  // what the button runs, on the transcript
  bool asks = true;     // a pick that asks (else a window that opens)
};

// The window of the window tests (uitest::DrawingWindow: the example drawing
// opened, the command loop run step by step) with the module loaded.
class PaletteWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    m_w = std::make_unique<uitest::DrawingWindow>();
    ASSERT_TRUE(m_w->doc);
    doc = m_w->doc;
    line = m_window().commandLine();
    yqui::setFrame(&m_window());
    yqui::installControlLines();
    yqedRegisterHostCommands();
    YqUiCommandLine::runPostedWork(true);
    m_window().resize(1280, 800);
    CPtSystem::instance()->setViewActive(true);
    ASSERT_TRUE(YqRxDynamicLinker::instance()->loadModule(yqtest::buildPath(YQFIND_MODULE).string(), false))
        << YqRxDynamicLinker::instance()->lastError();
  }

  void TearDown() override {
    YqRxDynamicLinker::instance()->unloadModule(yqtest::buildPath(YQFIND_MODULE).filename().string());
    CPtSystem::instance()->setViewActive(false);
    YqUiCommandLine::runPostedWork(false);
    yqui::setFrame(nullptr);
    m_w.reset();
  }

  void run(std::vector<std::function<void()>> steps) { m_w->run(std::move(steps)); }
  YqUiMainWindow& m_window() { return m_w->window; }

  // The shown control of a palette by its id, clicked as a user clicks it.
  void click(int id) {
    QWidget* control = nullptr;
    for (QWidget* w : m_window().findChildren<QWidget*>(QString::number(id)))
      if (w->isVisible()) control = w;
    ASSERT_NE(control, nullptr) << id;
    ASSERT_TRUE(control->isEnabled()) << id;
    QTest::mouseClick(control, Qt::LeftButton);
  }
  QString prompt() const { return line->prompt(); }
  void escape() {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(line->input(), &esc);
  }
  static QString commandPrompt() {
    const YqStringView p = yqHostText(YqHostText::kCommandPrompt);
    return QString::fromUtf16(p.data(), static_cast<qsizetype>(p.size()));
  }

  std::unique_ptr<uitest::DrawingWindow> m_w;
  YqUiCommandLine* line = nullptr;
  YqApDocument* doc = nullptr;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.what; }

class PickButtons : public PaletteWindow, public ::testing::WithParamInterface<PickCase> {};

// Each button that starts a pick asks for it at once: the prompt waiting
// after the click is the pick's own, in the window's language, and Esc
// ends it. A button that opens a window through a command runs it at once.
TEST_P(PickButtons, AskForTheirPickAtOnce) {
  const PickCase& c = GetParam();
  QString asked;
  std::vector<std::function<void()>> steps;
  for (const std::string& typed : c.before)
    steps.push_back([this, typed] {
      if (typed == "Esc") return escape();
      line->enter(QString::fromStdString(typed));
    });
  steps.push_back([this, &c] { click(c.button); });
  steps.push_back([this, &asked] { asked = prompt(); });
  steps.push_back([this] { escape(); });
  run(steps);
  const QString said = line->transcript();
  EXPECT_TRUE(said.contains(QString::fromStdString(c.command))) << said.toStdString();
  if (!c.asks) return;
  EXPECT_NE(asked, commandPrompt()) << said.toStdString();
  EXPECT_FALSE(asked.isEmpty());
  // Chinese, as the window: no English prompt.
  EXPECT_FALSE(asked.contains(QStringLiteral("Specify")) || asked.contains(QStringLiteral("Select")))
      << asked.toStdString();
}

// What the user had selected before a statistics area pick is no sample: the
// pick leaves the panel's samples as they were (none).
TEST_F(PaletteWindow, AnAreaPickTakesNoSelectedTextAsASample) {
  int selected = 0;
  QString name = QStringLiteral("?");
  run({
      [this] { line->enter(QStringLiteral("FINDENT_menu")); },
      [this] { escape(); },
      [this] { line->enter(QStringLiteral("~61046=1")); },
      [&] {
        // The room name 客厅 at (6450, 2900), 350 high, selected with no command running.
        selected = yqedPickfirstAddArea(YqGePoint3d(6400, 2850, 0), YqGePoint3d(6500, 3000, 0), true);
        click(61044);
      },
      [this] { line->enter(QStringLiteral("0,0")); },
      [this] { line->enter(QStringLiteral("10000,10000")); },
      [&] {
        for (QLineEdit* box : m_window().findChildren<QLineEdit*>(QStringLiteral("61041"))) name = box->text();
      },
  });
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(name, QString()) << line->transcript().toStdString();
}

// The palette's Find and Replace All clicked with the mouse, the questions
// answered in their own windows, nothing typed: the view shows the marks
// of the search at once, then the replaced texts. (That such pictures equal
// the view painted anew is the view's own tests' part.)
TEST_F(PaletteWindow, AReplaceAllClickedIsPaintedAtOnce) {
  yqui::InteractiveService questions;
  yquiSetService(&questions);
  yqui::setInteractive(true);
  YqUiDrawingView* view = m_window().view();
  QImage plain, found, replaced;
  // Each question is answered by its default button, as Enter presses it.
  int boxes = 0;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++boxes;
      QTest::keyClick(modal, Qt::Key_Return);
    }
  });
  answerer.start(30);
  run({
      [this] { line->enter(QStringLiteral("Find")); },
      [this] { line->enter(QStringLiteral("~60403 C2")); },
      [&] {
        QApplication::processEvents();
        plain = view->image().copy();
        click(60407);  // Find
      },
      [&] {
        QApplication::processEvents();
        found = view->image().copy();
      },
      [this] { line->enter(QStringLiteral("~60440")); },
      [this] { line->enter(QStringLiteral("~60404 C5")); },
      [&] { click(60409); },  // Replace All
      [&] {
        QApplication::processEvents();
        replaced = view->image().copy();
      },
  });
  answerer.stop();
  yqui::setInteractive(false);
  yquiSetService(nullptr);
  EXPECT_GE(boxes, 3);  // the count, the locked layer, the blocks
  ASSERT_FALSE(plain.isNull());
  EXPECT_NE(uitest::difference(plain, found), "0 pixels differ");  // the pins
  EXPECT_NE(uitest::difference(found, replaced), "0 pixels differ");
  // The drawing itself holds the new texts: the windows' numbers are
  // attributes of their references.
  int c5 = 0;
  YqDbObjectPointer<YqDbBlockTableRecord> model(doc->database()->modelSpaceId(), YqDb::kForRead);
  ASSERT_TRUE(model);
  for (YqDbObjectId id : model->entityIds()) {
    YqDbObjectPointer<YqDbBlockReference> ref(id, YqDb::kForRead);
    for (YqDbObjectId a : ref ? ref->attributeIds() : std::vector<YqDbObjectId>{}) {
      YqDbObjectPointer<YqDbAttribute> att(a, YqDb::kForRead);
      if (att && att->textStringConst() == u"C5") ++c5;
    }
  }
  EXPECT_EQ(c5, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, PickButtons,
    ::testing::Values(PickCase{"the find text's pick", {"Find"}, 60433, "_.FINDONESEL"},
                      PickCase{"the replace text's pick", {"Find", "~60440"}, 60434, "_.FINDONESEL"},
                      PickCase{"the text palette's area", {"Find", "~60405=2"}, 60411, "_FindTextAreaSel"},
                      PickCase{"the statistics panel's area", {"FINDENT_menu", "Esc", "~61046=1"}, 61044, "_AreaSel"},
                      PickCase{"the statistics results", {"FINDENT_menu", "Esc"}, 5006, "_findentresult", false}));

}  // namespace
