#include "SearchWindowTexts.h"

#include "CCommonFun.h"
#include "CYqUiControls.h"
#include "CYqUiListCtrl.h"
#include "TextHit.h"
#include "TextKindNames.h"
#include "YqEdResult.h"
#include "YqFindRes.h"

// The two long tool-tips hold runs of blanks (56 and 62) between their pieces.
YqString findButtonToolTip() {
  return findResText(26540,
                     u"查找在“查找”中输入的文字。如果没有在“查找”中输入文"
                     u"                                                        "
                     u"字，则此选项不可用。找到的文字将被缩放到或显示在“列出结"
                     u"                                                        "
                     u"果”表格中。一旦找到第一个匹配的文本，“查找”选项变"
                     u"                                                        "
                     u"为“下一个”。用“下一个”可以查找下一个匹配的文本。");
}

YqString replaceAllToolTip() {
  return findResText(26541,
                     u"查找在“查找”中输入的文字的所有实例，并用“替换为”中输"
                     u"                                                              "
                     u"入的文字替换。“查找位置”设置用于控制是在整个图形中、在"
                     u"                                                              "
                     u"当前选定对象的文字中还是在对象中查找和替换文字。");
}

YqString pickTextToolTip() {
  return findResText(
      490391, u"选择对象中的文字\n\n允许用户在图形中选择对象中的文字（块属性值、标注/引线文字、单行/多行文字、表格文字）。");
}

int searchIntVar(YqStringView name, int fallback) {
  int value = fallback;
  return CCommonFun::yqedGetVarEx(name, value) == RTNORM ? value : fallback;
}

int searchScopeSetKind() {
  YqString refEdit;
  if (CCommonFun::yqedGetVarEx(u"REFEDITNAME", refEdit) == RTNORM && !refEdit.empty()) return 0;
  return searchIntVar(u"BLOCKEDITOR", 0) != 0 ? 1 : 2;
}

void fillSearchScopeList(CYqUiComboBox& box, std::initializer_list<SearchScopeEntry> entries, int first,
                         bool chooseLast) {
  box.ResetContent();
  for (const SearchScopeEntry& e : entries)
    if (e.value >= first) box.SetItemData(box.AddString(findResText(e.id, e.fallback)), e.value);
  box.SetCurSel(chooseLast ? box.GetCount() - 1 : 0);
}

void refreshHitRows(CYqUiListCtrl& list, const std::vector<TextHit>& hits, int column,
                    const std::function<bool(const TextHit&)>& which) {
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const auto i = static_cast<size_t>(list.GetItemData(row));
    if (i < hits.size() && which(hits[i])) list.SetItemText(row, column, TextKindNames::listText(hits[i].m_strTextForDis));
  }
}
