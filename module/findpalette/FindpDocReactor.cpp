/*
 * Forwards document events to the palette and its dialog. Each handler returns at once when there
 * is no palette, and the handlers that touch the dialog also need one.
 */
#include "FindpDocReactor.h"

#include "CFindTextPDlg.h"
#include "CYqFindTextPalette.h"
#include "FindResultDocumentSync.h"
#include "FindResultManager.h"
#include "YqApDocument.h"

namespace {
CFindTextPDlg* dialog() {
  CYqFindTextPalette* palette = CYqFindTextPalette::instance();
  return palette ? palette->dialog() : nullptr;
}
}  // namespace

void FindpDocReactor::documentActivated(YqApDocument* doc) {
  if (!CYqFindTextPalette::instance() || !doc || !doc->database()) return;
  // A drawing indexed before keeps its table current; the others are
  // indexed when the palette searches them.
  FindResultManager* store = FindResultManager::existingInstance();
  // existingInstance does not make the store, so nothing is followed before a store exists.
  if (store && store->hasTable(store->tableNameForDocument(doc))) FindResultDocumentSync::instance().follow(doc);
}

void FindpDocReactor::documentToBeDeactivated(YqApDocument* doc) {
  CYqFindTextPalette* palette = CYqFindTextPalette::instance();
  CFindTextPDlg* dlg = dialog();
  if (!palette || !dlg) return;
  dlg->clearHighlight();
  // The text is saved before the dialog is emptied; in the other order an empty text would be
  // stored.
  palette->presetText(doc) = dlg->rememberedFindText();
  dlg->emptyForOtherDocument();
  palette->hideInFrame();
}

void FindpDocReactor::documentToBeDestroyed(YqApDocument* doc) {
  CYqFindTextPalette* palette = CYqFindTextPalette::instance();
  if (!palette) return;
  // Drops the document's preset so the map keeps no pointer to a destroyed document.
  palette->forgetDocument(doc);
  if (CFindTextPDlg* dlg = dialog()) {
    dlg->clearMarks(false, true);
    dlg->clearHighlight();
  }
}

void FindpDocReactor::pageStateChanged(bool flag) {
  if (CFindTextPDlg* dlg = dialog(); flag && dlg) dlg->clearMarks(false, false);
}
