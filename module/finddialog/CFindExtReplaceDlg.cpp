#include "CFindExtReplaceDlg.h"

#include <utility>

#include "FindDialogForm.h"
#include "YqFindRes.h"
#include "YqUiService.h"

namespace {
// The buttons of template 275 and the choice each makes.
constexpr std::pair<int, int> kButtons[] = {{2069, CFindExtReplaceDlg::kKeepLocked},
                                            {2070, CFindExtReplaceDlg::kLeaveUnlocked},
                                            {2071, CFindExtReplaceDlg::kSkipLocked}};
// How far the locked-layer form moves its lower statics and buttons up, in
// pixels: the question's first sentence takes one line.
constexpr int kLockedLayerLift = 40;

YqString lockedSentence(int which) {
  switch (which) {
    case 0: return findResText(48078, u"在锁定的图层上找到文字。");
    case 1: return findResText(48079, u"您希望如何替换锁定图层上的文字？");
    default: return findResText(48080, u"您所做的选择将应用到所有锁定的图层。");
  }
}
YqString caption(int choice) {
  switch (choice) {
    case CFindExtReplaceDlg::kKeepLocked: return findResText(48082, u"替换文字后使图层保持锁定状态");
    case CFindExtReplaceDlg::kLeaveUnlocked: return findResText(48083, u"替换文字后使图层保持解锁状态");
    default: return findResText(48084, u"跳过所有锁定的图层");
  }
}
}  // namespace

CFindExtReplaceDlg::CFindExtReplaceDlg(bool lockedLayer, YqStringView name)
    : CYqUiCmdDialog(kTemplateId, findDialogResources()), m_lockedLayer(lockedLayer), m_name(name) {}

YqString CFindExtReplaceDlg::titleText() const {
  return m_lockedLayer ? findResText(48081, u"查找和替换 - 锁定的图层") : findResText(48086, u"查找和替换");
}

YqString CFindExtReplaceDlg::questionText() const {
  if (!m_lockedLayer) return findResFormat(26517, u"在下列外部参照中找到文字:  %s 。", {m_name});
  return lockedSentence(0) + u"\n" + lockedSentence(1) + u"\n" + lockedSentence(2);
}

int CFindExtReplaceDlg::DoModal() {
  m_choice = kClosed;
  if (findDialogInWindow()) {
    CYqUiCmdDialog::DoModal();
    return m_choice;
  }
  YqUiChoiceRequest request;
  request.title = titleText();
  request.text = questionText();
  for (const auto& [id, choice] : kButtons) request.buttons.emplace_back(caption(choice), choice);
  request.buttons.emplace_back(findResText(20003, u"取消"), kClosed);
  request.defaultValue = kKeepLocked;
  m_choice = yquiService()->choose(request).value;
  return m_choice;
}

void CFindExtReplaceDlg::OnInitDialog() {
  if (CYqUiImageBox* icon = imageBox(kFindIconStatic)) icon->SetBitmap(kFindWarningIcon);
  m_choice = kClosed;
  if (!m_lockedLayer) {
    SetDlgItemText(1053, questionText());
    return;
  }
  SetWindowText(titleText());
  for (const auto& [id, choice] : kButtons) SetDlgItemText(id, caption(choice));
  if (CYqUiWnd* question = GetDlgItem(1053)) {
    YqUiRect r = question->GetWindowRect();
    r.top += YvUiGetCtrlDPISize(10);
    r.bottom = r.top + YvUiGetCtrlDPISize(21);
    question->MoveWindow(r);
  }
  for (int id : {48077, 48076, 2069, 2070, 2071}) findMoveControl(*this, id, -kLockedLayerLift, 0);
  SetDlgItemText(1053, lockedSentence(0));
  SetDlgItemText(48077, lockedSentence(1));
  SetDlgItemText(48076, lockedSentence(2));
}

void CFindExtReplaceDlg::OnNotify(const YqUiNotification& n) {
  if (findDialogChoiceClicked(n, kButtons, m_choice)) EndDialog(YQIDOK);
  else if (n.code == YqUiNotify::kClicked && n.id == YQIDCANCEL) OnCancel();
}

void CFindExtReplaceDlg::OnCancel() {
  m_choice = kClosed;
  EndDialog(YQIDCANCEL);
}
