/*
 * Asks how to replace text found on a locked layer or inside a named external reference, and
 * returns a Choice value. The bool given at construction picks the mode, and titleText and
 * questionText build the strings that both the window and the UI service use. lockedSentence and
 * caption supply the locked-layer texts by index and by choice. In the window, OnInitDialog
 * reshapes the form for locked-layer mode; button clicks reach m_choice through kButtons, and
 * Cancel or the close box leave kClosed.
 */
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

// Any index other than 0 or 1 yields the third sentence, so the switch always returns one of the
// three texts.
YqString lockedSentence(int which) {
  switch (which) {
    case 0: return findResText(YqFindText::LockedLayerTextsFound);
    case 1: return findResText(YqFindText::LockedLayerQuestion);
    default: return findResText(YqFindText::LockedLayerChoiceForAll);
  }
}
// In this file caption is only called with the three choices of kButtons, so the default branch is
// the skip caption.
YqString caption(int choice) {
  switch (choice) {
    case CFindExtReplaceDlg::kKeepLocked: return findResText(YqFindText::KeepLayerLocked);
    case CFindExtReplaceDlg::kLeaveUnlocked: return findResText(YqFindText::LeaveLayerUnlocked);
    default: return findResText(YqFindText::SkipLockedLayers);
  }
}
}  // namespace

CFindExtReplaceDlg::CFindExtReplaceDlg(bool lockedLayer, YqStringView name)
    : CYqUiCmdDialog(kTemplateId, findDialogResources()), m_lockedLayer(lockedLayer), m_name(name) {}

YqString CFindExtReplaceDlg::titleText() const {
  return m_lockedLayer ? findResText(YqFindText::LockedLayerTitle) : findResText(YqFindText::FindReplaceTitle);
}

YqString CFindExtReplaceDlg::questionText() const {
  if (!m_lockedLayer) return findResFormat(YqFindText::XrefTextsFound, {m_name});
  // For the service path the three sentences are joined by line breaks; the window instead puts
  // each sentence into a static of its own.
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
  // The service buttons follow kButtons order with the captions from caption(), so both paths
  // offer the same three choices, with Cancel last.
  for (const auto& [id, choice] : kButtons) request.buttons.emplace_back(caption(choice), choice);
  request.buttons.emplace_back(findResText(YqFindText::Cancel), kClosed);
  // kKeepLocked is the default in both modes, including external-reference mode.
  request.defaultValue = kKeepLocked;
  m_choice = yquiService()->choose(request).value;
  return m_choice;
}

void CFindExtReplaceDlg::OnInitDialog() {
  if (CYqUiImageBox* icon = imageBox(kFindIconStatic)) icon->SetBitmap(kFindWarningIcon);
  m_choice = kClosed;
  // External-reference mode keeps the form's own title and button captions and only sets the
  // question text.
  if (!m_lockedLayer) {
    SetDlgItemText(1053, questionText());
    return;
  }
  SetWindowText(titleText());
  for (const auto& [id, choice] : kButtons) SetDlgItemText(id, caption(choice));
  // The question static gets its top moved down 10 DPI-scaled units and its height set to 21, so
  // it holds one line, the first sentence.
  if (CYqUiWnd* question = GetDlgItem(1053)) {
    YqUiRect r = question->GetWindowRect();
    r.top += YvUiGetCtrlDPISize(10);
    r.bottom = r.top + YvUiGetCtrlDPISize(21);
    question->MoveWindow(r);
  }
  // The two extra statics and the three buttons move up kLockedLayerLift pixels, all by the same
  // offset, which closes the gap left by the shortened 1053.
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
