#include "HostFileCommands.h"

#include "DxfWriter.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqEdCommandLine.h"
#include "YqEdCommandStack.h"
#include "YqEdInput.h"

namespace {
YqEdCommandLine& out() { return YqEdCommandLine::instance(); }

int saveTo(YqApDocument* doc, const YqString& path) {
  std::string error;
  if (yqdxf::writeDxfFile(*doc->database(), yq::toUtf8(path), &error) != Yqx::eOk) {
    out().printUtf8("Cannot save " + yq::toUtf8(path) + ": " + error + "\n");
    return RTERROR;
  }
  out().printUtf8("Saved " + yq::toUtf8(path) + ".\n");
  return RTNORM;
}

void cmdQsave() {
  YqApDocument* doc = curDoc();
  if (!doc) return out().setCommandResult(RTERROR);
  out().setCommandResult(saveTo(doc, doc->fileName()));
}

void cmdSaveas() {
  YqApDocument* doc = curDoc();
  if (!doc) return out().setCommandResult(RTERROR);
  YqString path;
  const int rc = yqedGetString(true, u"Save drawing as: ", path);
  if (rc != RTNORM) return out().setCommandResult(rc);
  if (path.empty()) return out().setCommandResult(RTCAN);
  const int saved = saveTo(doc, path);
  if (saved == RTNORM) doc->database()->setFileName(path);
  out().setCommandResult(saved);
}
}  // namespace

void registerHostFileCommands() {
  YqEdCommandStack* s = YqEdCommandStack::instance();
  s->addCommand(u"YQ_HOST", u"QSAVE", u"QSAVE", YqEdCommandStack::kNoUndoMarker, cmdQsave);
  s->addCommand(u"YQ_HOST", u"SAVEAS", u"SAVEAS", YqEdCommandStack::kNoUndoMarker, cmdSaveas);
}
