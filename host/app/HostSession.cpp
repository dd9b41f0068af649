#include "HostSession.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CPtKzSystem.h"
#include "CPtSystem.h"
#include "ConsoleArgs.h"
#include "ConsoleScript.h"
#include "DxfError.h"
#include "DxfReader.h"
#include "DxfXrefLoader.h"
#include "HostFileCommands.h"
#include "WindowMode.h"
#include "XrefReport.h"
#include "YqApDocManager.h"
#include "YqDbDatabase.h"
#include "YqEdDisplay.h"
#include "YqEdHostCommands.h"
#include "YqEdPreviewHost.h"
#include "YqEdTerminalText.h"
#include "YqHostText.h"
#include "YqRxDynamicLinker.h"
#include "YqUiKitHost.h"
#include "YqUiPreviewService.h"

namespace fs = std::filesystem;

namespace {
// The folder of the running executable.
fs::path exeFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path(".") : self.parent_path();
}

// The reader's repairs of a drawing just opened, on the command line: a
// heading in the host's language over the reader's own (English) lines.
void printRepairs(const std::string& path, const std::vector<std::string>& repairs) {
  if (repairs.empty()) return;
  printListed(yq::toUtf8(yqHostCount(YqHostText::kRepairsWhileReading,
                                     static_cast<long long>(repairs.size()), {yq::fromUtf8(path)})),
              repairs);
}

// The document manager's loader: yqcore does not read DXF itself.
std::unique_ptr<YqDbDatabase> loadDrawing(const std::string& path, std::string* why) {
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
}
}  // namespace

HostSession::~HostSession() {
  if (m_started) {
    // Modules hear of the drawings closing and of their unload before the
    // drawings go.
    YqRxDynamicLinker::instance()->unloadAll();
    yqDocManagerPtr()->closeAll();
    // Palettes no module took away, the off-screen frame and application.
    yqui::releaseKit();
  }
  if (!m_lastWords.empty()) std::cerr << m_lastWords;
  // After the host's end: Qt's objects go before the program's static ones.
  endWindowMode();
}

int HostSession::fail(const std::string& message) {
  return endWith(kFailed, "yqhost: " + yqedEscapeControls(message) + "\n");
}

int HostSession::endWith(int status, const std::string& line) {
  m_lastWords = line;
  return status;
}

bool HostSession::configure(const ConsoleArgs& args, ConsoleScript* script) {
  std::string error;
  std::string viewer = args.viewer;
  if (viewer.empty())
    if (const char* env = std::getenv("YQHOST_VIEWER")) viewer = env;
  if (!viewer.empty()) {
    CPtKzSystem::Config config;
    if (!CPtKzSystem::parseConfig(viewer, config, &error)) {
      fail(error);
      return false;
    }
    if (viewer != "none") CPtKzSystem::configure(&config);
  }
  if (script && !args.scriptPath.empty() && !script->load(args.scriptPath, &error)) {
    fail(error);
    return false;
  }
  return true;
}

bool HostSession::start(const ConsoleArgs& args) {
  m_started = true;
  // Pictures of some entities for the plug-ins (off screen in console mode).
  static yqui::YqUiPreviewService preview;
  yqedSetPreviewService(&preview);
  YqApDocManager* docs = yqDocManagerPtr();
  docs->setLoader(&loadDrawing);
  yqedRegisterHostCommands();
  registerHostFileCommands();
  // "~" lines drive the open windows' controls, in a script and typed.
  yqui::installControlLines();

  std::string error;
  for (const std::string& path : args.drawings) {
    if (docs->openDocument(path, &error) != Yqx::eOk) {
      fail(path + ": " + error);
      return false;
    }
  }
  if (!docs->documents().empty()) docs->activateDocument(docs->documents().front());

  // The window has its view, console mode its off-screen one: modules that
  // keep marks by the view (they follow edits) do so in both.
  CPtSystem::instance()->setViewActive(true);

  if (args.noModule) return true;
  const bool given = !args.modulePath.empty();
  const fs::path module = given ? fs::path(args.modulePath) : exeFolder() / "yqfind.yrx";
  if (!given && !fs::exists(module)) return true;
  YqRxDynamicLinker* linker = YqRxDynamicLinker::instance();
  if (!linker->loadModule(module.string(), false)) {
    fail(linker->lastError());
    return false;
  }
  return true;
}
