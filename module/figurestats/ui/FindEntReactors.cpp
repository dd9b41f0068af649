/*
 * Implements the statistics palette's reactors; each reaches the panel through the palette
 * instance and does nothing when there is none. Save, close and export commands first erase the
 * area objects and marks. The end of FINDENTSELENT turns the pickfirst set into the panel's
 * samples. Switching or closing documents, and the viewer's page state, erase the marks, and a
 * destroyed document resets and hides the panel. All the reactors are statics, attached and
 * detached as one group.
 */
#include "FindEntReactors.h"

#include <vector>

#include "CFindEntDlg.h"
#include "CYqFindEntPalette.h"
#include "FindEntAreaPick.h"
#include "RxSelectSet.h"
#include "YqDbObject.h"
#include "YqEdDisplay.h"
#include "YqEdSelection.h"
#include "YqFindPalettes.h"

namespace {
CFindEntDlg* panel() {
  CYqFindEntPalette* palette = CYqFindEntPalette::instance();
  return palette ? palette->panel() : nullptr;
}

// The commands before which the statistics marks go, compared exactly.
bool clearsMarks(const YqString& name) {
  // The plain and underscore-prefixed spellings are both listed because the comparison is exact
  // and case-sensitive.
  static const char16_t* const kNames[] = {u"CLOSE",     u"_CLOSE",     u"CLOSEALL",     u"_CLOSEALL",
                                           u"QSAVE",     u"_QSAVE",     u"SAVEAS",       u"_SAVEAS",
                                           u"LXEXPORT",  u"_LXEXPORT",  u"INCISION",     u"_INCISION",
                                           u"EXPORTLAYOUT", u"_EXPORTLAYOUT", u"CMP", u"_CMP"};
  for (const char16_t* n : kNames)
    if (name == n) return true;
  return false;
}

}  // namespace

void FindEntPaletteReactor::commandWillStart(const YqString& cmdName) {
  if (!clearsMarks(cmdName)) return;
  // An area's outline and fill never reach a saved file, whichever window
  // (or none) asked for the area.
  eraseFindAreaObjects();
  if (CFindEntDlg* p = panel()) p->eraseMarks();
  yqedUpdateDisplay();
}

// FINDENTSELENT leaves its picked samples as the pickfirst set. They are read here and the set is
// cleared before the palette is shown and the panel takes them.
void FindEntPaletteReactor::commandEnded(const YqString& cmdName) {
  if (!yq::equalsNoCase(cmdName, u"FINDENTSELENT")) return;
  RxSelectSet picked;
  picked.fromPickfirst();
  std::vector<YqDbObjectId> ids = picked.ids();
  if (ids.empty()) return;  // the area picks leave no pickfirst set
  yqedSSSetFirst(nullptr, nullptr);
  CYqFindEntPalette* palette = CYqFindEntPalette::instance();
  CFindEntDlg* p = panel();
  if (!palette || !p) return;
  palette->Show(true);
  p->setSamples(ids);
}

void FindEntDocReactor::documentToBeDeactivated(YqApDocument*) {
  if (CFindEntDlg* p = panel()) p->eraseMarks();
}

void FindEntDocReactor::documentToBeDestroyed(YqApDocument*) {
  if (CFindEntDlg* p = panel()) p->eraseMarks();
}

void FindEntDocReactor::documentDestroyed(const YqString&) {
  CFindEntDlg* p = panel();
  if (!p) return;
  p->resetPanel();
  // panel() returned non-null, so the palette instance exists here.
  CYqFindEntPalette::instance()->Show(false);
}

void FindEntDocReactor::pageStateChanged(bool flag) {
  if (CFindEntDlg* p = panel(); flag && p) p->eraseMarks();
}

// The erased object's id is handed on. dropOccurrenceOf ignores it unless a search found
// occurrences and one of them holds it.
void YqFindEntMarkDatabaseReactor::objectErased(const YqDbDatabase*, const YqDbObject* obj, bool) {
  if (CFindEntDlg* p = panel(); p && obj) p->dropOccurrenceOf(obj->objectId());
}

void createFindEntPalette(FindEntHistory& history) {
  CYqFindEntPalette* palette = CYqFindEntPalette::instance();
  if (!palette && (palette = CYqFindEntPalette::create())) palette->setHistory(history);
  dockPaletteAtLeft(palette);
}

void releaseFindEntPalette() { releasePalette(CYqFindEntPalette::instance()); }

namespace {
PaletteReactors& reactors() {
  static FindEntPaletteReactor editor;
  static FindEntDocReactor documents;
  // Unlike the results palette's group, the document reactor is also passed by address; it
  // implements the extension-page interface too.
  static PaletteReactors both(editor, documents, &documents);
  return both;
}
}  // namespace

void attachFindEntReactors() { reactors().attach(); }

void detachFindEntReactors() { reactors().detach(); }
