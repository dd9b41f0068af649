/*
 * Asks how texts found inside a block should be replaced and returns the answer as a Choice value.
 * In a window this is the dialog form; otherwise it is a choice request to the UI service. Both
 * paths share questionText. In the form, OnNotify turns a clicked button into m_choice through
 * kButtons and ends the dialog, while Cancel and the close box leave kClosed.
 */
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
  return findResFormat(YqFindText::BlockTextsFound, {m_blockName}) +
         findResText(YqFindText::BlockReplaceQuestion);
}

int CFindAllreplaceDlg::DoModal() {
  // The reset comes first so that a reused dialog closed without a button returns kClosed, not the
  // previous call's answer.
  m_choice = kClosed;
  if (findDialogInWindow()) {
    CYqUiCmdDialog::DoModal();
    return m_choice;
  }
  YqUiChoiceRequest request;
  request.title = findResText(YqFindText::BlockChoiceTitle);
  request.text = questionText();
  request.buttons = {{findResText(YqFindText::BlockChoiceAllBlocks), kAllBlocks},
                     {findResText(YqFindText::BlockChoiceThisBlock), kThisBlock},
                     {findResText(YqFindText::BlockChoiceSkip), kSkipBlock},
                     {findResText(YqFindText::Cancel), kClosed}};
  request.defaultValue = kThisBlock;
  // The service's value is returned as it is; its Cancel entry carries kClosed, the same value the
  // window gives when closed.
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
