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
YqString title() { return findResText(60332, u"文字查找"); }

std::string csvOf(const CYqUiListCtrl& list, size_t hitCount) {
  std::string csv = yq::toUtf8(findResText(60338, u"序号,对象位置,对象类型,文字\n"));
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
    YqUiMessageBox(findResText(60334, u"导出数据为空，请先执行“文字查找”命令产生数据!"), title(),
                   YQMB_OK | YQMB_ICONWARNING);
    return false;
  }
  YqUiFileRequest request;
  request.save = true;
  request.title = findResText(61081, u"选择保存路径");
  request.defaultPath = u"data";
  request.filter = u"csv file(*.csv)";
  const std::optional<YqString> chosen = yquiService()->fileDialog(request);
  if (!chosen) return false;
  // A dialog that answers with no name has failed.
  if (chosen->empty()) {
    YqUiMessageBox(findResText(61082, u"获取输出文件名失败，无法保存文件!"), title(),
                   YQMB_OK | YQMB_ICONWARNING);
    return false;
  }
  const YqString path = csvFilePath(*chosen);
  if (!writeUtf8CsvFile(path, csvOf(list, hitCount))) {
    YqUiMessageBox(
        findResText(60337, u"输出EXCEL文件失败，无法打开该文件，请检查此文件是否被其他程序打开!"),
        title(), YQMB_OK | YQMB_ICONERROR);
    return false;
  }
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(yq::toUtf8(path), ec);
  COutPutComplete done({yq::fromUtf8(file.filename().string())}, yq::fromUtf8(file.parent_path().string()),
                       title(), findResText(60339, u"输出EXCEL文件成功。"));
  done.DoModal();
  return true;
}
