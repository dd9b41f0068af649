// The window off screen with drawings read by our reader: closing it (the
// close box, File > Exit) asks for each drawing with changes whether to save
// them, in the window's own message boxes, and the drawings' tabs and the
// title show which drawings have changes, also ones made without a command.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>

#include "DxfReader.h"
#include "HostFileCommands.h"
#include "KitTestSupport.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbText.h"
#include "YqEdCommandLineHost.h"
#include "YqEdHostCommands.h"
#include "YqHostRunner.h"
#include "YqHostText.h"
#include "YqTestPaths.h"
#include "YqUiCommandLine.h"
#include "YqUiInteractiveService.h"
#include "YqUiKitHost.h"
#include "YqUiMainWindow.h"
#include "YqUiStrings.h"

namespace fs = std::filesystem;

namespace {

QString hostText(YqHostText id) { return yqui::toQString(yqHostText(id)); }

// The texts of the model space's TEXTs of a drawing file, read by our reader.
std::vector<YqString> textsIn(const fs::path& file) {
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(file.string(), &err);
  EXPECT_TRUE(db) << err.describe();
  std::vector<YqString> out;
  if (!db) return out;
  YqDbObjectPointer<YqDbBlockTableRecord> space(db->modelSpaceId(), YqDb::kForRead);
  for (YqDbObjectId id : space->entityIds())
    if (YqDbObjectPointer<YqDbText> t(id, YqDb::kForRead); t) out.push_back(t->textString());
  return out;
}

bool holds(const std::vector<YqString>& texts, YqStringView text) {
  return std::find(texts.begin(), texts.end(), YqString(text)) != texts.end();
}

// Changes the drawing as a palette does, without a command: the TEXT
// "会议室 A101" of marks.dxf becomes "会议室 A102".
void editRoom(YqApDocument* doc) {
  YqDbDatabase* db = doc->database();
  YqDbObjectPointer<YqDbBlockTableRecord> space(db->modelSpaceId(), YqDb::kForRead);
  for (YqDbObjectId id : space->entityIds()) {
    YqDbObjectPointer<YqDbText> t(id, YqDb::kForRead);
    if (!t || t->textString() != u"会议室 A101") continue;
    ASSERT_EQ(t->upgradeOpen(), Yqx::eOk);
    t->setTextString(u"会议室 A102");
    return;
  }
  ADD_FAILURE() << "no room text";
}

QAction* exitAction(QMainWindow& w) {
  for (QAction* top : w.menuBar()->actions()) {
    if (top->text() != hostText(YqHostText::kMenuFile) || !top->menu()) continue;
    for (QAction* a : top->menu()->actions())
      if (a->text() == hostText(YqHostText::kMenuExit)) return a;
  }
  return nullptr;
}

// The window with copies of marks.dxf open, the window's message boxes
// answered by the test as a user clicks them, and the host's commands
// (QSAVE among them) at its command line.
class CloseQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ensureApp();
    static const bool registered = [] {
      yqedRegisterHostCommands();
      registerHostFileCommands();
      return true;
    }();
    (void)registered;
    yqDocManagerPtr()->setLoader([](const std::string& path, std::string* why) {
      yqdxf::DxfError err;
      auto db = yqdxf::readDxfFile(path, &err);
      if (!db) *why = err.describe();
      return db;
    });
    yquiSetService(&m_questions);
    window = std::make_unique<YqUiMainWindow>();
    yqui::setFrame(window.get());  // the boxes stand over it, as in the window mode
    YqUiCommandLine* line = window->commandLine();
    YqEdCommandLineHost::setOutput([line](const std::string& s) { line->append(s); });
    YqEdCommandLineHost::setInputSource(line);
    window->resize(900, 700);
    window->show();
    m_boxes.setInterval(10);
    QObject::connect(&m_boxes, &QTimer::timeout, [this] { answerBox(); });
  }
  void TearDown() override {
    m_boxes.stop();
    YqEdCommandLineHost::setInputSource(nullptr);
    YqEdCommandLineHost::setOutput(nullptr);
    window->showDocument(nullptr);
    yqDocManagerPtr()->closeAll();
    yqui::setFrame(nullptr);
    window.reset();
    yquiSetService(nullptr);
  }

  // A copy of marks.dxf named name, opened and shown.
  YqApDocument* open(const std::string& name) {
    const fs::path file = m_dir / name;
    fs::copy_file(yqtest::fixturePath("marks.dxf"), file, fs::copy_options::overwrite_existing);
    std::string error;
    EXPECT_EQ(yqDocManagerPtr()->openDocument(file.string(), &error), Yqx::eOk) << error;
    YqApDocument* doc = yqDocManagerPtr()->curDocument();
    window->showDocument(doc);
    return doc;
  }
  fs::path file(const std::string& name) const { return m_dir / name; }

  // The buttons the next message boxes are answered with, in turn.
  void answer(std::initializer_list<QMessageBox::StandardButton> buttons) {
    m_answers.insert(m_answers.end(), buttons);
    m_boxes.start();
  }

  // Runs the command loop while steps are done one by one from the
  // window's events, each once the command line waits (what the step before
  // typed has been taken); returns when the window has closed.
  void run(std::vector<std::function<void()>> steps) {
    m_steps = std::move(steps);
    m_next = 0;
    if (!m_steps.empty()) scheduleStep();
    YqEdCommandLineHost::runUntilIdle();
  }

  QString transcript() const { return window->commandLine()->transcript(); }

  std::unique_ptr<YqUiMainWindow> window;
  std::vector<QString> asked;  // the texts of the boxes answered, in turn
  std::vector<bool> yesByDefault;  // whether Enter would have saved, in turn

 private:
  // Timers go with the fixture (m_timers): none fires into a later test.
  // A step waits while a question is open: its timer may fire inside the
  // question's own event loop, before the box is answered.
  void scheduleStep() {
    QTimer::singleShot(20, &m_timers, [this] {
      if (!window->commandLine()->waiting() || QApplication::activeModalWidget()) return scheduleStep();
      const size_t i = m_next++;
      if (i + 1 < m_steps.size()) scheduleStep();
      m_steps[i]();
    });
  }
  void answerBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || m_answers.empty()) return;
    asked.push_back(box->text());
    yesByDefault.push_back(box->defaultButton() == box->button(QMessageBox::Yes));
    QAbstractButton* button = box->button(m_answers.front());
    m_answers.pop_front();
    ASSERT_TRUE(button);
    button->click();
  }

  yqtest::ScratchDir m_dir{"yq_ui_close"};
  yqui::InteractiveService m_questions;
  QObject m_timers;
  QTimer m_boxes;
  std::deque<QMessageBox::StandardButton> m_answers;
  std::vector<std::function<void()>> m_steps;
  size_t m_next = 0;
};

QString question(const char* name) {
  return yqui::toQString(yqHostFormat(YqHostText::kSaveChangesQuestion, {yq::fromUtf8(name)}));
}

// The close box: each changed drawing in turn (an unchanged one is not
// asked about); Yes (the default) saves it as QSAVE does, No leaves its
// file as it was.
TEST_F(CloseQuestion, TheCloseBoxAsksForEachChangedDrawingInTurn) {
  YqApDocument* a = open("a.dxf");
  open("b.dxf");
  YqApDocument* c = open("c.dxf");
  const std::string before = yqtest::slurp(file("c.dxf"));
  run({[&] {
         editRoom(a);
         editRoom(c);
       },
       [&] {
         answer({QMessageBox::Yes, QMessageBox::No});
         window->close();
       }});
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(asked, (std::vector<QString>{question("a.dxf"), question("c.dxf")}));
  // Enter keeps the work: Yes is each box's default button.
  EXPECT_EQ(yesByDefault, (std::vector<bool>{true, true}));
  EXPECT_TRUE(holds(textsIn(file("a.dxf")), u"会议室 A102"));
  EXPECT_EQ(yqtest::slurp(file("c.dxf")), before);
  const QString saved =
      yqui::toQString(yqHostFormat(YqHostText::kSaved, {yq::fromUtf8(file("a.dxf").string())}));
  EXPECT_TRUE(transcript().contains(saved)) << transcript().toStdString();
  EXPECT_FALSE(a->database()->isModified());
}

// File > Exit, then Cancel: the window, its drawings and the command line
// go on as before; the next close with No ends the session.
TEST_F(CloseQuestion, ExitThenCancelLeavesEverythingWorking) {
  YqApDocument* a = open("a.dxf");
  const std::string before = yqtest::slurp(file("a.dxf"));
  QAction* exit = exitAction(*window);
  ASSERT_TRUE(exit);
  bool shownAfterCancel = false;
  run({[&] { editRoom(a); },
       [&] {
         answer({QMessageBox::Cancel});
         exit->trigger();
         shownAfterCancel = window->isVisible();
       },
       [&] { window->commandLine()->enter(QStringLiteral("DRAWINGS")); },
       [&] {
         answer({QMessageBox::No});
         exit->trigger();
       }});
  EXPECT_TRUE(shownAfterCancel);
  EXPECT_EQ(asked, (std::vector<QString>{question("a.dxf"), question("a.dxf")}));
  EXPECT_TRUE(transcript().contains(QStringLiteral("* 1 a.dxf"))) << transcript().toStdString();
  EXPECT_EQ(yqDocManagerPtr()->documentCount(), 1);  // closing the window closes no drawing
  EXPECT_TRUE(a->database()->isModified());
  EXPECT_EQ(yqtest::slurp(file("a.dxf")), before);
}

// A save that fails keeps the window open: it says why, and the drawing
// keeps its changes.
TEST_F(CloseQuestion, AFailedSaveKeepsTheWindowOpen) {
  YqApDocument* a = open("a.dxf");
  fs::permissions(file("a.dxf"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  bool shownAfterFailure = false;
  run({[&] { editRoom(a); },
       [&] {
         answer({QMessageBox::Yes});
         window->close();
         shownAfterFailure = window->isVisible();
       },
       [&] {
         answer({QMessageBox::No});
         window->close();
       }});
  EXPECT_TRUE(shownAfterFailure);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(a->database()->isModified());
  EXPECT_TRUE(holds(textsIn(file("a.dxf")), u"会议室 A101"));
  const QString cannot =
      yqui::toQString(yqHostFormat(YqHostText::kCannotSave, {yq::fromUtf8(file("a.dxf").string()), u""}));
  EXPECT_TRUE(transcript().contains(cannot)) << transcript().toStdString();
}

// The tabs and the title: "*" after a changed drawing's name, also for a
// change made without a command, gone again when undo goes back to the
// file; a QSAVE takes it away.
TEST_F(CloseQuestion, TabsAndTitleShowAStarAfterAChangedDrawingsName) {
  YqApDocument* a = open("a.dxf");
  YqApDocument* b = open("b.dxf");
  window->showDocument(a);
  ASSERT_EQ(yqDocManagerPtr()->activateDocument(a), Yqx::eOk);
  window->setDocumentTabs({YqUiMainWindow::documentTabText(a), YqUiMainWindow::documentTabText(b)}, 0);
  QTabBar* tabs = window->documentTabs();
  std::vector<QStringList> seen;
  std::vector<QString> titles;
  const auto look = [&] {
    seen.push_back({tabs->tabText(0), tabs->tabText(1)});
    titles.push_back(window->windowTitle());
  };
  run({[&] { look(); },
       [&] { editRoom(b); },
       [&] {
         look();
         editRoom(a);
       },
       [&] {
         look();
         window->commandLine()->enter(QStringLiteral("U"));
       },
       [&] {
         look();
         window->commandLine()->enter(QStringLiteral("SWITCHDRAWING"));
         window->commandLine()->enter(QStringLiteral("2"));
       },
       [&] { window->commandLine()->enter(QStringLiteral("QSAVE")); },
       [&] {
         look();
         window->close();
       }});
  const QStringList plain{QStringLiteral("a.dxf"), QStringLiteral("b.dxf")};
  const QStringList bChanged{QStringLiteral("a.dxf"), QStringLiteral("b.dxf*")};
  const QStringList both{QStringLiteral("a.dxf*"), QStringLiteral("b.dxf*")};
  EXPECT_EQ(seen, (std::vector<QStringList>{plain, bChanged, both, bChanged, plain}));
  ASSERT_EQ(titles.size(), 5u);
  const QString title = QString::fromStdString(file("a.dxf").string()) + QStringLiteral(" - yqhost");
  const QString changedTitle = QString::fromStdString(file("a.dxf").string()) + QStringLiteral("* - yqhost");
  EXPECT_EQ(titles[0], title);
  EXPECT_EQ(titles[1], title);  // another drawing changed
  EXPECT_EQ(titles[2], changedTitle);
  EXPECT_EQ(titles[3], title);
  EXPECT_TRUE(asked.empty());  // nothing changed is left at the close
}

}  // namespace
