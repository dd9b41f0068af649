/*
 * Builds CSV text from the first rows of the list and writes it to a file the user picks. It stops
 * with a warning box when there are no hits or no file name, and with an error box when the write
 * fails. After the header line from resources, each row gives its number column as an integer,
 * then the columns from kSpace through kText, each passed through csvField. On success, the file's
 * name and folder are shown in a modal completion dialog.
 */
#include "FindListCsvExport.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "CFindListCtrl.h"
#include "CYqMessageDlg.h"
#include "CYqUiListCtrl.h"
#include "YqFindCsv.h"
#include "YqFindRes.h"
#include "YqUiService.h"

namespace {
YqString title() { return findResText(YqFindText::TextFindTitle); }

std::string csvOf(const CYqUiListCtrl& list, size_t hitCount) {
  std::string csv = yq::toUtf8(findResText(YqFindText::TextHitsCsvHeader));
  // Rows are capped by the list's own count, clamped at zero: hitCount 5 with 3 list rows writes 3
  // lines.
  const size_t rows = std::min(hitCount, static_cast<size_t>(std::max(0, list.GetItemCount())));
  for (size_t i = 0; i < rows; ++i) {
    const int row = static_cast<int>(i);
    csv += std::to_string(CFindListCtrl::numberOf(list.GetItemText(row, CFindListCtrl::kNumber)));
    for (int c = CFindListCtrl::kSpace; c <= CFindListCtrl::kText; ++c) {
      csv += ',';
      csv += csvField(list.GetItemText(row, c));
    }
    csv += '\n';
  }
  return csv;
}
}  // namespace

bool exportFindListCsv(const CYqUiListCtrl& list, size_t hitCount) {
  if (hitCount == 0) {
    YqUiMessageBox(findResText(YqFindText::NoTextHitsToExport), title(), YQMB_OK | YQMB_ICONWARNING);
    return false;
  }
  YqUiFileRequest request;
  request.save = true;
  request.title = findResText(YqFindText::ChooseSavePath);
  request.defaultPath = u"data";
  request.filter = u"csv file(*.csv)";
  const std::optional<YqString> chosen = yquiService()->fileDialog(request);
  // No value means the user cancelled, so nothing is said.
  if (!chosen) return false;
  // A dialog that answers with no name has failed.
  if (chosen->empty()) {
    YqUiMessageBox(findResText(YqFindText::NoOutputFileName), title(), YQMB_OK | YQMB_ICONWARNING);
    return false;
  }
  const YqString path = csvFilePath(*chosen);
  if (!writeUtf8CsvFile(path, csvOf(list, hitCount))) {
    YqUiMessageBox(findResText(YqFindText::TextHitsExportFailed), title(), YQMB_OK | YQMB_ICONERROR);
    return false;
  }
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(yq::toUtf8(path), ec);
  COutPutComplete done({yq::fromUtf8(file.filename().string())}, yq::fromUtf8(file.parent_path().string()),
                       title(), findResText(YqFindText::ExportSucceeded));
  done.DoModal();
  return true;
}
