#include "CFindAllreplaceDlg.h"

#include <utility>

#include "FindDialogForm.h"
#include "YqFindRes.h"
#include "YqUiService.h"

namespace {
// The buttons of template 274 and the choice each makes.
constexpr std::pair<int, int> kButtons[] = {{1054, CFindAllreplaceDlg::kAllBlocks},
                                            {1055, CFindAllreplaceDlg::kThisBlock},
                                            {1056, CFindAllreplaceDlg::kSkipBlock}};
}  // namespace

CFindAllreplaceDlg::CFindAllreplaceDlg(YqStringView blockName)
    : CYqUiCmdDialog(kTemplateId, findDialogResources()), m_blockName(blockName) {}

YqString CFindAllreplaceDlg::questionText() const {
  return findResFormat(26515, u"在下列块中找到文字: %s。", {m_blockName}) +
         findResText(26516, u"您希望如何替换块中的文字?");
}

int CFindAllreplaceDlg::DoModal() {
  m_choice = kClosed;
  if (findDialogInWindow()) {
    CYqUiCmdDialog::DoModal();
    return m_choice;
  }
  YqUiChoiceRequest request;
  request.title = findResText(70063, u"查找和替换 - 块");
  request.text = questionText();
  request.buttons = {{findResText(70060, u"替换所有块中的文字"), kAllBlocks},
                     {findResText(70061, u"只替换此块中的文字"), kThisBlock},
                     {findResText(70062, u"跳过此块"), kSkipBlock},
                     {findResText(20003, u"取消"), kClosed}};
  request.defaultValue = kThisBlock;
  m_choice = yquiService()->choose(request).value;
  return m_choice;
}

void CFindAllreplaceDlg::OnInitDialog() {
  if (CYqUiImageBox* icon = imageBox(kFindIconStatic)) icon->SetBitmap(kFindWarningIcon);
  m_choice = kClosed;
  SetDlgItemText(1053, questionText());
}

void CFindAllreplaceDlg::OnNotify(const YqUiNotification& n) {
  if (findDialogChoiceClicked(n, kButtons, m_choice)) EndDialog(YQIDOK);
  else if (n.code == YqUiNotify::kClicked && n.id == YQIDCANCEL) OnCancel();
}

void CFindAllreplaceDlg::OnCancel() {
  m_choice = kClosed;
  EndDialog(YQIDCANCEL);
}
