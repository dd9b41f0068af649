#pragma once
// What the two search windows (the text palette and the Find and Replace
// dialog) show and read alike: the tool-tips of their Find, Replace All and
// pick buttons, and the scope set kind their scope lists depend on.
//
// Threads: main thread only.
#include "YqString.h"

// Tool-tips 26540 (Find), 26541 (Replace All), 490391 (the pick buttons).
YqString findButtonToolTip();
YqString replaceAllToolTip();
YqString pickTextToolTip();

// 0 while a reference is edited in place (REFEDITNAME), 1 in the block
// editor (BLOCKEDITOR), else 2.
int searchScopeSetKind();
// An integer system variable, or fallback when it cannot be read.
int searchIntVar(YqStringView name, int fallback);
