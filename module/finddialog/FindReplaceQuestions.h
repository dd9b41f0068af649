#pragma once
// FindReplaceQuestions: the confirmations of a replacement asked of the
// user: the block question (CFindAllreplaceDlg), the locked-layer question
// (CFindExtReplaceDlg) and the external-reference notice, a
// CYqSelectMessageboxDlg 500 wide titled "查找和替换 - 外部图形" that says
// "暂不支持对外部参照中文字的替换。" with the box "始终忽略对外部参照中文字的替
// 换" and one button "确定". The notice is not shown while the remembered
// flag is set; the box sets the flag whenever it changes.
//
// The flag is the window's (or command's) copy of "IgnorRepalceInXRef",
// which its owner reads when it opens and writes when it closes.
// Threads: main thread only.
#include "TextReplaceRun.h"

class FindReplaceQuestions : public TextReplaceQuestions {
 public:
  explicit FindReplaceQuestions(bool& ignoreXrefReplace) : m_ignoreXref(ignoreXrefReplace) {}

  int lockedLayer() override;
  int block(YqStringView blockName) override;
  void externalReference(YqStringView name) override;

 private:
  bool& m_ignoreXref;
};
