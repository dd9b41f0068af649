#pragma once
// CFindAllreplaceDlg: the question asked before a text inside a block is
// replaced (a change of the block reaches every reference of it): "在下列块
// 中找到文字: <name>。您希望如何替换块中的文字?" with three buttons and
// Cancel. The choice is preset to 3 (closed without a button).
//
// In the window it is dialog template 274 (FindDialogForm.h): the warning
// icon in 1356, the question in 1053, the buttons 1054 (choice 0), 1055
// (1, the default) and 1056 (2), Cancel and the close box 3. Elsewhere it
// asks through the UI service: the script's "!ANSWER" lines answer it (a
// button's caption or its choice).
// Threads: main thread only.
#include "CYqUiDialog.h"
#include "YqString.h"

class CFindAllreplaceDlg : public CYqUiCmdDialog {
 public:
  enum Choice { kAllBlocks = 0, kThisBlock = 1, kSkipBlock = 2, kClosed = 3 };
  static constexpr unsigned kTemplateId = 274;

  explicit CFindAllreplaceDlg(YqStringView blockName = {});
  void setBlockName(YqStringView name) { m_blockName = YqString(name); }

  // Shows the question and keeps the choice, which it returns.
  int DoModal();
  int choice() const { return m_choice; }
  // The question as the dialog's text shows it.
  YqString questionText() const;

  void OnInitDialog() override;
  void OnNotify(const YqUiNotification& n) override;
  void OnCancel() override;

 private:
  YqString m_blockName;
  int m_choice = kClosed;
};
