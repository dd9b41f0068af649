/*
 * Helpers shared by the two search windows: resource tool-tips, system-variable reads, the scope
 * set kind, filling the scope lists, and refreshing listed hit texts after a replacement.
 */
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
  return findResText(YqFindText::FindTip);
}

YqString replaceAllToolTip() {
  return findResText(YqFindText::ReplaceAllTip);
}

YqString pickTextToolTip() {
  return findResText(YqFindText::PickTextTip);
}

int searchIntVar(YqStringView name, int fallback) {
  int value = fallback;
  // value is kept only when the read returns RTNORM; any other result gives fallback.
  return CCommonFun::yqedGetVarEx(name, value) == RTNORM ? value : fallback;
}

int searchScopeSetKind() {
  YqString refEdit;
  // An in-place reference edit outranks the block editor: a non-empty REFEDITNAME gives 0 before
  // BLOCKEDITOR is read.
  if (CCommonFun::yqedGetVarEx(u"REFEDITNAME", refEdit) == RTNORM && !refEdit.empty()) return 0;
  return searchIntVar(u"BLOCKEDITOR", 0) != 0 ? 1 : 2;
}

void fillSearchScopeList(CYqUiComboBox& box, std::initializer_list<SearchScopeEntry> entries, int first,
                         bool chooseLast) {
  box.ResetContent();
  // Each kept entry stores its value as item data; with first 1, entries valued 0, 1 and 2 leave
  // two items.
  for (const SearchScopeEntry& e : entries)
    if (e.value >= first) box.SetItemData(box.AddString(findResText(e.text)), e.value);
  box.SetCurSel(chooseLast ? box.GetCount() - 1 : 0);
}

void refreshHitRows(CYqUiListCtrl& list, const std::vector<TextHit>& hits, int column,
                    const std::function<bool(const TextHit&)>& which) {
  for (int row = 0; row < list.GetItemCount(); ++row) {
    // The item data holds the hit's index, and rows whose index is past hits are skipped.
    const auto i = static_cast<size_t>(list.GetItemData(row));
    if (i < hits.size() && which(hits[i])) list.SetItemText(row, column, TextKindNames::listText(hits[i].m_strTextForDis));
  }
}
