#include "WindowMode.h"

#include <QApplication>
#include <memory>

#include "ConsoleArgs.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqEdCommandLineHost.h"
#include "YqTextMetrics.h"
#include "YqUiCommandLine.h"
#include "YqUiDrawingView.h"
#include "YqUiEnvironment.h"
#include "YqUiMainWindow.h"
#include "YqUiTextMetrics.h"

namespace {
struct Window {
  std::unique_ptr<QApplication> app;
  std::unique_ptr<YqUiTextMetrics> metrics;
  std::unique_ptr<YqUiMainWindow> main;
};
Window g_window;
}  // namespace

void prepareWindowMode(int& argc, char** argv) {
  yquiPrepareEnvironment(false);
  g_window.app = std::make_unique<QApplication>(argc, argv);
  // Boxes measured with the faces the view draws.
  g_window.metrics = std::make_unique<YqUiTextMetrics>();
  YqTextMetrics::setCurrent(g_window.metrics.get());
  g_window.main = std::make_unique<YqUiMainWindow>();
  // Everything printed from here on (the repairs of the drawings opened
  // too) is on the window's command line.
  YqUiCommandLine* line = g_window.main->commandLine();
  YqEdCommandLineHost::setOutput([line](const std::string& text) { line->append(text); });
}

int runWindowMode(const ConsoleArgs&) {
  YqUiMainWindow& window = *g_window.main;
  YqUiCommandLine* line = window.commandLine();
  YqApDocManager* docs = yqDocManagerPtr();
  YqApDocument* shown = nullptr;
  auto follow = [&] {
    YqApDocument* doc = docs->curDocument();
    if (doc == shown) return;
    shown = doc;
    const YqString name = doc ? doc->fileName() : YqString();
    window.showDrawing(doc ? doc->database() : nullptr,
                       QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())));
  };
  follow();
  // The current drawing may change with any command (OPEN, CLOSE, a switch).
  line->beforeWaiting = [&] {
    follow();
    window.view()->applyEdits();
  };
  window.show();
  YqEdCommandLineHost::setInputSource(line);
  YqEdCommandLineHost::runUntilIdle();
  YqEdCommandLineHost::setInputSource(nullptr);
  YqEdCommandLineHost::setOutput(nullptr);
  // The view lets go of the drawings before they close.
  window.showDrawing(nullptr, QString());
  return 0;
}
