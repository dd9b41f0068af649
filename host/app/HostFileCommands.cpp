/*
 * Registers QSAVE and SAVEAS and holds the DXF save behind both, keeping process-wide counters
 * that callers read after a command has run. saveDrawing counts each attempt, clears the written
 * flag before writing, then records either the writer's error or success, and counts saves that
 * left data out. Console mode reads these getters instead of a command result.
 */
#include "HostFileCommands.h"

#include <string>
#include <vector>

#include "DxfWriter.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqEdCommandLine.h"
#include "YqEdCommandStack.h"
#include "YqEdInput.h"
#include "YqHostText.h"

namespace {
YqEdCommandLine& out() { return YqEdCommandLine::instance(); }

// Main thread only, as every command.
int g_savesThatLeftDataOut = 0;
int g_savesTried = 0;
bool g_lastSaveWritten = false;
std::string g_lastSaveError;

void cmdQsave() {
  YqApDocument* doc = curDoc();
  if (!doc) return out().setCommandResult(RTERROR);
  out().setCommandResult(saveDrawing(doc, doc->fileName()));
}

void cmdSaveas() {
  YqApDocument* doc = curDoc();
  if (!doc) return out().setCommandResult(RTERROR);
  YqString path;
  const int rc = yqedGetString(true, yqHostText(YqHostText::kSaveAsPrompt), path);
  if (rc != RTNORM) return out().setCommandResult(rc);
  // An empty answer cancels instead of saving to an empty name.
  if (path.empty()) return out().setCommandResult(RTCAN);
  const int saved = saveDrawing(doc, path);
  // From now on the drawing is that file: QSAVE writes there.
  if (saved == RTNORM) {
    doc->setFileName(path);
    doc->database()->setFileName(path);
  }
  out().setCommandResult(saved);
}
}  // namespace

int saveDrawing(YqApDocument* doc, const YqString& path, std::string* why) {
  const std::string file = yq::toUtf8(path);
  std::string error;
  std::vector<std::string> leftOut;
  ++g_savesTried;
  // Cleared before writing, so a failure reads false even after an earlier save succeeded.
  g_lastSaveWritten = false;
  if (yqdxf::writeDxfFile(*doc->database(), file, &error, &leftOut) != Yqx::eOk) {
    g_lastSaveError = error;
    const std::string message = yqHostUtf8(YqHostText::kCannotSave, {file, error});
    out().printUtf8(message + "\n");
    out().setCommandFailure(yq::fromUtf8(message));  // a script stops here
    if (why) *why = error;
    return RTERROR;
  }
  g_lastSaveWritten = true;
  g_lastSaveError.clear();
  // Marked saved even when something was left out, since the file was written.
  doc->database()->markSaved();
  if (leftOut.empty()) {
    out().printUtf8(yqHostUtf8(YqHostText::kSaved, {file}) + "\n");
    return RTNORM;
  }
  // Counted only after the file was written; a failed write never adds here.
  ++g_savesThatLeftDataOut;
  printListed(yq::toUtf8(yqHostCount(YqHostText::kSavedWithout, static_cast<long long>(leftOut.size()),
                                     {path})),
              leftOut);
  return RTNORM;
}

void printListed(const std::string& heading, const std::vector<std::string>& items) {
  out().printUtf8(heading + "\n");
  // Each item is indented by two spaces under its heading.
  for (const std::string& item : items) out().printUtf8("  " + item + "\n");
}

int savesThatLeftDataOut() { return g_savesThatLeftDataOut; }

int savesTried() { return g_savesTried; }

bool lastSaveWritten() { return g_lastSaveWritten; }

const std::string& lastSaveError() { return g_lastSaveError; }

void registerHostFileCommands() {
  YqEdCommandStack* s = YqEdCommandStack::instance();
  // Neither command sets an undo marker.
  s->addCommand(u"YQ_HOST", u"QSAVE", u"QSAVE", YqEdCommandStack::kNoUndoMarker, cmdQsave);
  s->addCommand(u"YQ_HOST", u"SAVEAS", u"SAVEAS", YqEdCommandStack::kNoUndoMarker, cmdSaveas);
}
