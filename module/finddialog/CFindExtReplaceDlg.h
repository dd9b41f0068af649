#pragma once
// CFindExtReplaceDlg: the question asked before a text is replaced that
// lies on a locked layer (locked-layer mode), or inside an external
// reference (external-reference mode, named). The choice is preset to 3
// (closed without a button).
//
// Locked-layer mode, titled "查找和替换 - 锁定的图层": "在锁定的图层上找到文
// 字。您希望如何替换锁定图层上的文字？您所做的选择将应用到所有锁定的图层。"
// with the buttons 0 "替换文字后使图层保持锁定状态", 1 "替换文字后使图层保持解锁
// 状态", 2 "跳过所有锁定的图层" and Cancel (3).
// External-reference mode: "在下列外部参照中找到文字:  <name> 。" with the same
// buttons.
//
// In the window it is dialog template 275 (FindDialogForm.h): the warning
// icon in 1356, the question in 1053 (in locked-layer mode its three
// sentences in 1053, 48077 and 48076, moved up to close the gap the one-line
// 1053 leaves), the buttons 2069, 2070 and 2071 (choices 0 to 2), Cancel
// and the close box 3. Elsewhere it asks through the UI service (see
// CFindAllreplaceDlg.h).
// Threads: main thread only.
#include "CYqUiDialog.h"
#include "YqString.h"

class CFindExtReplaceDlg : public CYqUiCmdDialog {
 public:
  enum Choice { kKeepLocked = 0, kLeaveUnlocked = 1, kSkipLocked = 2, kClosed = 3 };
  static constexpr unsigned kTemplateId = 275;

  explicit CFindExtReplaceDlg(bool lockedLayer, YqStringView name = {});

  // Shows the question and keeps the choice, which it returns.
  int DoModal();
  int choice() const { return m_choice; }
  bool isLockedLayerMode() const { return m_lockedLayer; }
  YqString titleText() const;
  YqString questionText() const;

  void OnInitDialog() override;
  void OnNotify(const YqUiNotification& n) override;
  void OnCancel() override;

 private:
  bool m_lockedLayer;
  YqString m_name;
  int m_choice = kClosed;
};
