// The statistics panel's controls: opening, the samples and the name, the
// scope and its area, the option boxes and their profile values.
#include "CFindEntDlg.h"

#include <algorithm>

#include "FindEntPreview.h"
#include "CYqEdRegistry.h"
#include "FindEntZoom.h"
#include "TextReplaceSummary.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqEdCommandLine.h"
#include "YqEdDisplay.h"
#include "YqFindRes.h"
#include "YqUiService.h"

namespace {
// The profile subkey that holds the panel's three check-box values.
constexpr const char16_t* kOptionsKey = u"Dialogs\\findent";
constexpr const char16_t* kEnlargeValue = u"EnlargeDisplayCheck";
constexpr const char16_t* kAddNoValue = u"AddNoCheck";
constexpr const char16_t* kSameAttributeValue = u"OnlyCountSameAttribute";
// The controls a block sample enables.
constexpr int kBlockOptions[] = {CFindEntDlg::kSameLayer, CFindEntDlg::kScaleLimit, CFindEntDlg::kSameAttribute,
                                 CFindEntDlg::kScaleValue, CFindEntDlg::kScaleLabel};

// Options are read or saved only when both the profile key and this subkey open with a result of
// 0.
bool openOptions(CYqEdRegistry& reg) { return reg.GetCurrentProfileKeyEx() == 0 && reg.openSubKey(kOptionsKey) == 0; }

// Only spaces and tabs are stripped. For example, "  ab \t" becomes "ab", and an all-blank text
// becomes empty.
YqString trimmed(const YqString& s) {
  const size_t a = s.find_first_not_of(u" \t");
  if (a == YqString::npos) return {};
  const size_t b = s.find_last_not_of(u" \t");
  return s.substr(a, b - a + 1);
}
}  // namespace

CFindEntDlg::CFindEntDlg(YqResHandle res, FindEntHistory& history) : CYqUiDialog(61040, res), m_history(history) {}

CFindEntDlg::~CFindEntDlg() {
  // Unregisters this panel as the area target before its marks and highlight go.
  setFindAreaTarget(FindAreaRequester::kStatistics, nullptr);
  eraseMarks();
  clearOccurrenceHighlight();
  DestroyWindow();
}

namespace {
// Below the list: its margin and the row of buttons under it.
constexpr int kListBottomMargin = 44;
constexpr int kButtonsFromBottom = 34;
constexpr int kListMinHeight = 100;
// The list's top in template units; the layout sizes below are measured from it.
constexpr int kListTop = 276;  // where the template puts it
}  // namespace

int CFindEntDlg::minimumHeight() {
  // The list top plus its minimum height plus the bottom margin. At a DPI scale of 1 this is 276 +
  // 100 + 44 = 420.
  return YvUiGetCtrlDPISize(kListTop + kListMinHeight + kListBottomMargin);
}

void CFindEntDlg::layoutControls(int height) {
  CYqUiWnd* list = GetDlgItem(kList);
  if (!list) return;
  YqUiRect r = list->GetWindowRect();
  // The list ends 44 units above the panel bottom but is never shorter than 100. For example,
  // height 600 with top 276 gives max(376, 556) = 556.
  r.bottom = std::max(r.top + YvUiGetCtrlDPISize(kListMinHeight), height - YvUiGetCtrlDPISize(kListBottomMargin));
  list->MoveWindow(r);
  // The button row starts 10 units below the list's new bottom.
  const int top = r.bottom + YvUiGetCtrlDPISize(kListBottomMargin - kButtonsFromBottom);
  for (int id : {kPrevious, kNext, kStore, kResults}) {
    CYqUiWnd* button = GetDlgItem(id);
    if (!button) continue;
    YqUiRect b = button->GetWindowRect();
    // The bottom is set from the old height before top is changed, so each button keeps its
    // height.
    b.bottom = top + b.height();
    b.top = top;
    button->MoveWindow(b);
  }
}

void CFindEntDlg::OnInitDialog() {
  CYqUiListCtrl* list = listCtrl(kList);
  list->InsertColumn(0, findResText(YqFindText::OccurrenceNumberColumn), YvUiGetCtrlDPISize(80));
  list->InsertColumn(1, findResObjectLocationTitle(), YvUiGetCtrlDPISize(100));
  list->InsertColumn(2, findResText(YqFindText::CoordinatesColumn), std::max(40, list->GetWindowRect().width() - YvUiGetCtrlDPISize(115)));
  CYqUiComboBox* scope = comboBox(kScope);
  const std::pair<int, YqFindText> entries[] = {
      {kWholeDrawing, YqFindText::FigureScopeWholeDrawing}, {kCurrentSpace, YqFindText::FigureScopeCurrentSpace},
      {kRectangle, YqFindText::ScopeRectangle}, {kIrregular, YqFindText::ScopeIrregularArea}};
  // Each entry stores its scope code as item data, which scopeValue reads back.
  for (const auto& [value, text] : entries) scope->SetItemData(scope->AddString(findResText(text)), value);
  scope->SetCurSel(0);
  GetDlgItem(kPick)->SetToolTip(findResText(YqFindText::PickSamplesTip));
  GetDlgItem(kSelectArea)->SetToolTip(findResText(YqFindText::SelectAreaTip));
  GetDlgItem(kSearch)->SetToolTip(findResText(YqFindText::StartSearchTip));
  SetDlgItemText(kScaleValue, u"1.0");
  // The block-only options stay disabled until setSamples finds a block reference among the
  // samples.
  for (int id : kBlockOptions) GetDlgItem(id)->EnableWindow(false);
  GetDlgItem(kStore)->EnableWindow(false);
  setStatus(0, 0);
  CheckDlgButton(kShowPins, 1);
  CYqEdRegistry reg;
  const bool opened = openOptions(reg);
  // A box is checked when the key cannot be opened, and also when the value is missing, since the
  // default is true.
  CheckDlgButton(kEnlarge, !opened || reg.GetValueB(kEnlargeValue, true) ? 1 : 0);
  CheckDlgButton(kShowNumbers, !opened || reg.GetValueB(kAddNoValue, true) ? 1 : 0);
  CheckDlgButton(kSameAttribute, !opened || reg.GetValueB(kSameAttributeValue, true) ? 1 : 0);
  setFindAreaTarget(FindAreaRequester::kStatistics, this);
}

// Nothing is saved when the options key cannot be opened.
void CFindEntDlg::saveOptions() {
  CYqEdRegistry reg;
  if (!openOptions(reg)) return;
  reg.SetValueB(kEnlargeValue, IsDlgButtonChecked(kEnlarge) != 0);
  reg.SetValueB(kAddNoValue, IsDlgButtonChecked(kShowNumbers) != 0);
  reg.SetValueB(kSameAttributeValue, IsDlgButtonChecked(kSameAttribute) != 0);
}

void CFindEntDlg::setStatus(long long count, long long current) {
  SetDlgItemText(kStatus, TextReplaceSummary::foundCounter(count, current, count));
}

// ---- samples

void CFindEntDlg::resetPanel() {
  // Clears every result of the last search, so Store stays disabled until a new search.
  m_samples.clear();
  listCtrl(kList)->DeleteAllItems();
  if (CYqUiImageBox* preview = imageBox(kPreview)) preview->Clear();
  m_record = FindEntRecord();
  m_found = false;
  m_current = -1;
  clearOccurrenceHighlight();
  eraseMarks();
  setStatus(0, 0);
  GetDlgItem(kStore)->EnableWindow(false);
}

void CFindEntDlg::startSamplePick() {
  resetPanel();
  m_newSamples = true;
  // "^C^C" ends any running command first. FINDENTSELENT then runs the pick, and
  // FindEntSSGetFilterEx acts while that command name is current.
  yqedMenuMacro(u"^C^C");
  SetFocus();
  yqedMenuMacro(u"_.FINDENTSELENT _EntSel");
}

void CFindEntDlg::setSamples(const std::vector<YqDbObjectId>& ids) {
  m_samples = ids;
  int blocks = 0;
  YqString blockName;
  // Counts block references among the ids. When several have names, blockName ends up with the
  // last one.
  for (YqDbObjectId id : ids) {
    YqDbObjectPointer<YqDbBlockReference> ref(id, YqDb::kForRead);
    if (!ref) continue;
    ++blocks;
    YqDbObjectPointer<YqDbBlockTableRecord> block(ref->blockTableRecord(), YqDb::kForRead);
    if (block) blockName = block->getName();
  }
  yqedUpdateDisplay();
  for (int id : kBlockOptions) GetDlgItem(id)->EnableWindow(blocks > 0);
  // A single block sample proposes its block name; anything else proposes the next free default
  // name.
  SetDlgItemText(kName, ids.size() == 1 && blocks == 1 && !blockName.empty() ? blockName : proposedName());
  // The preview is drawn only when the box exists and has a visible width.
  if (CYqUiImageBox* preview = imageBox(kPreview); preview && preview->GetWindowRect().width() > 0)
    showSamplePreview(*preview, ids);
}

YqString CFindEntDlg::proposedName() const {
  const std::vector<FindEntRecord>& records = m_history.ofCurrent();
  const YqString base = findResText(YqFindText::StatsDefaultName);
  // Tries base+1, base+2 and so on until no stored name matches ignoring case. With base "S" and
  // records "S1" and "s2", it returns "S3". The loop ends because the records are finite.
  for (int n = 1;; ++n) {
    const YqString name = base + yq::fromUtf8(std::to_string(n));
    if (std::none_of(records.begin(), records.end(),
                     [&name](const FindEntRecord& r) { return yq::equalsNoCase(r.name, name); }))
      return name;
  }
}

bool CFindEntDlg::checkName(YqString& name) const {
  name = trimmed(GetDlgItemText(kName));
  if (name.empty()) {
    YqUiMessageBox(findResText(YqFindText::StatsNameEmpty), u"", YQMB_OK);
    return false;
  }
  // Any one of these characters makes the name rejected.
  if (name.find_first_of(u"\\<>/\":;?*|,=`") != YqString::npos) {
    YqUiMessageBox(findResText(YqFindText::StatsNameHasSpecialChars), u"", YQMB_OK);
    return false;
  }
  return true;
}

// ---- scope and area

int CFindEntDlg::scopeValue() const {
  const CYqUiComboBox* box = comboBox(kScope);
  const int sel = box->GetCurSel();
  // No selection gives kNoScope, which checkArea rejects.
  return sel < 0 ? kNoScope : box->GetItemData(sel);
}

void CFindEntDlg::onScopeChanged() {
  const int scope = scopeValue();
  GetDlgItem(kSelectArea)->ShowWindow(scope == kRectangle || scope == kIrregular);
  // Changing the scope drops the old area, so an area picked for one scope is never used by
  // another.
  if (scope == kRectangle) m_corner1 = m_corner2 = YqGePoint3d();
  if (scope == kIrregular) m_polygon.clear();
}

void CFindEntDlg::setAreaRectangle(const YqGePoint3d& first, const YqGePoint3d& opposite) {
  m_corner1 = first;
  m_corner2 = opposite;
}

void CFindEntDlg::setAreaPolygon(const std::vector<YqGePoint3d>& points) { m_polygon = points; }

bool CFindEntDlg::checkArea(int scope) const {
  if (scope == kNoScope) {
    YqUiMessageBox(findResText(YqFindText::AreaSelectionFailed), u"", YQMB_OK);
    return false;
  }
  // A rectangle is empty when all its corner coordinates differ by at most 1e-6. This is also true
  // right after the reset to the origin.
  const bool same = std::abs(m_corner1.x - m_corner2.x) <= 1e-6 && std::abs(m_corner1.y - m_corner2.y) <= 1e-6 &&
                    std::abs(m_corner1.z - m_corner2.z) <= 1e-6;
  if ((scope == kRectangle && same) || (scope == kIrregular && m_polygon.empty())) {
    YqUiMessageBox(findResText(YqFindText::PickAreaFirst), u"", YQMB_OK);
    return false;
  }
  return true;
}

// ---- messages

void CFindEntDlg::OnNotify(const YqUiNotification& n) {
  using N = YqUiNotify;
  if (n.id == kScope && n.code == N::kSelChange) {
    onScopeChanged();
    return;
  }
  if (n.id == kName && n.code == N::kEditChange) {
    // Editing the name disables Store until the next search enables it again.
    GetDlgItem(kStore)->EnableWindow(false);
    return;
  }
  if (n.id == kList) {
    if (n.code == N::kItemClick && n.row >= 0) step(n.row, m_zoomAllowed);
    return;
  }
  if (n.code != N::kClicked) return;
  switch (n.id) {
    case kPick: startSamplePick(); break;
    case kSelectArea:
      yqedMenuMacro(u"^C^C");
      // Only the rectangle scope uses corners. Any other scope starts a fresh polygon before the
      // area pick.
      if (scopeValue() == kRectangle) {
        yqedMenuMacro(u"_.FINDENTSELENT _AreaSel");
      } else {
        m_polygon.clear();
        yqedMenuMacro(u"_.FINDENTSELENT _SpecialArea");
      }
      break;
    case kSearch: search(); break;
    case kStore: store(); break;
    case kResults: yqedMenuMacro(u"^C^C_findentresult"); break;
    case kPrevious:
      // Previous wraps to the last hit. With 5 hits and m_current 0 or -1, it steps to index 4.
      if (!m_record.hits.empty()) step(m_current <= 0 ? static_cast<int>(m_record.hits.size()) - 1 : m_current - 1, m_zoomAllowed);
      break;
    case kNext:
      // Next wraps to the first hit. With 5 hits and m_current 4, it steps to 0; from -1 it steps
      // to 0.
      if (!m_record.hits.empty()) step(m_current + 1 >= static_cast<int>(m_record.hits.size()) ? 0 : m_current + 1, m_zoomAllowed);
      break;
    // The scale value can be edited only while Scale Limit is checked.
    case kScaleLimit: GetDlgItem(kScaleValue)->EnableWindow(IsDlgButtonChecked(kScaleLimit) != 0); break;
    case kShowPins:
    case kShowNumbers:
      setMarkLook();
      // Both boxes change how marks look, but only the numbers box is stored in the profile.
      if (n.id == kShowNumbers) saveOptions();
      break;
    case kEnlarge:
    case kSameAttribute: saveOptions(); break;
    default: break;
  }
}

bool CFindEntDlg::PreTranslateMessage(const YqUiMessage& msg) {
  // Enter and Escape are consumed, so they neither close the panel nor trigger a button.
  return msg.kind == YqUiMessage::kKeyDown && (msg.key == YQVK_RETURN || msg.key == YQVK_ESCAPE);
}
