#include "YqEdCloseQuestion.h"

#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqEdCommandLine.h"
#include "YqHostText.h"
#include "YqUiService.h"

namespace {
// QSAVE with doc current; the drawing that was current is again after.
bool saveAsQsave(YqApDocument* doc) {
  YqApDocManager* docs = yqDocManagerPtr();
  YqApDocument* was = docs->curDocument();
  if (was != doc) docs->activateDocument(doc);
  YqEdCommandLine::instance().runCommand(u"_QSAVE");
  if (was && was != doc) docs->activateDocument(was);
  // A save that wrote the file marked the drawing saved.
  return !doc->database()->isModified();
}
}  // namespace

YqEdCloseAnswer yqedAskBeforeClosing(YqApDocument* doc) {
  if (!doc || !doc->database() || !doc->database()->isModified()) return YqEdCloseAnswer::kClose;
  // A script that gives no answer leaves the file as it is (No); a person
  // who presses Enter keeps the work (Yes).
  const unsigned defaultButton = yquiService()->isInteractive() ? 0u : unsigned{YQMB_DEFBUTTON2};
  const int answer = YqUiMessageBox(yqHostFormat(YqHostText::kSaveChangesQuestion, {doc->docTitle()}),
                                    u"yqhost", YQMB_YESNOCANCEL | YQMB_ICONQUESTION | defaultButton);
  if (answer == YQID_NO) return YqEdCloseAnswer::kClose;
  if (answer != YQID_YES) return YqEdCloseAnswer::kCancelled;
  return saveAsQsave(doc) ? YqEdCloseAnswer::kClose : YqEdCloseAnswer::kNotSaved;
}

bool yqedAskBeforeClosingAll() {
  for (YqApDocument* doc : yqDocManagerPtr()->documents())
    if (yqedAskBeforeClosing(doc) != YqEdCloseAnswer::kClose) return false;
  return true;
}
