/*
 * Small helpers that the confirmation dialogs share: whether they show as windows, which resource
 * library builds them, moving one control by scaled offsets, and turning a button click into a
 * choice.
 */
#include "FindDialogForm.h"

#include "CYqUiDialog.h"
#include "YqFindRes.h"
#include "YqUiService.h"

bool findDialogInWindow() { return yquiService()->isInteractive(); }

YqResHandle findDialogResources() { return findDialogInWindow() ? GetFindResHandle() : nullptr; }

void findMoveControl(CYqUiDialog& dialog, int id, int dy, int dh) {
  CYqUiWnd* control = dialog.GetDlgItem(id);
  if (!control) return;
  YqUiRect r = control->GetWindowRect();
  // The top moves by dy and the bottom by dy + dh. For example, dy 10 and dh 5 at 96 dpi move the
  // control down 10 and make it 5 taller.
  r.top += YvUiGetCtrlDPISize(dy);
  r.bottom += YvUiGetCtrlDPISize(dy + dh);
  control->MoveWindow(r);
}

bool findDialogChoiceClicked(const YqUiNotification& n, std::span<const std::pair<int, int>> buttons, int& choice) {
  if (n.code != YqUiNotify::kClicked) return false;
  // The first matching id wins, so a duplicate id yields the earlier pair's value; on false,
  // choice is left as it was.
  for (const auto& [id, value] : buttons)
    if (n.id == id) {
      choice = value;
      return true;
    }
  return false;
}
