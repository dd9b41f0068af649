/*
 * Supplies the search's host services through the editor: module resource texts, modal message
 * boxes, the TILEMODE variable, the layout manager's active layout for the drawing's database, and
 * redraws of single entities.
 */
#include "FindEntEditorServices.h"

#include "YqDbLayoutManager.h"
#include "YqEdDisplay.h"
#include "YqEdInput.h"
#include "YqEdSysVar.h"
#include "YqFindRes.h"
#include "YqResBuf.h"
#include "YqUiService.h"

YqString FindEntEditorServices::text(YqFindText id) const { return findResText(id); }

void FindEntEditorServices::showMessage(YqStringView text) {
  // The base handling runs first, then a modal box with an empty caption.
  FindEntHostServices::showMessage(text);
  YqUiMessageBox(text, u"", YQMB_OK);
}

bool FindEntEditorServices::tileMode(bool& on) const {
  YqResBuf rb;
  // When the variable cannot be read, on is left untouched.
  if (yqedGetVar(u"TILEMODE", &rb) != RTNORM) return false;
  on = rb.asInt() != 0;
  return true;
}

YqDbObjectId FindEntEditorServices::currentLayoutId() const {
  return yqdbHostApplicationServices()->layoutManager()->getActiveLayoutId(&database());
}

void FindEntEditorServices::unhighlight(YqDbObjectId id) {
  yqds_name name;
  // Nothing is redrawn when the id has no entity name.
  if (yqdbGetGdsName(name, id) == Yqx::eOk) yqedRedraw(name, 4);
}
