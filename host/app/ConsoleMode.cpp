#include "ConsoleMode.h"

#include <iostream>
#include <sstream>
#include <string>

#include "ConsoleArgs.h"
#include "ConsoleSave.h"
#include "ConsoleScript.h"
#include "DrawingPicture.h"
#include "DrawingSummary.h"
#include "HostFileCommands.h"
#include "HostSession.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqEdCommandLineHost.h"
#include "YqEdResult.h"
#include "YqEdTerminalText.h"
#include "YqHostText.h"

namespace {
// A save wrote its file without something the drawing holds.
constexpr int kExitDataLeftOut = 3;

// The script at the command line until it ends; whether it ran through
// (failureReport says why not).
bool runScript(ConsoleScript& script, const std::string& path) {
  YqEdCommandLineHost::setInputSource(&script);
  YqEdCommandLineHost::runUntilIdle();
  YqEdCommandLineHost::setInputSource(nullptr);
  return script.failureReport(path).empty();
}

// The summary of the current drawing on standard output.
void printSummary() {
  YqApDocument* doc = yqDocManagerPtr()->curDocument();
  // Layer and block names come from the drawing: through the control filter.
  std::ostringstream summary;
  summary << yqHostUtf8(YqHostText::kSummaryDrawing, {yq::toUtf8(doc->fileName())}) << "\n";
  DrawingSummary::of(*doc->database()).print(summary);
  std::cout << yqedEscapeControls(summary.str());
}

// --png: the current drawing's picture; false with *error.
bool writePicture(const ConsoleArgs& args, std::string* error) {
  *error = yqHostUtf8(YqHostText::kNoCurrentDrawing);
  YqApDocument* doc = yqDocManagerPtr()->curDocument();
  return doc && writeDrawingPicture(doc->database(), args, error);
}

// --save: the current drawing saved as a user saves it; false with *error.
bool save(const ConsoleArgs& args, std::string* error) {
  std::string why = yqHostUtf8(YqHostText::kNoCurrentDrawing);
  if (yqDocManagerPtr()->curDocument() && saveAtEnd(args.savePath, &why) == RTNORM) return true;
  *error = yqHostUtf8(YqHostText::kCannotSaveAtEnd, {args.savePath, why});
  return false;
}
}  // namespace

int runConsoleMode(const ConsoleArgs& args, HostSession& session) {
  ConsoleScript script;
  if (!session.configure(args, &script) || !session.start(args)) return HostSession::kFailed;
  std::string error;
  if (!args.scriptPath.empty()) {
    // A job that stopped, or whose command failed, is not saved at the end,
    // and fails.
    if (!runScript(script, args.scriptPath)) return session.fail(script.failureReport(args.scriptPath));
  } else if (args.pngPath.empty()) {
    printSummary();
  }
  if (!args.pngPath.empty() && !writePicture(args, &error)) return session.fail(error);
  if (!args.savePath.empty() && !save(args, &error)) return session.fail(error);
  if (const int leftOut = savesThatLeftDataOut(); leftOut > 0)
    return session.endWith(kExitDataLeftOut,
                           "yqhost: " + yq::toUtf8(yqHostCount(YqHostText::kSavesLeftOut, leftOut)) + "\n");
  return 0;
}
