#include "WindowMode.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <iostream>
#include <memory>
#include <string>

#include "CYqEdRegistry.h"
#include "ConsoleArgs.h"
#include "ConsoleScript.h"
#include "HostSession.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqEdCommandLineHost.h"
#include "YqHostText.h"
#include "YqResourceLibrary.h"
#include "YqTextMetrics.h"
#include "YqUiCommandLine.h"
#include "YqUiDrawingView.h"
#include "YqUiEnvironment.h"
#include "YqUiMainWindow.h"
#include "YqUiInteractiveService.h"
#include "YqUiKitHost.h"
#include "YqUiStrings.h"
#include "YqUiTextMetrics.h"
#include "YqUiService.h"

namespace {
// Where the window keeps its size, place and docks in the user's profile.
constexpr char16_t kWindowKey[] = u"Host\\Window";

bool openWindowKey(CYqEdRegistry& reg, bool create) {
  return reg.GetCurrentProfileKeyEx() == 0 && reg.openSubKey(kWindowKey, create) == 0;
}

YqString toYq(const QByteArray& bytes) {
  const QByteArray b64 = bytes.toBase64();
  return YqString(b64.begin(), b64.end());
}

QByteArray fromYq(const YqString& s) {
  QByteArray b64;
  for (char16_t c : s) b64.append(static_cast<char>(c));
  return QByteArray::fromBase64(b64);
}

void restoreLook(QMainWindow& window) {
  CYqEdRegistry reg;
  if (!openWindowKey(reg, false)) return;
  window.restoreGeometry(fromYq(reg.GetValueS(u"Geometry", YqString())));
  window.restoreState(fromYq(reg.GetValueS(u"State", YqString())));
}

// The drawings opened lately, newest first (at most kRecentFiles).
constexpr int kRecentFiles = 8;

QStringList recentFiles(CYqEdRegistry& reg) {
  return yqui::toQString(reg.GetValueS(u"RecentFiles", YqString()))
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList recentFiles() {
  CYqEdRegistry reg;
  return openWindowKey(reg, false) ? recentFiles(reg) : QStringList();
}

// path first in the list kept, which comes back.
QStringList rememberFile(const QString& path) {
  CYqEdRegistry reg;
  if (!openWindowKey(reg, true)) return {path};
  QStringList list = recentFiles(reg);
  list.removeAll(path);
  list.prepend(path);
  while (list.size() > kRecentFiles) list.removeLast();
  reg.SetValueS(u"RecentFiles", yqui::toYqString(list.join(QLatin1Char('\n'))));
  return list;
}

void keepLook(const QMainWindow& window) {
  CYqEdRegistry reg;
  if (!openWindowKey(reg, true)) return;
  reg.SetValueS(u"Geometry", toYq(window.saveGeometry()));
  reg.SetValueS(u"State", toYq(window.saveState()));
}

struct Window {
  std::unique_ptr<QApplication> app;
  QTranslator qtTexts;  // Qt's own (file dialogs, standard buttons) in the session's language
  yqui::InteractiveService questions;
  YqUiScriptedService scriptedQuestions;  // while a script runs
  std::unique_ptr<YqUiTextMetrics> metrics;
  std::unique_ptr<YqUiMainWindow> main;
};
Window g_window;

// The script's lines at the command line before the user's, read as console
// mode reads them: its questions and modal dialogs answered by its lines (or
// their defaults) and printed; the first line that cannot be used stops it.
// A command still asking at its end ends as in console mode. The command
// line then says where the script ended, and the user is asked again.
void runScriptFirst(ConsoleScript& script, const std::string& path) {
  yqui::setInteractive(false);
  yquiSetService(&g_window.scriptedQuestions);
  YqEdCommandLineHost::setInputSource(&script);
  YqEdCommandLineHost::runUntilIdle();
  YqEdCommandLineHost::setInputSource(nullptr);
  yquiSetService(&g_window.questions);
  yqui::setInteractive(true);
  YqEdCommandLine::instance().printUtf8(
      (script.failed() ? yqHostUtf8(YqHostText::kWindowScriptStopped, {path + ": " + script.failure()})
                       : yqHostUtf8(YqHostText::kWindowScriptDone, {path})) +
      "\n");
}

// Makes the Qt application and the window; before anything that needs them
// (fonts, widgets), with main's argc and argv.
void prepareWindow(int& argc, char** argv) {
  yquiPrepareEnvironment(false);
  g_window.app = std::make_unique<QApplication>(argc, argv);
  // Qt's own texts speak the session's language too (English is built in).
  if (yqHostLanguage() == kYqResChinese &&
      g_window.qtTexts.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&g_window.qtTexts);
  // Boxes measured with the faces the view draws.
  g_window.metrics = std::make_unique<YqUiTextMetrics>();
  YqTextMetrics::setCurrent(g_window.metrics.get());
  g_window.main = std::make_unique<YqUiMainWindow>();
  // Palettes dock in the window; questions and dialogs ask the user.
  yqui::setFrame(g_window.main.get());
  yqui::setInteractive(true);
  yquiSetService(&g_window.questions);
  // Everything printed from here on (the repairs of the drawings opened
  // too) is on the window's command line.
  YqUiCommandLine* line = g_window.main->commandLine();
  YqEdCommandLineHost::setOutput([line](const std::string& text) { line->append(text); });
}

// Runs the window until it closes; the exit status. A script (loaded, or
// null) is typed at the command line first; where it stopped or failed it
// keeps for the caller.
int runWindow(const ConsoleArgs& args, ConsoleScript* script) {
  YqUiMainWindow& window = *g_window.main;
  YqUiCommandLine* line = window.commandLine();
  YqApDocManager* docs = yqDocManagerPtr();
  YqApDocument* shown = nullptr;
  auto follow = [&] {
    QStringList titles;
    int current = -1;
    for (YqApDocument* d : docs->documents()) {
      if (d == docs->curDocument()) current = static_cast<int>(titles.size());
      titles << YqUiMainWindow::documentTabText(d);
    }
    window.setDocumentTabs(titles, current);
    YqApDocument* doc = docs->curDocument();
    if (doc == shown) return;
    shown = doc;
    window.showDocument(doc);
    if (doc) {
      const YqString path = doc->fileName();
      window.setRecentFiles(rememberFile(yqui::toQString(path)));
    }
  };
  window.setRecentFiles(recentFiles());
  follow();
  // The current drawing may change with any command (OPEN, CLOSE, a switch).
  bool grabbed = false, grabFailed = false;
  line->beforeWaiting = [&] {
    follow();
    window.view()->applyEdits();
    // --grab: the window as it first waits for the user (the script done),
    // then it closes (nobody is there to answer about changes).
    if (!args.grabPath.empty() && !grabbed) {
      grabbed = true;
      QTimer::singleShot(0, &window, [&] {
        grabFailed = !window.grab().save(QString::fromStdString(args.grabPath), "PNG");
        window.closeWithoutAsking();
      });
    }
  };
  restoreLook(window);
  YqUiCommandLine::runPostedWork(true);
  // Shown first: the script's palettes dock in a shown window, where its
  // control lines find them.
  window.show();
  if (script) runScriptFirst(*script, args.scriptPath);
  YqEdCommandLineHost::setInputSource(line);
  YqEdCommandLineHost::runUntilIdle();
  YqEdCommandLineHost::setInputSource(nullptr);
  YqEdCommandLineHost::setOutput(nullptr);
  // A run that closed by itself shows on standard output what its command
  // line said up to the picture.
  if (!args.grabPath.empty()) {
    const std::string said = line->transcript().toStdString();
    std::cout << said << (said.empty() || said.back() == '\n' ? "" : "\n") << std::flush;
  }
  keepLook(window);
  window.showDocument(nullptr);
  window.hide();
  // The window itself stays until the modules have taken their palettes
  // out of it (endWindowMode).
  if (grabFailed) {
    std::cerr << "yqhost: " << yqHostUtf8(YqHostText::kPngCannotWrite, {args.grabPath}) << "\n";
    return 1;
  }
  return 0;
}
}  // namespace

int runWindowMode(const ConsoleArgs& args, int& argc, char** argv, HostSession& session) {
  ConsoleScript script;
  if (!session.configure(args, &script)) return HostSession::kFailed;
  // The window's application comes first: what it prints goes to its command
  // line, and fonts need it.
  prepareWindow(argc, argv);
  if (!session.start(args)) return HostSession::kFailed;
  const int status = runWindow(args, args.scriptPath.empty() ? nullptr : &script);
  // A script that failed fails the run as in the console, once the window
  // has closed.
  const std::string report = script.failureReport(args.scriptPath);
  return report.empty() ? status : session.fail(report);
}

void endWindowMode() {
  if (!g_window.app) return;
  // After the host's end: no worker posts any more.
  YqUiCommandLine::runPostedWork(false);
  yquiSetService(nullptr);
  yqui::releaseKit();
  yqui::setInteractive(false);
  g_window.main.reset();
  YqTextMetrics::setCurrent(nullptr);
  g_window.metrics.reset();
  g_window.app.reset();
}
