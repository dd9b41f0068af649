#pragma once
// CFindAllreplaceDlg: the question asked before a text inside a block is
// replaced (a change of the block reaches every reference of it): "在下列块
// 中找到文字: <name>。您希望如何替换块中的文字?" with three buttons and
// Cancel. The choice is preset to 3 (closed without a button).
//
// Asked through the UI service: a dialog in the window, the script's
// "!ANSWER" lines in console mode (a button's caption or its choice).
// Threads: main thread only.
#include "YqString.h"

class CFindAllreplaceDlg {
 public:
  enum Choice { kAllBlocks = 0, kThisBlock = 1, kSkipBlock = 2, kClosed = 3 };

  explicit CFindAllreplaceDlg(YqStringView blockName = {}) : m_blockName(blockName) {}
  void setBlockName(YqStringView name) { m_blockName = YqString(name); }

  // Shows the question and keeps the choice.
  int DoModal();
  int choice() const { return m_choice; }
  // The question as the dialog's text shows it.
  YqString questionText() const;

 private:
  YqString m_blockName;
  int m_choice = kClosed;
};
