// The Find and Replace dialog's controls: initialisation, the option boxes
// and their profile values, more and fewer options, list mode, the scope
// list, the picks, the global texts and closing.
#include "CYqTextFindDlg.h"

#include <algorithm>

#include "CCommonFun.h"
#include "FindOneTextPick.h"
#include "RxSelectSet.h"
#include "SearchOptionsStore.h"
#include "SearchWindowTexts.h"
#include "FindReplaceQuestions.h"
#include "TextSearchSession.h"
#include "YqFindRes.h"
#include "YqGlobalVarManager.h"

namespace {
// These are heights before DPI scaling. The client area grows or shrinks by kOptionsHeight when
// the option boxes are shown or hidden, and by kListHeight when list mode is switched.
constexpr int kOptionsHeight = 200;
constexpr int kListHeight = 190;
// This is the entry limit passed to AddHistory for both text boxes.
constexpr int kHistoryEntries = 6;
constexpr const char16_t* kFindVar = u"g_findtext";
constexpr const char16_t* kReplaceVar = u"g_findreplace";

// The option boxes 4001-4014, in order, and their switches.
constexpr int32_t SearchOptions::*kBoxes[] = {
    &SearchOptions::wholeWord,   &SearchOptions::matchCase, &SearchOptions::wildcards,
    &SearchOptions::searchXref,  &SearchOptions::searchBlock, &SearchOptions::ignoreHidden,
    &SearchOptions::accent,      &SearchOptions::fullHalfForm, &SearchOptions::blockAttr,
    &SearchOptions::dimText,     &SearchOptions::text,      &SearchOptions::tableText,
    &SearchOptions::linkDesc,    &SearchOptions::linkURL,
};
// This keeps one member pointer per option box id, so kBoxes[id - kFirstOption] is valid for every
// id from 4001 to 4014.
static_assert(std::size(kBoxes) == CYqTextFindDlg::kLastOption - CYqTextFindDlg::kFirstOption + 1);
constexpr int kWholeWordBox = 4001, kWildcardsBox = 4003;

// What list mode moves down: the row under the list (the zoom button's too)
// and the option frames.
constexpr int kBelowList[] = {CYqTextFindDlg::kListMode, CYqTextFindDlg::kOptions, CYqTextFindDlg::kZoom,
                              CYqTextFindDlg::kSearchFrame,
                              CYqTextFindDlg::kKindFrame, 4001, 4002, 4003, 4004, 4005, 4006, 4007,
                              4008, 4009, 4010, 4011, 4012, 4013, 4014};

int dpi(int size) { return YvUiGetCtrlDPISize(size); }

// When getVar fails, the variable is registered with an empty value and the empty string is
// returned.
YqString globalText(const char16_t* name) {
  YqGlobalVarManager* vars = YqGlobalVarManager::instance();
  YqString value;
  if (!vars->getVar(name, value)) vars->registerVar(name, YqString());
  return value;
}

}  // namespace

// The session holds a reference to *m_ask, and m_ask holds one to m_ignoreXref. This only works
// because the class declares m_ignoreXref, m_ask and m_session in that order; reordering them
// would hand out references to unconstructed members.
CYqTextFindDlg::CYqTextFindDlg(YqResHandle res)
    : CYqUiCmdDialog(237, res),
      m_ask(std::make_unique<FindReplaceQuestions>(m_ignoreXref)),
      m_session(std::make_unique<TextSearchSession>(*m_ask)) {
  SetRegistryKeyName(u"CYqTextFindDlg");
  // CMDECHO stays at 0 while the dialog exists, and the destructor restores the saved value. 1 is
  // passed as the fallback.
  m_savedCmdEcho = searchIntVar(u"CMDECHO", 1);
  CCommonFun::yqedSetVarEx(u"CMDECHO", 0);
}

CYqTextFindDlg::~CYqTextFindDlg() {
  // The shown hit is closed before the echo setting is restored and the window destroyed.
  m_session->closeShown();
  CCommonFun::yqedSetVarEx(u"CMDECHO", m_savedCmdEcho);
  DestroyWindow();
}

// Ids are appended, so repeated calls accumulate and duplicates are kept.
void CYqTextFindDlg::addSelectedObjects(const std::vector<YqDbObjectId>& ids) {
  m_selectedIds.insert(m_selectedIds.end(), ids.begin(), ids.end());
}

void CYqTextFindDlg::OnInitDialog() {
  // fillScopeList and refreshFindButton, both called further down, depend on this kind.
  m_scopeSetKind = searchScopeSetKind();

  DialogStoredOptions stored;
  // The current flag goes in and the loaded one comes back out, so a value that loadDialog leaves
  // alone is kept.
  stored.ignoreXrefReplace = m_ignoreXref;
  SearchOptionsStore::loadDialog(stored);
  m_options = stored.options;
  m_ignoreXref = stored.ignoreXrefReplace;
  for (int id = kFirstOption; id <= kLastOption; ++id)
    CheckDlgButton(id, m_options.*kBoxes[id - kFirstOption] ? 1 : 0);
  // Whole word is disabled while wildcards is checked; OnNotify keeps the same rule on clicks.
  GetDlgItem(kWholeWordBox)->EnableWindow(!IsDlgButtonChecked(kWildcardsBox));

  // The texts left by the last dialog in the global variables seed each box's history; empty texts
  // are not added.
  m_findText = globalText(kFindVar);
  m_replaceText = globalText(kReplaceVar);
  if (!m_findText.empty()) addToHistory(kFindBox, m_findText);
  if (!m_replaceText.empty()) addToHistory(kReplaceBox, m_replaceText);

  GetDlgItem(kListMode)->SetToolTip(findResText(YqFindText::ListResultsTip));
  GetDlgItem(kSelectObjects)->SetToolTip(findResText(YqFindText::SelectObjectsTip));
  GetDlgItem(kOptions)->SetToolTip(findResText(YqFindText::MoreOptionsTip));
  GetDlgItem(kZoom)->SetToolTip(findResText(YqFindText::ZoomToResultTip));
  GetDlgItem(kFind)->SetToolTip(findButtonToolTip());
  const YqString pickTip = pickTextToolTip();
  GetDlgItem(kPickFind)->SetToolTip(pickTip);
  GetDlgItem(kPickReplace)->SetToolTip(pickTip);

  CYqUiListCtrl* list = listCtrl(kList);
  list->InsertColumn(0, findResDialogLocationTitle(), dpi(125));
  list->InsertColumn(1, findResText(YqFindText::ObjectTypeColumn), dpi(125));
  list->InsertColumn(2, findResText(YqFindText::TextColumn), dpi(258));
  fillScopeList();
  CenterWindow();
  // OnHotKey maps these two ids to fewer and more options.
  RegisterHotKey(kFewerHotKey, YQVK_OEM_COMMA, true, false, true);
  RegisterHotKey(kMoreHotKey, YQVK_OEM_PERIOD, true, false, true);
  // List mode is only switched on when stored, because m_listMode already starts false.
  if (stored.listResult) setListMode(true);
  // The Find button is updated last, once the texts and the scope list are in place.
  refreshFindButton();
}

// ---- scope

void CYqTextFindDlg::fillScopeList() {
  // Reference editing offers the selected objects only, the block editor no
  // whole drawing.
  const int first = m_scopeSetKind == 0 ? kSelectedObjects : m_scopeSetKind == 1 ? kCurrentSpace : kWholeDrawing;
  // The final argument tells whether any objects were preselected.
  fillSearchScopeList(*comboBox(kScope),
                      {{kWholeDrawing, YqFindText::ScopeWholeDrawing},
                       {kCurrentSpace, YqFindText::ScopeCurrentSpace},
                       {kSelectedObjects, YqFindText::ScopeSelectedObjects}},
                      first, !m_selectedIds.empty());
}

// With no selection the scope counts as the whole drawing; otherwise the item data holds the Scope
// value.
int CYqTextFindDlg::scopeValue() const {
  const CYqUiComboBox* box = comboBox(kScope);
  const int sel = box->GetCurSel();
  return sel < 0 ? kWholeDrawing : box->GetItemData(sel);
}

// Kind 0 (selected objects only) needs preselected objects, and choosing Selected objects with
// none picked also disables Find. For example, with kind 2, scope Whole drawing and the text
// "abc", Find is enabled.
void CYqTextFindDlg::refreshFindButton() {
  const bool scopeAllows = m_scopeSetKind != 0 || !m_selectedIds.empty();
  const bool objectsMissing = scopeValue() == kSelectedObjects && m_selectedIds.empty();
  GetDlgItem(kFind)->EnableWindow(!m_findText.empty() && scopeAllows && !objectsMissing);
}

// ---- options and list mode

void CYqTextFindDlg::readOptions() {
  // Each box is written through kBoxes into its SearchOptions field as 1 or 0.
  for (int id = kFirstOption; id <= kLastOption; ++id)
    m_options.*kBoxes[id - kFirstOption] = IsDlgButtonChecked(id) ? 1 : 0;
}

// Top and bottom shift together, so each control keeps its height.
void CYqTextFindDlg::moveControls(const int* ids, size_t count, int dy) {
  for (size_t i = 0; i < count; ++i) {
    CYqUiWnd* w = GetDlgItem(ids[i]);
    YqUiRect r = w->GetWindowRect();
    r.top += dy;
    r.bottom += dy;
    w->MoveWindow(r);
  }
}

void CYqTextFindDlg::showOptions(bool expand) {
  // The early return keeps the size change from being applied twice for the same state.
  if (expand == m_expanded) return;
  m_expanded = expand;
  for (int id = kFirstOption; id <= kLastOption; ++id) GetDlgItem(id)->ShowWindow(expand);
  GetDlgItem(kSearchFrame)->ShowWindow(expand);
  GetDlgItem(kKindFrame)->ShowWindow(expand);
  const YqUiRect client = GetClientRect();
  // The height changes by dpi(±200); the bitmap and tooltip then show what the next click will do.
  SetClientSize(client.width(), client.height() + dpi(expand ? kOptionsHeight : -kOptionsHeight));
  button(kOptions)->SetBitmap(expand ? "IDB_BMP_FIND_CLOSE_UP" : "IDB_BMP_FIND_CLOSEUP_DOWN");
  GetDlgItem(kOptions)->SetToolTip(expand ? findResText(YqFindText::FewerOptionsTip)
                                          : findResText(YqFindText::MoreOptionsTip));
}

void CYqTextFindDlg::setListMode(bool on) {
  // The box is checked before the early return, so it matches the mode even when nothing else
  // changes.
  CheckDlgButton(kListMode, on ? 1 : 0);
  if (on == m_listMode) return;
  m_listMode = on;
  GetDlgItem(kList)->ShowWindow(on);
  GetDlgItem(kZoom)->ShowWindow(on);
  // Turning the mode on moves every kBelowList control down by dpi(190) and makes the client area
  // that much taller; turning it off reverses both.
  const int dy = dpi(on ? kListHeight : -kListHeight);
  moveControls(kBelowList, std::size(kBelowList), dy);
  const YqUiRect client = GetClientRect();
  SetClientSize(client.width(), client.height() + dy);
  // On each switch the texts are read from the boxes and published to the global variables.
  readTexts();
  writeGlobalTexts();
}

// ---- texts

void CYqTextFindDlg::readTexts() {
  m_findText = GetDlgItemText(kFindBox);
  m_replaceText = GetDlgItemText(kReplaceBox);
}

void CYqTextFindDlg::writeGlobalTexts() {
  YqGlobalVarManager* vars = YqGlobalVarManager::instance();
  // A variable is registered first if it isn't yet, so that setVar finds it.
  for (const char16_t* name : {kFindVar, kReplaceVar})
    if (!vars->isRegistered(name)) vars->registerVar(name);
  vars->setVar(kFindVar, m_findText);
  vars->setVar(kReplaceVar, m_replaceText);
}

void CYqTextFindDlg::addToHistory(int boxId, YqStringView text) {
  comboBox(boxId)->AddHistory(text, kHistoryEntries);
}

// ---- picks

void CYqTextFindDlg::selectObjects() {
  // The highlight is cleared before the editor command hands the user over to the drawing.
  clearHighlight();
  BeginEditorCommand();
  RxSelectSet selection;
  const int rc = selection.userSelect();
  CompleteEditorCommand();
  // Only a successful, non-empty selection replaces the ids and the scope choice. A cancelled pick
  // keeps the old ids, but the search is reset either way.
  if (rc == RTNORM && !selection.ids().empty()) {
    m_selectedIds = selection.ids();
    CYqUiComboBox* box = comboBox(kScope);
    // The last entry is Selected objects, the last item fillScopeList passes.
    box->SetCurSel(box->GetCount() - 1);
  }
  resetSearch();
  refreshFindButton();
  GetDlgItem(kFindBox)->SetFocus();
}

void CYqTextFindDlg::pickText(bool forReplace) {
  clearHighlight();
  BeginEditorCommand();
  YqString text;
  const int rc = pickOneText(text);
  CompleteEditorCommand();
  // A cancelled or empty pick changes nothing.
  if (rc != RTNORM || text.empty()) return;
  // A replace pick doesn't reset the search, because the hits don't depend on the replace text.
  if (forReplace) {
    addToHistory(kReplaceBox, text);
    m_replaceText = text;
    return;
  }
  addToHistory(kFindBox, text);
  m_findText = text;
  resetSearch();
  refreshFindButton();
}

// ---- messages

void CYqTextFindDlg::OnNotify(const YqUiNotification& n) {
  using N = YqUiNotify;
  if (n.id == kFindBox && (n.code == N::kEditChange || n.code == N::kSelChange)) {
    const int sel = comboBox(kFindBox)->GetCurSel();
    // A selection change takes the chosen history item's text; typing takes the edit text.
    m_findText = n.code == N::kSelChange && sel >= 0 ? comboBox(kFindBox)->GetLBText(sel) : GetDlgItemText(kFindBox);
    resetSearch();
    refreshFindButton();
    return;
  }
  if (n.id == kReplaceBox && (n.code == N::kEditChange || n.code == N::kSelChange)) {
    const int sel = comboBox(kReplaceBox)->GetCurSel();
    m_replaceText =
        n.code == N::kSelChange && sel >= 0 ? comboBox(kReplaceBox)->GetLBText(sel) : GetDlgItemText(kReplaceBox);
    // A change of the replace text leaves the hits and the Find button as they are.
    return;
  }
  if (n.id == kScope && n.code == N::kSelChange) {
    resetSearch();
    refreshFindButton();
    return;
  }
  if (n.id == kList) {
    // m_current tracks the list row that find-next in list mode steps on from.
    if (n.code == N::kDblClick) zoomToCurrent();
    else if (n.code == N::kItemChanged) m_current = n.row;
    return;
  }
  if (n.code != N::kClicked) return;
  if (n.id >= kFirstOption && n.id <= kLastOption) {
    // Any click on wildcards clears whole word, which is then enabled only while wildcards is off.
    if (n.id == kWildcardsBox) {
      CheckDlgButton(kWholeWordBox, 0);
      GetDlgItem(kWholeWordBox)->EnableWindow(!IsDlgButtonChecked(kWildcardsBox));
    }
    // The hits are dropped because they were found under the old options.
    readOptions();
    resetSearch();
    return;
  }
  switch (n.id) {
    case kFind: onFind(); break;
    case kReplaceAll: onReplaceAll(); break;
    case kClose: close(); break;
    case kSelectObjects: selectObjects(); break;
    case kPickFind: pickText(false); break;
    case kPickReplace: pickText(true); break;
    case kZoom: zoomToCurrent(); break;
    case kListMode: setListMode(IsDlgButtonChecked(kListMode) != 0); break;
    case kOptions: showOptions(!m_expanded); break;
    default: break;
  }
}

bool CYqTextFindDlg::PreTranslateMessage(const YqUiMessage& msg) {
  // Enter without Alt or Ctrl is consumed and sent to OnOK; every other message passes on.
  if (msg.kind == YqUiMessage::kKeyDown && msg.key == YQVK_RETURN && !msg.alt && !msg.control) {
    OnOK();
    return true;
  }
  return false;
}

void CYqTextFindDlg::OnHotKey(int id) {
  if (id == kFewerHotKey && m_expanded) showOptions(false);
  else if (id == kMoreHotKey && !m_expanded) showOptions(true);
}

void CYqTextFindDlg::OnOK() {
  // Enter searches only while Find is enabled, so it obeys the same rules as the button.
  if (GetDlgItem(kFind)->IsWindowEnabled()) onFind();
}

// Esc and the close box close as Close does.
void CYqTextFindDlg::OnCancel() { close(); }

void CYqTextFindDlg::close() {
  // The flag keeps a second close from saving and ending the dialog again.
  if (m_closing) return;
  m_closing = true;
  clearHighlight();
  // The boxes and texts are read back first, so the profile and the global variables receive what
  // the controls show.
  readOptions();
  readTexts();
  DialogStoredOptions stored;
  stored.options = m_options;
  stored.listResult = m_listMode;
  stored.ignoreXrefReplace = m_ignoreXref;
  SearchOptionsStore::saveDialog(stored);
  writeGlobalTexts();
  EndDialog(YQIDOK);
}
