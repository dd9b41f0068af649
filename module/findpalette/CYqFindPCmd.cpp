#include "CYqFindPCmd.h"

#include "CFindTextPDlg.h"
#include "CPtKzSystem.h"
#include "CYqFindTextPalette.h"
#include "FindResultManager.h"
#include "RxSelectSet.h"
#include "YqApDocument.h"
#include "YqDbAttribute.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "FindCmd.h"

namespace {
// The current drawing's table: when the store does not know it yet, the
// palette is told to index the drawing (its refresh message).
void registerAndRefresh(CFindTextPDlg* dlg) {
  YqApDocument* doc = curDoc();
  if (!doc || !doc->database()) return;
  FindResultManager& store = FindResultManager::instance();
  if (store.hasTable(store.tableNameForDocument(doc))) return;
  if (dlg) dlg->PostMessage(CFindTextPDlg::kRefreshMessage);
}

// The text of the one preselected single-line text, attribute definition or
// multiline text; nothing when none or several are preselected.
bool preselectedText(YqString& text) {
  RxSelectSet picked;
  picked.fromPickfirst();
  int count = 0;
  for (const YqDbObjectId& id : picked.ids()) {
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    if (!ent || ent->isErased()) continue;
    if (const auto* mtext = YqDbMText::cast(ent.get())) {
      text = mtext->text();
      ++count;
    } else if (const auto* single = YqDbText::cast(ent.get()); single && !YqDbAttribute::cast(single)) {
      text = single->textString();
      ++count;
    }
  }
  return count == 1;
}
}  // namespace

int CYqFindPCmd::execute() {
  if (CPtKzSystem* viewer = CPtKzSystem::instance(); viewer && viewer->isModalForm()) {
    if (CYqFindTextPalette* palette = CYqFindTextPalette::instance()) registerAndRefresh(palette->dialog());
    return FindCmd().execute();
  }
  CYqFindTextPalette* palette = CYqFindTextPalette::instance();
  if (!palette) palette = CYqFindTextPalette::create();
  if (!palette) return kError;
  if (!palette->IsShown()) {
    palette->showInFrame();
    CFindTextPDlg* dlg = palette->dialog();
    if (!dlg) return kError;
    registerAndRefresh(dlg);
    const YqString preset = palette->presetText(curDoc());
    if (!preset.empty()) dlg->searchPreset(preset);
    else dlg->startEmpty();
  } else {
    palette->showInFrame();
  }
  YqString text;
  if (CFindTextPDlg* dlg = palette->dialog(); dlg && preselectedText(text)) dlg->takePreselectedText(text);
  return kNormal;
}
