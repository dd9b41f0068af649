/*
 * Fills and drives the results panel from the current drawing's history. refresh rebuilds the
 * records list and clears the occurrence list and the selection. select points m_selected into the
 * history vector and lists its hits. remove erases a record and then refreshes, and the two
 * exports write CSV files through askCsvPath and writeOrSay. The history calls refresh through the
 * listener set in OnInitDialog, and the destructor clears that listener.
 */
#include "CFinEntResultDlg.h"

#include <string>

#include "CYqEdRegistry.h"
#include "FindEntHistory.h"
#include "FindEntOccurrenceCsv.h"
#include "FindEntZoom.h"
#include "YqFindCsv.h"
#include "YqFindRes.h"
#include "YqUiService.h"

namespace {
constexpr const char16_t* kOptionsKey = u"Dialogs\\FinEntResult";
constexpr const char16_t* kEnlargeValue = u"EnlargeDisplayCheck";

// Both the profile key and the subkey must open with a result of 0; otherwise options are neither
// read nor written.
bool openOptions(CYqEdRegistry& reg) { return reg.GetCurrentProfileKeyEx() == 0 && reg.openSubKey(kOptionsKey) == 0; }

YqString number(size_t n) { return yq::fromUtf8(std::to_string(n)); }

// The path for an export, asked with its proposed name; empty when the user
// cancels (or no path can be had, which is said).
YqString askCsvPath(const YqString& proposed) {
  YqUiFileRequest request;
  request.save = true;
  request.title = findResText(YqFindText::ChooseSavePath);
  request.defaultPath = proposed;
  request.filter = u"csv file(*.csv)";
  // No value means the dialog was cancelled, and nothing is said. An empty value gets a warning.
  // Both cases return an empty path, which callers take as "stop".
  const std::optional<YqString> path = yquiService()->fileDialog(request);
  if (!path) return {};
  if (path->empty()) {
    YqUiMessageBox(findResText(YqFindText::NoOutputFileName), u"", YQMB_OK | YQMB_ICONWARNING);
    return {};
  }
  return csvFilePath(*path);
}

void writeOrSay(const YqString& path, const std::string& text) {
  if (!writeUtf8CsvFile(path, text))
    YqUiMessageBox(findResText(YqFindText::FigureStatsExportFailed), u"", YQMB_OK | YQMB_ICONERROR);
}
}  // namespace

CFinEntResultDlg::CFinEntResultDlg(YqResHandle res, FindEntHistory& history)
    : CYqUiDialog(61051, res), m_history(history) {}

CFinEntResultDlg::~CFinEntResultDlg() {
  // Clears the listener first, so a later history change cannot call refresh on a dialog that is
  // being destroyed.
  m_history.setListener({});
  DestroyWindow();
}

void CFinEntResultDlg::OnInitDialog() {
  CYqUiListCtrl* records = listCtrl(kRecords);
  const int width = records->GetWindowRect().width();
  records->InsertColumn(0, findResText(YqFindText::NumberColumn), YvUiGetCtrlDPISize(40));
  // The name column takes the list width less the other columns' share, and is never under 40. For
  // example, a 400-wide list at a DPI scale of 1 gives 400 - 150 = 250.
  records->InsertColumn(1, findResText(YqFindText::NameColumn), std::max(40, width - YvUiGetCtrlDPISize(150)));
  records->InsertColumn(2, findResText(YqFindText::CountColumn), YvUiGetCtrlDPISize(70));
  records->InsertColumn(3, findResText(YqFindText::ActionColumn), YvUiGetCtrlDPISize(40));
  CYqUiListCtrl* occurrences = listCtrl(kOccurrences);
  occurrences->InsertColumn(0, findResText(YqFindText::OccurrenceNumberColumn), YvUiGetCtrlDPISize(40));
  occurrences->InsertColumn(1, findResObjectLocationTitle(), YvUiGetCtrlDPISize(60));
  occurrences->InsertColumn(2, findResText(YqFindText::CoordinatesColumn),
                            std::max(40, occurrences->GetWindowRect().width() - YvUiGetCtrlDPISize(95)));
  CYqEdRegistry reg;
  // The box is checked when the options key cannot be opened, and also when it can but has no
  // stored value, since the default is true.
  CheckDlgButton(kEnlarge, !openOptions(reg) || reg.GetValueB(kEnlargeValue, true) ? 1 : 0);
  m_history.setListener([this] { refresh(); });
  refresh();
}

void CFinEntResultDlg::refresh() {
  CYqUiListCtrl* records = listCtrl(kRecords);
  records->DeleteAllItems();
  const std::vector<FindEntRecord>& history = m_history.ofCurrent();
  for (size_t i = 0; i < history.size(); ++i) {
    const int row = records->InsertItem(records->GetItemCount(), number(i + 1));
    records->SetItemText(row, 1, history[i].name);
    records->SetItemText(row, 2, number(history[i].hits.size()));
    records->SetItemText(row, 3, findResText(YqFindText::DeleteRecord));
    // Each row keeps its index in the history vector.
    records->SetItemData(row, static_cast<long long>(i));
  }
  SetDlgItemText(kName, u"");
  GetDlgItem(kName)->SetToolTip(u"");
  listCtrl(kOccurrences)->DeleteAllItems();
  // m_selected points into the history vector, so it is dropped whenever the list is rebuilt.
  m_selected = nullptr;
}

void CFinEntResultDlg::select(int row) {
  const std::vector<FindEntRecord>& history = m_history.ofCurrent();
  if (row < 0 || static_cast<size_t>(row) >= history.size()) return;
  // This pointer stays valid only until the vector changes. remove and refresh both reset it for
  // that reason.
  m_selected = &history[static_cast<size_t>(row)];
  SetDlgItemText(kName, m_selected->name);
  GetDlgItem(kName)->SetToolTip(m_selected->name);
  CYqUiListCtrl* occurrences = listCtrl(kOccurrences);
  occurrences->DeleteAllItems();
  for (size_t i = 0; i < m_selected->hits.size(); ++i) {
    const int r = occurrences->InsertItem(occurrences->GetItemCount(), number(i + 1));
    occurrences->SetItemText(r, 1, m_selected->hits[i].m_strLayout);
    occurrences->SetItemText(r, 2, m_selected->hits[i].m_strPosition);
  }
}

void CFinEntResultDlg::remove(int row) {
  std::vector<FindEntRecord>& history = m_history.ofCurrent();
  if (row < 0 || static_cast<size_t>(row) >= history.size()) return;
  if (YqUiMessageBox(findResText(YqFindText::ConfirmDeleteRecord), u"", YQMB_OKCANCEL | YQMB_ICONWARNING) != YQID_OK)
    return;
  // A row from the list is a history index, because refresh numbered the rows in vector order.
  history.erase(history.begin() + row);
  m_selected = nullptr;
  m_history.changed();  // refreshes this list too
  refresh();
}

void CFinEntResultDlg::exportHistory() {
  const std::vector<FindEntRecord>& history = m_history.ofCurrent();
  if (history.empty()) {
    YqUiMessageBox(findResText(YqFindText::NoFigureStatsToExport), u"", YQMB_OK);
    return;
  }
  const YqString path = askCsvPath(u"data");
  if (path.empty()) return;
  std::string text = yq::toUtf8(findResText(YqFindText::StatsHistoryCsvHeader));
  for (const FindEntRecord& r : history)
    text += csvField(r.name) + "," + std::to_string(r.hits.size()) + "," + yq::toUtf8(r.timeText) + "\n";
  writeOrSay(path, text);
}

void CFinEntResultDlg::exportOccurrences() {
  if (!m_selected || m_selected->hits.empty()) {
    YqUiMessageBox(findResText(YqFindText::NoOccurrencesToExport), u"", YQMB_OK | YQMB_ICONWARNING);
    return;
  }
  // The proposed file name carries the record's name, so "A" becomes "data(A)".
  const YqString path = askCsvPath(u"data(" + m_selected->name + u")");
  if (path.empty()) return;
  writeOrSay(path, findEntOccurrenceCsv(m_selected->hits));
}

void CFinEntResultDlg::OnNotify(const YqUiNotification& n) {
  using N = YqUiNotify;
  // Column 3 holds the delete action. A click on any other cell selects the record.
  if (n.id == kRecords && n.code == N::kItemClick && n.row >= 0) {
    if (n.column == 3) remove(n.row);
    else if (n.column >= 0) select(n.row);
    return;
  }
  // The row is checked against the selected record's hits before it is used as an index.
  if (n.id == kOccurrences && n.code == N::kDblClick && m_selected && n.row >= 0 &&
      static_cast<size_t>(n.row) < m_selected->hits.size()) {
    zoomToOccurrence(m_selected->hits[static_cast<size_t>(n.row)], IsDlgButtonChecked(kEnlarge) != 0);
    listCtrl(kOccurrences)->SetFocus();
    return;
  }
  // Everything else handled here is a button click: one of the two exports, or the Enlarge box,
  // whose state is saved to the profile at once.
  if (n.code != N::kClicked) return;
  if (n.id == kExportHistory) exportHistory();
  else if (n.id == kExportOccurrences) exportOccurrences();
  else if (n.id == kEnlarge) {
    CYqEdRegistry reg;
    if (openOptions(reg)) reg.SetValueB(kEnlargeValue, IsDlgButtonChecked(kEnlarge) != 0);
  }
}

bool CFinEntResultDlg::PreTranslateMessage(const YqUiMessage& msg) {
  // Returning true for Enter and Escape consumes them, so neither key reaches the panel; OnOK and
  // OnCancel are empty as well.
  return msg.kind == YqUiMessage::kKeyDown && (msg.key == YQVK_RETURN || msg.key == YQVK_ESCAPE);
}
