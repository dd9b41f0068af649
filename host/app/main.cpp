// yqhost: the CAD host.
//   yqhost [DRAWING.dxf ...] [--script JOB.scr] [--grab WINDOW.png]: the
//          window (WindowMode), the drawings open, the script run first.
//   yqhost --console DRAWING.dxf [more] [--script JOB.scr] [--save OUT.dxf]
//          [--png OUT.png [--size WxH] [--layout NAME] [--window x1,y1,x2,y2]]
//          (ConsoleMode)
//   yqhost --find TEXT ... DRAWING|FOLDER ...: find and replace over drawings
//          (BatchFindRun), each searched by a worker (BatchFindWorker).
// Every mode ends the host the same way, by returning from main
// (HostSession).
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "BatchFindArgs.h"
#include "BatchFindRun.h"
#include "BatchFindWorker.h"
#include "ConsoleArgs.h"
#include "ConsoleMode.h"
#include "HostSession.h"
#include "WindowMode.h"
#include "YqEdTerminalText.h"
#include "YqHostText.h"
#include "YqResourceLibrary.h"

namespace {
// --lang first, so that even the errors in the arguments speak it; without
// it the locale decides (yqHostLanguage).
void chooseLanguage(const std::string& lang) {
  if (lang == "en") yqSetHostLanguage(kYqResEnglish);
  if (lang == "zh") yqSetHostLanguage(kYqResChinese);
}

// --find: the run over the drawings, which starts workers; a worker
// (--find-worker) is this host in console mode.
int runFindMode(const std::vector<std::string>& args, HostSession& session) {
  std::string error;
  const std::optional<BatchFindArgs> batch = BatchFindArgs::parse(args, &error);
  if (!batch) {
    std::cerr << "yqhost: " << yqedEscapeControls(error) << "\n" << BatchFindArgs::usage();
    return 2;
  }
  if (batch->help) {
    std::cout << BatchFindArgs::usage();
    return 0;
  }
  return batch->worker ? runBatchFindWorker(*batch, session) : runBatchFind(*batch);
}
}  // namespace

int main(int argc, char** argv) {
  HostSession session;  // its end is the host's, however main returns
  const std::vector<std::string> args(argv + 1, argv + argc);
  chooseLanguage(ConsoleArgs::languageOption(args));
  if (BatchFindArgs::wanted(args)) return runFindMode(args, session);
  std::string error;
  const std::optional<ConsoleArgs> parsed = ConsoleArgs::parse(args, &error);
  if (!parsed) {
    std::cerr << "yqhost: " << yqedEscapeControls(error) << "\n" << ConsoleArgs::usage();
    return 1;
  }
  if (parsed->help) {
    std::cout << ConsoleArgs::usage();
    return 0;
  }
  if (parsed->console) return runConsoleMode(*parsed, session);
  return runWindowMode(*parsed, argc, argv, session);
}
