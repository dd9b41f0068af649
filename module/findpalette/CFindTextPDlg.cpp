// The palette dialog's controls: initialisation, layout, enabling, the
// scope list, replace mode, the histories, the keyboard and the picks.
#include "CFindTextPDlg.h"

#include <algorithm>

#include "CCommonFun.h"
#include "CFindListCtrl.h"
#include "CPtKzSystem.h"
#include "FindResultDocumentSync.h"
#include "FindResultManager.h"
#include "FindOneTextPick.h"
#include "FindReplaceQuestions.h"
#include "MarkList.h"
#include "SearchOptionsStore.h"
#include "SearchWindowTexts.h"
#include "TextHighlighter.h"
#include "TextFindPaletteLoad.h"
#include "TextReplaceSummary.h"
#include "TextSearchSession.h"
#include "YqApDocument.h"
#include "YqEdCommandLine.h"
#include "YqEdDisplay.h"
#include "YqFindRes.h"
#include "YqMarkEditorReactors.h"
#include "YqUiService.h"

namespace {
// Each history combo keeps at most this many entries; addToHistory drops entries from the end.
constexpr int kHistoryEntries = 6;
// Height in 96-dpi pixels that the replace row takes. setReplaceMode shifts every control in
// kBelowReplaceRow by this much, scaled.
constexpr int kReplaceRowHeight = 30;

// The controls under the replace row: they move down while it shows.
constexpr int kBelowReplaceRow[] = {
    CFindTextPDlg::kShowFrames, CFindTextPDlg::kExact,      CFindTextPDlg::kMatchCase,
    CFindTextPDlg::kReplaceMode, CFindTextPDlg::kShowNumbers, CFindTextPDlg::kScope,
    CFindTextPDlg::kSelectArea, CFindTextPDlg::kScopeLabel, CFindTextPDlg::kExport,
    CFindTextPDlg::kPrevious,   CFindTextPDlg::kNext,       CFindTextPDlg::kCounter,
    CFindTextPDlg::kList,
};
// These are shown or hidden together with replace mode, and all are disabled in view mode.
constexpr int kReplaceRow[] = {CFindTextPDlg::kReplaceLabel, CFindTextPDlg::kReplaceBox,
                               CFindTextPDlg::kPickReplace, CFindTextPDlg::kReplaceAll,
                               CFindTextPDlg::kReplace};
// Controls a click on which is refused while another command runs.
constexpr int kLockedControls[] = {CFindTextPDlg::kReplace,    CFindTextPDlg::kReplaceAll,
                                   CFindTextPDlg::kFind,       CFindTextPDlg::kExact,
                                   CFindTextPDlg::kScope,      CFindTextPDlg::kFindBox,
                                   CFindTextPDlg::kReplaceBox, CFindTextPDlg::kSelectArea,
                                   CFindTextPDlg::kPickFind,   CFindTextPDlg::kPickReplace,
                                   CFindTextPDlg::kList};

int dpi(int size) { return YvUiGetCtrlDPISize(size); }

}  // namespace

// m_ask holds a reference to m_ignoreXref and m_session is given *m_ask, so both rely on those
// members already being constructed.
CFindTextPDlg::CFindTextPDlg(YqResHandle res)
    : CYqUiCmdDialog(60400, res),
      m_marks(std::make_unique<MarkList>()),
      m_ask(std::make_unique<FindReplaceQuestions>(m_ignoreXref)),
      m_session(std::make_unique<TextSearchSession>(*m_ask)) {
  SetRegistryKeyName(u"CFindTextPDlg");
  // CMDECHO stays 0 while the palette is open; onPaletteHidden writes the saved value back.
  m_savedCmdEcho = searchIntVar(u"CMDECHO", 1);
  CCommonFun::yqedSetVarEx(u"CMDECHO", 0);
}

// Unregisters as the area-pick target, closes any text the session is showing and removes the
// marks before destroying the window.
CFindTextPDlg::~CFindTextPDlg() {
  setFindAreaTarget(FindAreaRequester::kText, nullptr);
  m_session->closeShown();
  clearMarks(false, false);
  DestroyWindow();
}

// False when no viewer system instance exists.
bool CFindTextPDlg::isViewMode() const {
  const CPtKzSystem* viewer = CPtKzSystem::instance();
  return viewer && viewer->isViewMode();
}

void CFindTextPDlg::OnInitDialog() {
  // Read first, because fillScopeList and refreshButtons both branch on it.
  m_scopeSetKind = searchScopeSetKind();
  PaletteStoredOptions stored;
  SearchOptionsStore::loadPalette(stored);
  // The remembered flag lives in m_ignoreXref; m_ask writes through to it and onPaletteHidden
  // saves it.
  m_ignoreXref = stored.ignoreXrefReplace;
  setFindAreaTarget(FindAreaRequester::kText, this);

  // Comma and period are the hot keys; OnHotKey uses them to hide or show the replace row.
  RegisterHotKey(kFewerHotKey, YQVK_OEM_COMMA, true, false, true);
  RegisterHotKey(kMoreHotKey, YQVK_OEM_PERIOD, true, false, true);

  GetDlgItem(kFind)->SetToolTip(findButtonToolTip());
  GetDlgItem(kReplaceAll)->SetToolTip(replaceAllToolTip());
  const YqString pickTip = pickTextToolTip();
  GetDlgItem(kPickFind)->SetToolTip(pickTip);
  GetDlgItem(kPickReplace)->SetToolTip(pickTip);

  // The wrapper is built only here. layoutControls checks m_list for null, so a layout before this
  // point skips fitting the columns.
  m_list = std::make_unique<CFindListCtrl>(*listCtrl(kList));
  m_list->createColumns();
  fillScopeList();
  readFindText();
  refreshButtons();
  CenterWindow();

  button(kPickFind)->SetBitmap("IDB_ARRAY_PICKENT");
  button(kPickReplace)->SetBitmap("IDB_ARRAY_PICKENT");
  CheckDlgButton(kShowFrames, 1);
  // Called with the current flag, so nothing is shifted; it only sets the check, the visibility
  // and the enabling of the replace row.
  setReplaceMode(m_replaceMode);
  CheckDlgButton(kZoomOnSelect, stored.enlargeDisplay ? 1 : 0);
  CheckDlgButton(kShowNumbers, stored.addNo ? 1 : 0);
  updateCounter();
}

// ---- layout

void CFindTextPDlg::layoutControls(int width, int height) {
  auto rectOf = [this](int id) { return GetDlgItem(id)->GetWindowRect(); };
  auto place = [this](int id, const YqUiRect& r) { GetDlgItem(id)->MoveWindow(r); };
  // Keeps its size with its right edge at right.
  auto alignRight = [&](int id, int right) {
    YqUiRect r = rectOf(id);
    const int w = r.width();
    r.right = right;
    r.left = right - w;
    place(id, r);
    return r.left;
  };
  // Keeps the left edge and sets the right one, never letting the control be narrower than 20
  // scaled pixels.
  auto stretchTo = [&](int id, int right) {
    YqUiRect r = rectOf(id);
    r.right = std::max(r.left + dpi(20), right);
    place(id, r);
  };
  // Controls are placed from right to left. Each alignRight returns its new left edge, which minus
  // the gap becomes the right edge of the next control. For example, width 400 gives right 390:
  // kFind ends at 390, kPickFind ends 5 left of kFind, and kFindBox stretches up to kPickFind.
  const int right = width - dpi(10), gap = dpi(5);
  stretchTo(kFindBox, alignRight(kPickFind, alignRight(kFind, right) - gap) - gap);
  stretchTo(kReplaceBox,
            alignRight(kPickReplace, alignRight(kReplaceAll, alignRight(kReplace, right) - gap) - gap) - gap);
  stretchTo(kScope, alignRight(kSelectArea, right) - gap);
  alignRight(kPrevious, alignRight(kNext, right) - gap);
  stretchTo(kCounter, right);
  YqUiRect list = rectOf(kList);
  list.right = right;
  // The list follows the height, leaving 50 scaled pixels below it and never getting shorter than
  // 40.
  list.bottom = std::max(list.top + dpi(40), height - dpi(50));
  place(kList, list);
  YqUiRect zoom = rectOf(kZoomOnSelect);
  // bottom is set before top because zoom.height() must come from the rectangle before it is
  // moved.
  zoom.bottom = height - dpi(40) + zoom.height();
  zoom.top = height - dpi(40);
  place(kZoomOnSelect, zoom);
  YqUiRect locate = rectOf(kLocate);
  const int h = locate.height();
  // kLocate keeps its height, sits 2 pixels above the zoom box's top, and is then moved to the
  // right edge.
  locate.top = zoom.top - dpi(2);
  locate.bottom = locate.top + h;
  place(kLocate, locate);
  alignRight(kLocate, right);
  if (m_list) m_list->fitLastColumn();
}

void CFindTextPDlg::OnSize(int width, int height) { layoutControls(width, height); }

// ---- enabling

void CFindTextPDlg::refreshButtons() {
  // Find needs text and a scope with objects to search: the block editor and a normal drawing
  // always have one, and other kinds need selected objects.
  const bool haveText = !m_findText.empty();
  const bool scopeAllows =
      m_scopeSetKind == kBlockEditor || m_scopeSetKind == kNormalDrawing || !m_selectedIds.empty();
  const bool enable = haveText && scopeAllows;
  GetDlgItem(kFind)->EnableWindow(enable);
  // Replace All is additionally off in view mode.
  GetDlgItem(kReplaceAll)->EnableWindow(enable && !isViewMode());
  // Passes m_autoSearch, which is true only while searchPreset is running a find.
  resetSearch(m_autoSearch);
}

void CFindTextPDlg::readFindText() { m_findText = GetDlgItemText(kFindBox); }

void CFindTextPDlg::updateCounter() {
  const int rows = m_list ? m_list->control().GetItemCount() : 0;
  // The row count is passed twice, and the middle value is one-based. For example, 5 rows with
  // m_current 2 pass (5, 3, 5), and m_current -1 passes 0.
  SetDlgItemText(kCounter, TextReplaceSummary::foundCounter(rows, m_current + 1, rows));
}

// ---- scope

void CFindTextPDlg::fillScopeList() {
  // Reference editing offers the areas only, the block editor no whole
  // drawing.
  const int first = m_scopeSetKind == kReferenceEditing ? kRectangle
                    : m_scopeSetKind == kBlockEditor    ? kCurrentSpace
                                                        : kWholeDrawing;
  // first is the first scope offered: reference editing starts at Rectangle, the block editor at
  // Current space, and all other kinds at Whole drawing. The final flag tells whether selected
  // objects exist.
  fillSearchScopeList(*comboBox(kScope),
                      {{kWholeDrawing, YqFindText::ScopeWholeDrawing},
                       {kCurrentSpace, YqFindText::ScopeCurrentSpace},
                       {kRectangle, YqFindText::ScopeRectangle},
                       {kIrregular, YqFindText::ScopeIrregularArea}},
                      first, !m_selectedIds.empty());
  // The area button shows for Rectangle, Irregular and any scope value above them.
  GetDlgItem(kSelectArea)->ShowWindow(scopeValue() >= kRectangle);
}

int CFindTextPDlg::scopeValue() const {
  const CYqUiComboBox* box = comboBox(kScope);
  const int sel = box->GetCurSel();
  // With no selection the value reads as whole drawing. Otherwise the item's data is used rather
  // than its index, so leaving out leading scopes does not shift the values.
  return sel < 0 ? kWholeDrawing : box->GetItemData(sel);
}

void CFindTextPDlg::onScopeChanged() {
  // A new scope drops the last search and any picked area before the enabling is recomputed.
  resetSearch(true);
  clearArea();
  refreshButtons();
  GetDlgItem(kSelectArea)->ShowWindow(scopeValue() >= kRectangle);
}

void CFindTextPDlg::clearArea() {
  m_corner1 = m_corner2 = YqGePoint3d();
  m_polygon.clear();
  m_areaIds.clear();
}

void CFindTextPDlg::setAreaRectangle(const YqGePoint3d& first, const YqGePoint3d& opposite) {
  m_corner1 = first;
  m_corner2 = opposite;
}

void CFindTextPDlg::setAreaPolygon(const std::vector<YqGePoint3d>& points) { m_polygon = points; }

// Takes ownership of ids, recomputes the enabling, and selects the last combo entry as the scope.
void CFindTextPDlg::setSelectedObjects(std::vector<YqDbObjectId> ids) {
  m_selectedIds = std::move(ids);
  refreshButtons();
  CYqUiComboBox* box = comboBox(kScope);
  box->SetCurSel(box->GetCount() - 1);
  GetDlgItem(kSelectArea)->ShowWindow(scopeValue() >= kRectangle);
}

// ---- replace mode

void CFindTextPDlg::setReplaceMode(bool on) {
  // changed guards the shift, so calling with the current state moves nothing.
  const bool changed = on != m_replaceMode;
  m_replaceMode = on;
  CheckDlgButton(kReplaceMode, on ? 1 : 0);
  for (int id : kReplaceRow) GetDlgItem(id)->ShowWindow(on);
  if (changed) {
    // Showing the row moves the controls below it down by 30 scaled pixels; hiding moves them up
    // by the same amount.
    const int dy = dpi(on ? kReplaceRowHeight : -kReplaceRowHeight);
    for (int id : kBelowReplaceRow) {
      YqUiRect r = GetDlgItem(id)->GetWindowRect();
      r.top += dy;
      r.bottom += dy;
      GetDlgItem(id)->MoveWindow(r);
    }
    const YqUiRect client = GetClientRect();
    // A relayout with the client size makes the stretched widths follow the shifted positions.
    layoutControls(client.width(), client.height());
  }
  // In view mode the whole replace row is disabled, whatever the value of on.
  if (isViewMode()) {
    for (int id : kReplaceRow) GetDlgItem(id)->EnableWindow(false);
  } else {
    GetDlgItem(kReplaceBox)->EnableWindow(true);
    GetDlgItem(kPickReplace)->EnableWindow(true);
    // Whether Replace and Replace All are enabled is decided by updateReplaceEnabling.
    updateReplaceEnabling();
  }
}

// Turns the replace inputs back on, then recomputes Find and Replace All.
void CFindTextPDlg::enterEditMode() {
  GetDlgItem(kPickReplace)->EnableWindow(true);
  GetDlgItem(kReplaceBox)->EnableWindow(true);
  refreshButtons();
}

void CFindTextPDlg::enterViewMode() {
  // The replace history is emptied.
  comboBox(kReplaceBox)->ResetContent();
  GetDlgItem(kFind)->EnableWindow(false);
  GetDlgItem(kPickReplace)->EnableWindow(false);
  GetDlgItem(kReplaceBox)->EnableWindow(false);
  refreshButtons();
  // These are disabled after refreshButtons, so they stay off whatever it decided.
  GetDlgItem(kReplace)->EnableWindow(false);
  GetDlgItem(kReplaceAll)->EnableWindow(false);
}

// ---- histories and the Find text

void CFindTextPDlg::addToHistory(int boxId, YqStringView text) {
  CYqUiComboBox* box = comboBox(boxId);
  // An exact duplicate moves to the top instead of appearing twice. For example, history a, b, c
  // plus b gives b, a, c.
  const int at = box->FindStringExact(-1, text);
  if (at >= 0) box->DeleteString(at);
  box->InsertString(0, text);
  while (box->GetCount() > kHistoryEntries) box->DeleteString(box->GetCount() - 1);
  box->SetWindowText(text);
}

void CFindTextPDlg::onFindTextChanged(bool fromHistory) {
  if (fromHistory) {
    CYqUiComboBox* box = comboBox(kFindBox);
    const int sel = box->GetCurSel();
    // Reads the chosen item's text, or the edit text when nothing is selected.
    m_findText = sel >= 0 ? box->GetLBText(sel) : GetDlgItemText(kFindBox);
  } else {
    readFindText();
  }
  refreshButtons();
}

void CFindTextPDlg::searchPreset(YqStringView text) {
  CYqUiComboBox* box = comboBox(kFindBox);
  int at = box->FindStringExact(-1, text);
  // A text that is not in the history is appended and selected.
  if (at < 0) at = box->AddString(text);
  box->SetCurSel(at);
  box->SetWindowText(text);
  m_findText = YqString(text);
  // m_autoSearch is true only for the duration of runFind.
  m_autoSearch = true;
  runFind();
  m_autoSearch = false;
}

// Disables the action buttons, then lets refreshButtons enable Find and Replace All from the box
// text again; Replace stays off, and m_current -1 means there is no current hit.
void CFindTextPDlg::startEmpty() {
  GetDlgItem(kFind)->EnableWindow(false);
  GetDlgItem(kReplace)->EnableWindow(false);
  GetDlgItem(kReplaceAll)->EnableWindow(false);
  if (isViewMode()) {
    GetDlgItem(kPickReplace)->EnableWindow(false);
    GetDlgItem(kReplaceBox)->EnableWindow(false);
  }
  readFindText();
  refreshButtons();
  m_current = -1;
}

// Sets the find text without adding it to the history.
void CFindTextPDlg::takePreselectedText(YqStringView text) {
  comboBox(kFindBox)->SetWindowText(text);
  m_findText = YqString(text);
  refreshButtons();
}

// ---- picks

void CFindTextPDlg::startTextPick(bool forReplaceBox) {
  // The highlight is dropped and the running command is cancelled before the one-text pick command
  // is queued.
  clearHighlight();
  yqedMenuMacro(u"^C");
  yqedMenuMacro(u"_.FINDONESEL");
  // Exactly one pick flag is set; pickTextNow reads them to decide which box gets the text.
  m_pickFind = !forReplaceBox;
  m_pickReplace = forReplaceBox;
  const int boxId = forReplaceBox ? kReplaceBox : kFindBox;
  const YqString held = GetDlgItemText(boxId);
  // Whatever the box held is pushed into its history before the pick replaces it.
  if (!held.empty()) addToHistory(boxId, held);
  if (!forReplaceBox) {
    readFindText();
    refreshButtons();
  }
}

void CFindTextPDlg::pickTextNow() {
  // Acts only after startTextPick. Both flags are cleared at the end, whatever the pick returned.
  if (!m_pickFind && !m_pickReplace) return;
  YqString text;
  if (pickOneText(text) == RTNORM && !text.empty()) {
    if (m_pickFind) {
      addToHistory(kFindBox, text);
      m_findText = text;
      refreshButtons();
    } else if (!isViewMode()) {
      addToHistory(kReplaceBox, text);
    }
    // m_replaceText is read from the box again, even after a find pick.
    m_replaceText = GetDlgItemText(kReplaceBox);
  }
  m_pickFind = m_pickReplace = false;
}

void CFindTextPDlg::startAreaPick() {
  clearHighlight();
  const int scope = scopeValue();
  // Only the two area scopes start a pick; other scopes just clear the highlight. Irregular
  // empties the previous polygon first, while the rectangle's corners are overwritten later by
  // setAreaRectangle.
  if (scope == kRectangle) {
    yqedMenuMacro(u"^C^C");
    yqedMenuMacro(u"_.FINDENTSELENT _FindTextAreaSel");
  } else if (scope == kIrregular) {
    m_polygon.clear();
    yqedMenuMacro(u"^C^C");
    yqedMenuMacro(u"_.FINDENTSELENT _FindTextSpecialArea");
  }
}

// ---- messages

bool CFindTextPDlg::refuseWhileLocked(int controlId) const {
  // Refuses only while another command holds the lock, and only for controls in kLockedControls.
  // True means the click was swallowed after a warning box.
  if (!m_otherLock) return false;
  if (std::find(std::begin(kLockedControls), std::end(kLockedControls), controlId) ==
      std::end(kLockedControls))
    return false;
  YqUiMessageBox(findResText(YqFindText::BusyWithOtherCommand),
                 findResText(YqFindText::ErrorTitle), YQMB_OK | YQMB_ICONWARNING);
  return true;
}

bool CFindTextPDlg::PreTranslateMessage(const YqUiMessage& msg) {
  switch (msg.kind) {
    case YqUiMessage::kLeftButtonDown:
    case YqUiMessage::kRightButtonDown:
    case YqUiMessage::kMiddleButtonDown:
      if (refuseWhileLocked(msg.controlId)) return true;
      // A click on the list refreshes the counter unless the palette is closing or there is no
      // current hit.
      if (msg.controlId == kList && !m_closing && m_current >= 0) updateCounter();
      return false;
    case YqUiMessage::kMouseMove:
      return false;
    case YqUiMessage::kKeyDown:
      // Escape is swallowed here and never reaches the dialog.
      if (msg.key == YQVK_ESCAPE) return true;
      // Enter without Alt or Ctrl acts as Find, through OnOK's enabled check.
      if (msg.key == YQVK_RETURN && !msg.alt && !msg.control) {
        OnOK();
        return true;
      }
      if (msg.key == YQVK_UP || msg.key == YQVK_DOWN) {
        // Up and down step through the hit list with wrap-around; both keys are consumed even when
        // there is no current hit.
        if (m_current >= 0) stepTo(msg.key == YQVK_UP ? m_list->previousRow() : m_list->nextRow());
        return true;
      }
      return false;
  }
  return false;
}

void CFindTextPDlg::OnOK() {
  // Enter does nothing while Find is disabled.
  if (GetDlgItem(kFind)->IsWindowEnabled()) runFind();
}

void CFindTextPDlg::OnHotKey(int id) {
  // Period shows the replace row and comma hides it; each is ignored when the row is already in
  // that state.
  if (id == kMoreHotKey && !m_replaceMode) setReplaceMode(true);
  else if (id == kFewerHotKey && m_replaceMode) setReplaceMode(false);
}

void CFindTextPDlg::OnMessage(unsigned message, long long) {
  // Only kRefreshMessage is handled. It hooks up the indexers, prepares the current document's
  // result store and starts following that document.
  if (message != kRefreshMessage) return;
  YqApDocument* doc = curDoc();
  if (!doc || !doc->database()) return;
  listenToTextIndexers();
  FindResultManager::instance().prepareDocument(doc);
  FindResultDocumentSync::instance().follow(doc);
}

void CFindTextPDlg::OnNotify(const YqUiNotification& n) {
  using N = YqUiNotify;
  switch (n.id) {
    case kFindBox:
      // Typing and history picks both go through onFindTextChanged. The box notifications return
      // here and never reach the click switch.
      if (n.code == N::kSelChange) onFindTextChanged(true);
      else if (n.code == N::kEditChange) onFindTextChanged(false);
      return;
    case kReplaceBox:
      if (n.code == N::kSelChange) {
        const int sel = comboBox(kReplaceBox)->GetCurSel();
        // A selection change with no selected item keeps the old replace text.
        if (sel >= 0) m_replaceText = comboBox(kReplaceBox)->GetLBText(sel);
      } else if (n.code == N::kEditChange) {
        m_replaceText = GetDlgItemText(kReplaceBox);
      }
      return;
    case kScope:
      if (n.code == N::kSelChange) onScopeChanged();
      return;
    case kList:
      if (n.code == N::kItemClick) onListClick(n.row);
      else if (n.code == N::kItemChanged) onListSelectionChanged();
      else if (n.code == N::kColumnClick) m_list->onColumnClick(n.column);
      else if (n.code == N::kKillFocus) {
        // When the list loses focus, the highlight is dropped and the running command is
        // cancelled.
        clearHighlight();
        yqedMenuMacro(u"^C");
      }
      return;
    default:
      break;
  }
  // The remaining controls react only to clicks.
  if (n.code != N::kClicked) return;
  switch (n.id) {
    case kFind: runFind(); break;
    case kReplace: onReplace(); break;
    case kReplaceAll: onReplaceAll(); break;
    case kSelectArea: startAreaPick(); break;
    case kPickFind: startTextPick(false); break;
    case kPickReplace: startTextPick(true); break;
    case kLocate: locateCurrent(); break;
    case kExact:
    // A click on Exact or Match case only reruns the enabling, which resets the search.
    case kMatchCase: refreshButtons(); break;
    case kReplaceMode: setReplaceMode(IsDlgButtonChecked(kReplaceMode) != 0); break;
    case kShowFrames:
    case kShowNumbers:
    case kZoomOnSelect: onMarkLookChanged(n.id); break;
    case kExport: exportCsv(); break;
    case kPrevious:
      if (m_current >= 0) stepTo(m_list->previousRow());
      break;
    case kNext:
      if (m_current >= 0) stepTo(m_list->nextRow());
      break;
    default: break;
  }
}

// ---- the palette's hide and the other document

void CFindTextPDlg::onPaletteHidden() {
  // m_closing is true while everything is emptied, so PreTranslateMessage skips its counter update
  // meanwhile.
  m_closing = true;
  // Saves the ignore flag and writes back the CMDECHO value the constructor saved.
  SearchOptionsStore::savePaletteIgnoreXref(m_ignoreXref);
  CCommonFun::yqedSetVarEx(u"CMDECHO", m_savedCmdEcho);
  m_selectedIds.clear();
  comboBox(kFindBox)->ResetContent();
  comboBox(kReplaceBox)->ResetContent();
  m_list->control().DeleteAllItems();
  clearHighlight();
  m_closing = false;
}

// Returns the selected item's text, else the newest history entry, else an empty string.
YqString CFindTextPDlg::rememberedFindText() const {
  const CYqUiComboBox* box = comboBox(kFindBox);
  const int sel = box->GetCurSel();
  if (sel >= 0) return box->GetLBText(sel);
  if (box->GetCount() > 0) return box->GetLBText(0);
  return {};
}

// Empties everything tied to the previous document: the highlight, both histories, the list, the
// session's hits, the new hits, the current and last-listed indexes, the marks and the selected
// objects.
void CFindTextPDlg::emptyForOtherDocument() {
  clearHighlight();
  comboBox(kFindBox)->ResetContent();
  comboBox(kReplaceBox)->ResetContent();
  m_list->control().DeleteAllItems();
  m_session->setHits({});
  m_newHits.clear();
  m_current = -1;
  m_lastListed = -1;
  clearMarks(false, false);
  m_selectedIds.clear();
  m_closing = false;
}
