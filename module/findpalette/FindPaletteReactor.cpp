/*
 * Reacts to the host's command start, end, cancel and fail notices while a palette exists,
 * ignoring the start and end of FIND itself. Names from kOtherCommands set the palette's lock at
 * start and release it at end; a cancel or failure releases it whatever the command was. Mode
 * commands switch the dialog; at the end of FINDSELECT the pickfirst set moves into the dialog.
 */
#include "FindPaletteReactor.h"

#include <vector>

#include "CFindTextPDlg.h"
#include "CYqFindTextPalette.h"
#include "MarkClearingCommands.h"
#include "RxSelectSet.h"
#include "YqEdDisplay.h"
#include "YqEdSelection.h"

namespace {
// The commands during which the palette's search controls are refused.
constexpr const char16_t* kOtherCommands[] = {
    u"-BEDIT",   u"LAYWALK",   u"XATTACH",     u"IMAGEATTACH", u"DWFATTACH",  u"DGNATTACH",
    u"PDFATTACH", u"LAYTRANS", u"CONVERTPSTYLES", u"UNDO",     u"U",          u"REDO",
    u"MREDO",    u"RTEDIT",    u"RTEXT",       u"PAN",         u"FIND",       u"DDEDIT",
    u"MTEDIT",   u"TEXTEDIT",  u"PLIN",        u"LINE",        u"CIRCLE",     u"ELLIPSE",
    u"RECTAND",  u"MTEXT",     u"REVCLOUD",    u"SKETCH",      u"ERASE",      u"ROTATE",
    u"CORY",     u"PTNyinx",   u"PTNwz",       u"PTNzx",       u"PTNjx",      u"PTNjt",
    u"PTNty",    u"PTNshx",    u"PTNyunx",     u"KZ_Dist",     u"KZ_Area",    u"KZ_Rapid",
    u"KZ_Point", u"KZ_Radius", u"KZ_Angle",    u"KZ_Arc",      u"KZ_Circle",  u"dimlinear",
    u"dimaligned", u"dimangular", u"dimordinate", u"dimdiameter", u"dimradius", u"dimarc",
};

// Null while no palette exists or its window has not yet made the dialog.
CFindTextPDlg* dialog() {
  CYqFindTextPalette* palette = CYqFindTextPalette::instance();
  return palette ? palette->dialog() : nullptr;
}

// The palette's own command: its start and end change nothing. The command
// is registered as "Find", so the name is compared without case.
bool isFindItself(const YqString& name) { return yq::equalsNoCase(name, u"FIND"); }
}  // namespace

// A linear, case-insensitive scan of the list: "line" matches "LINE".
bool FindPaletteReactor::isOtherCommand(YqStringView name) {
  for (const char16_t* other : kOtherCommands)
    if (yq::equalsNoCase(name, other)) return true;
  return false;
}

void FindPaletteReactor::commandWillStart(const YqString& cmdName) {
  CYqFindTextPalette* palette = CYqFindTextPalette::instance();
  CFindTextPDlg* dlg = dialog();
  if (!palette || isFindItself(cmdName)) return;
  // The display is redrawn at once so the marks are gone before the command runs.
  if (dlg && isMarkClearingCommand(cmdName)) {
    dlg->clearMarks(true, true);
    yqedUpdateDisplay();
  }
  // These three names are compared exactly, unlike the names in the lock list.
  if (dlg && cmdName == u"KZEDITMODE") dlg->enterEditMode();
  if (dlg && cmdName == u"KZMODE") dlg->enterViewMode();
  if (dlg && cmdName == u"LAYOUT_CONTROL") dlg->clearHighlight();
  // The palette keeps the lock even without a dialog, so a dialog made later starts locked.
  if (isOtherCommand(cmdName)) palette->setOtherCommandLock(true);
}

void FindPaletteReactor::commandEnded(const YqString& cmdName) {
  CYqFindTextPalette* palette = CYqFindTextPalette::instance();
  if (!palette || isFindItself(cmdName)) return;
  // The lock is released before the dialog check, so a palette without a dialog is unlocked too.
  if (isOtherCommand(cmdName)) palette->setOtherCommandLock(false);
  CFindTextPDlg* dlg = dialog();
  if (!dlg) return;
  // The mode commands switch the viewer's answer while they run: the row
  // follows the answer they leave.
  if (cmdName == u"KZEDITMODE") dlg->enterEditMode();
  else if (cmdName == u"KZMODE") dlg->enterViewMode();
  else if (cmdName == u"FINDSELECT") {
    RxSelectSet picked;
    picked.fromPickfirst();
    std::vector<YqDbObjectId> ids = picked.ids();
    // The pickfirst set is emptied after it is read; an empty pick leaves the dialog's earlier
    // objects as they were.
    yqedSSSetFirst(nullptr, nullptr);
    if (!ids.empty()) dlg->setSelectedObjects(std::move(ids));
  } else if (cmdName == u"FINDONESEL") {
    dlg->pickTextNow();
  }
}

void FindPaletteReactor::commandCancelled(const YqString& cmdName) {
  (void)cmdName;
  // Releases the lock for any command name, including commands that never set it.
  if (CYqFindTextPalette* palette = CYqFindTextPalette::instance()) palette->setOtherCommandLock(false);
}

void FindPaletteReactor::commandFailed(const YqString& cmdName) { commandCancelled(cmdName); }
