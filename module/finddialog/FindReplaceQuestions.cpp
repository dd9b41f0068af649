#include "FindReplaceQuestions.h"

#include "CFindAllreplaceDlg.h"
#include "CFindExtReplaceDlg.h"
#include "CYqMessageDlg.h"
#include "YqFindRes.h"

int FindReplaceQuestions::lockedLayer() { return CFindExtReplaceDlg(true).DoModal(); }

int FindReplaceQuestions::block(YqStringView blockName) { return CFindAllreplaceDlg(blockName).DoModal(); }

void FindReplaceQuestions::externalReference(YqStringView) {
  if (m_ignoreXref) return;
  CYqSelectMessageboxDlg notice(500, findResText(490392, u"查找和替换 - 外部图形"),
                                findResText(490396, u"暂不支持对外部参照中文字的替换。"),
                                findResText(490395, u"始终忽略对外部参照中文字的替换"), findResText(20002, u"确定"));
  notice.SetCheck(m_ignoreXref);
  notice.SetCheckChanged([this](bool checked) { m_ignoreXref = checked; });
  notice.DoModal();
}
