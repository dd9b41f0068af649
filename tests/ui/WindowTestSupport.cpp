/*
 * Provides the shared setup for the window tests. `Window` reads the example DXF and shows it. It
 * then routes the command loop's output and input through the window's command line. `run` feeds
 * steps to that loop one at a time from timers until the appended close ends it. `openDrawing`
 * installs a DXF loader on the document manager and opens a file as the current document.
 * `DrawingWindow` shows that document and closes every document when it goes. `testCommand`
 * registers a typed command only if no global command of that name exists yet.
 */
#include "WindowTestSupport.h"

#include <QTimer>
#include <gtest/gtest.h>

#include "DxfError.h"
#include "DxfReader.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqEdCommandLineHost.h"
#include "YqUiCommandLine.h"

namespace uitest {

Window::Window() {
  yqdxf::DxfError err;
  db = yqdxf::readDxfFile((yqtest::sourcePath("examples") / "floorplan.dxf").string(), &err);
  window.showDrawing(db.get(), QStringLiteral("floorplan.dxf"));
  window.resize(900, 700);
  window.show();
  YqUiCommandLine* line = window.commandLine();
  YqEdCommandLineHost::setOutput([line](const std::string& s) { line->append(s); });
  YqEdCommandLineHost::setInputSource(line);
}

// Clears the host's input and output before the window member is destroyed, because the output
// lambda holds a pointer to that window's command line.
Window::~Window() {
  YqEdCommandLineHost::setInputSource(nullptr);
  YqEdCommandLineHost::setOutput(nullptr);
}

void Window::run(std::vector<std::function<void()>> steps) {
  // Closed as --grab closes it: the question about changes a step may have
  // made is YqUiCloseQuestionTest's.
  steps.push_back([this] { window.closeWithoutAsking(); });
  m_steps = std::move(steps);
  m_next = 0;
  scheduleStep(0);
  YqEdCommandLineHost::runUntilIdle();
}

void Window::scheduleStep(int waited) {
  QTimer::singleShot(20, [this, waited] {
    // Retries every 20 ms while the command line is not waiting, counting retries in `waited`; at
    // 50 retries (about a second) the step runs anyway.
    if (!window.commandLine()->waiting() && waited < 50) return scheduleStep(waited + 1);
    const size_t i = m_next++;
    // The next timer is set before this step runs, so it is already pending while the step runs;
    // the last step, the close appended by `run`, schedules none.
    if (i + 1 < m_steps.size()) scheduleStep(0);
    m_steps[i]();
  });
}

YqApDocument* openDrawing(const std::string& path) {
  ensureApp();
  YqApDocManager* docs = yqDocManagerPtr();
  // Each call replaces the loader; a failed read leaves a null database and puts the reader's
  // description in `why`.
  docs->setLoader([](const std::string& path, std::string* why) {
    yqdxf::DxfError err;
    auto db = yqdxf::readDxfFile(path, &err);
    if (!db) *why = err.describe();
    return db;
  });
  std::string error;
  // Uses `EXPECT` rather than `ASSERT`, so a failed open still returns whatever `curDocument` is,
  // which `DrawingWindow` checks before showing.
  EXPECT_EQ(docs->openDocument(path, &error), Yqx::eOk) << error;
  return docs->curDocument();
}

YqApDocument* openExample() { return openDrawing((yqtest::sourcePath("examples") / "floorplan.dxf").string()); }

DrawingWindow::DrawingWindow(const std::string& path) : doc(openDrawing(path)) {
  if (doc) window.showDocument(doc);
}

DrawingWindow::~DrawingWindow() {
  // Detaches the view before `closeAll` so the window is not left showing a closed document.
  window.showDocument(nullptr);
  yqDocManagerPtr()->closeAll();
}

void testCommand(const char16_t* name, void (*function)(), int flags) {
  YqEdCommandStack* stack = YqEdCommandStack::instance();
  // The lookup keeps registration to once per process even though each test calls this; the name
  // serves as both command names, under group `YQ_UI_TEST`.
  if (!stack->lookupGlobalCmd(name)) stack->addCommand(u"YQ_UI_TEST", name, name, flags, function);
}

}  // namespace uitest
