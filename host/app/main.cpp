// yqhost: the CAD host.
//   yqhost [DRAWING.dxf ...] [--script JOB.scr] [--grab WINDOW.png]: the
//          window (WindowMode), the drawings open, the script run first.
//   yqhost --console DRAWING.dxf [more] [--script JOB.scr] [--save OUT.dxf]
//          [--png OUT.png [--size WxH] [--layout NAME] [--window x1,y1,x2,y2]]
// In the console, without a script or a picture it prints a summary of the
// (first) drawing; with a script it runs it at the command line and prints
// the transcript; --png then paints the current drawing into a picture.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "BatchFindArgs.h"
#include "BatchFindRun.h"
#include "BatchFindWorker.h"
#include "CPtKzSystem.h"
#include "CPtSystem.h"
#include "ConsoleArgs.h"
#include "ConsoleSave.h"
#include "ConsoleScript.h"
#include "DrawingPicture.h"
#include "DrawingSummary.h"
#include "DxfError.h"
#include "DxfReader.h"
#include "DxfWriter.h"
#include "DxfXrefLoader.h"
#include "HostFileCommands.h"
#include "WindowMode.h"
#include "XrefReport.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqEdCommandLine.h"
#include "YqEdDisplay.h"
#include "YqEdCommandLineHost.h"
#include "YqEdTerminalText.h"
#include "YqEdHostCommands.h"
#include "YqEdResult.h"
#include "YqEdPreviewHost.h"
#include "YqHostText.h"
#include "YqUiPreviewService.h"
#include "YqResourceLibrary.h"
#include "YqRxDynamicLinker.h"
#include "YqUiKitHost.h"

namespace fs = std::filesystem;

namespace {
// The folder of the running executable.
fs::path exeFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path(".") : self.parent_path();
}

// A save wrote its file without something the drawing holds.
constexpr int kExitDataLeftOut = 3;

// The reader's repairs of a drawing just opened, on the command line: a
// heading in the host's language over the reader's own (English) lines.
void printRepairs(const std::string& path, const std::vector<std::string>& repairs) {
  if (repairs.empty()) return;
  printListed(yq::toUtf8(yqHostCount(YqHostText::kRepairsWhileReading,
                                     static_cast<long long>(repairs.size()), {yq::fromUtf8(path)})),
              repairs);
}

int fail(const std::string& message) {
  std::cerr << "yqhost: " << yqedEscapeControls(message) << "\n";
  return 1;
}

// Tears the session down in order: modules hear of the drawings closing and
// of their unload before the drawings go.
void shutdown() {
  YqRxDynamicLinker::instance()->unloadAll();
  yqDocManagerPtr()->closeAll();
  // Palettes no module took away, the off-screen frame and application.
  yqui::releaseKit();
}

// --lang first, so that even the errors in the arguments speak it; without
// it the locale decides (yqHostLanguage).
void chooseLanguage(const std::string& lang) {
  if (lang == "en") yqSetHostLanguage(kYqResEnglish);
  if (lang == "zh") yqSetHostLanguage(kYqResChinese);
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  chooseLanguage(ConsoleArgs::languageOption(args));
  std::string error;
  // --find: the run over drawings starts workers; a worker is this host in
  // console mode with one drawing.
  std::optional<BatchFindArgs> batch;
  int reportFd = -1;
  if (BatchFindArgs::wanted(args)) {
    batch = BatchFindArgs::parse(args, &error);
    if (!batch) {
      std::cerr << "yqhost: " << yqedEscapeControls(error) << "\n" << BatchFindArgs::usage();
      return 2;
    }
    if (batch->help) {
      std::cout << BatchFindArgs::usage();
      return 0;
    }
    if (!batch->worker) return runBatchFind(*batch);
    if ((reportFd = takeStandardOutputForReport()) < 0) return 2;
  }
  std::optional<ConsoleArgs> parsed =
      batch ? std::optional<ConsoleArgs>(ConsoleArgs{}) : ConsoleArgs::parse(args, &error);
  if (batch) {
    parsed->console = true;
    parsed->lang = batch->lang;
    parsed->modulePath = batch->modulePath;
  }
  if (!parsed) {
    std::cerr << "yqhost: " << yqedEscapeControls(error) << "\n" << ConsoleArgs::usage();
    return 1;
  }
  if (parsed->help) {
    std::cout << ConsoleArgs::usage();
    return 0;
  }

  std::string viewer = parsed->viewer;
  if (viewer.empty())
    if (const char* env = std::getenv("YQHOST_VIEWER")) viewer = env;
  if (!viewer.empty()) {
    CPtKzSystem::Config config;
    if (!CPtKzSystem::parseConfig(viewer, config, &error)) return fail(error);
    if (viewer != "none") CPtKzSystem::configure(&config);
  }

  ConsoleScript script;
  if (!parsed->scriptPath.empty() && !script.load(parsed->scriptPath, &error)) return fail(error);
  // The window's application comes first: what it prints goes to its command
  // line, and fonts need it.
  std::optional<WindowModeScope> windowScope;
  if (!parsed->console) {
    prepareWindowMode(argc, argv);
    windowScope.emplace();
  }

  // Pictures of some entities for the plug-ins (off screen in console mode).
  static yqui::YqUiPreviewService preview;
  yqedSetPreviewService(&preview);

  YqApDocManager* docs = yqDocManagerPtr();
  docs->setLoader([](const std::string& path, std::string* why) {
    yqdxf::DxfError readError;
    std::vector<std::string> repairs;
    // A large drawing shows how far the reading has come (in the window).
    yqedSetStatusBarProgressMeter(yqHostFormat(YqHostText::kOpeningDrawing, {yq::fromUtf8(path)}), 0, 100);
    std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(
        path, &readError, &repairs, [](uint64_t done, uint64_t total) {
          yqedSetStatusBarProgressMeterPos(total ? static_cast<int>(done * 100 / total) : 0);
        });
    yqedRestoreStatusBar();
    if (!db) {
      *why = readError.describe();
      return db;
    }
    printRepairs(path, repairs);
    printXrefProblems(path, yqdxf::loadExternalReferences(*db));
    return db;
  });
  yqedRegisterHostCommands();
  registerHostFileCommands();
  // "~" lines drive the open windows' controls, in a script and typed.
  yqui::installControlLines();

  for (const std::string& path : parsed->drawings) {
    if (docs->openDocument(path, &error) != Yqx::eOk) {
      shutdown();
      return fail(path + ": " + error);
    }
  }
  if (!docs->documents().empty()) docs->activateDocument(docs->documents().front());

  // The window has its view, console mode its off-screen one: modules that
  // keep marks by the view (they follow edits) do so in both.
  CPtSystem::instance()->setViewActive(true);

  if (!parsed->noModule) {
    const bool given = !parsed->modulePath.empty();
    const fs::path module = given ? fs::path(parsed->modulePath) : exeFolder() / "yqfind.yrx";
    if (given || fs::exists(module)) {
      YqRxDynamicLinker* linker = YqRxDynamicLinker::instance();
      if (!linker->loadModule(module.string(), false)) {
        const std::string why = linker->lastError();
        shutdown();
        return fail(why);
      }
    }
  }

  if (batch) {
    const int status = runBatchFindWorker(*batch, reportFd, &shutdown);
    shutdown();
    return status;
  }

  if (!parsed->console) {
    const int status = runWindowMode(*parsed, parsed->scriptPath.empty() ? nullptr : &script);
    // A script that failed fails the run as in the console, once the window
    // has closed.
    const std::string report = script.failureReport(parsed->scriptPath);
    shutdown();
    return report.empty() ? status : fail(report);
  }

  if (!parsed->scriptPath.empty()) {
    YqEdCommandLineHost::setInputSource(&script);
    YqEdCommandLineHost::runUntilIdle();
    YqEdCommandLineHost::setInputSource(nullptr);
    // A job that stopped, or whose command failed, is not saved at the end,
    // and fails.
    const std::string report = script.failureReport(parsed->scriptPath);
    if (!report.empty()) {
      shutdown();
      return fail(report);
    }
  } else if (parsed->pngPath.empty()) {
    YqApDocument* doc = docs->curDocument();
    // Layer and block names come from the drawing: through the control filter.
    std::ostringstream summary;
    summary << yqHostUtf8(YqHostText::kSummaryDrawing, {yq::toUtf8(doc->fileName())}) << "\n";
    DrawingSummary::of(*doc->database()).print(summary);
    std::cout << yqedEscapeControls(summary.str());
  }

  if (!parsed->pngPath.empty()) {
    std::string pngError = yqHostUtf8(YqHostText::kNoCurrentDrawing);
    YqApDocument* doc = docs->curDocument();
    if (!doc || !writeDrawingPicture(doc->database(), *parsed, &pngError)) {
      shutdown();
      return fail(pngError);
    }
  }

  if (!parsed->savePath.empty()) {
    std::string saveError = yqHostUtf8(YqHostText::kNoCurrentDrawing);
    YqApDocument* doc = docs->curDocument();
    if (!doc || saveAtEnd(parsed->savePath, &saveError) != RTNORM) {
      shutdown();
      return fail(yqHostUtf8(YqHostText::kCannotSaveAtEnd, {parsed->savePath, saveError}));
    }
  }
  const int leftOut = savesThatLeftDataOut();
  shutdown();
  if (leftOut > 0) {
    std::cerr << "yqhost: " << yq::toUtf8(yqHostCount(YqHostText::kSavesLeftOut, leftOut)) << "\n";
    return kExitDataLeftOut;
  }
  return 0;
}
