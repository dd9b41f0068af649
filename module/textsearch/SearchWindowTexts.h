#pragma once
// What the two search windows (the text palette and the Find and Replace
// dialog) show and read alike: the tool-tips of their Find, Replace All and
// pick buttons, their scope lists and the scope set kind those depend on,
// and the texts of listed hits after a replacement.
//
// Threads: main thread only.
#include <functional>
#include <initializer_list>
#include <vector>

#include "YqFindText.h"
#include "YqString.h"

class CYqUiComboBox;
class CYqUiListCtrl;
struct TextHit;

// Tool-tips FindTip, ReplaceAllTip, PickTextTip (the pick buttons).
YqString findButtonToolTip();
YqString replaceAllToolTip();
YqString pickTextToolTip();

// 0 while a reference is edited in place (REFEDITNAME), 1 in the block
// editor (BLOCKEDITOR), else 2.
int searchScopeSetKind();
// An integer system variable, or fallback when it cannot be read.
int searchIntVar(YqStringView name, int fallback);

// One entry of a scope list: its item value and its text.
struct SearchScopeEntry {
  int value;
  YqFindText text;
};
// box holds the entries whose value is first or more, in order, with the
// first chosen (the last with chooseLast).
void fillSearchScopeList(CYqUiComboBox& box, std::initializer_list<SearchScopeEntry> entries, int first,
                         bool chooseLast);

// The rows of list (item value: the index of its hit) whose hit passes
// which show its list text again in column.
void refreshHitRows(CYqUiListCtrl& list, const std::vector<TextHit>& hits, int column,
                    const std::function<bool(const TextHit&)>& which);
