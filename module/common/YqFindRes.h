#pragma once
// The module's resource library and its texts. The library is yqfindres.so
// in the module's own folder; it is loaded on first use and kept for the
// life of the process. Texts are named by YqFindText (YqFindText.h, made
// from the table resources/texts_zh.inc); where the library or the id is
// missing, a text is its built-in one, compiled in from the same table.
#include <initializer_list>

#include "YqFindText.h"
#include "YqResource.h"
#include "YqString.h"

// The library's handle, or null (after printing
// "Error: Cannot load yqfindres.so!" on the command line). A failed load is
// tried again at the next call.
YqResHandle GetFindResHandle();
// The text built into the module: its Chinese text, or the English one for
// an id the table marks YQ_RES_TEXT_EN_BUILTIN.
YqStringView findResBuiltIn(YqFindText id);
// The text with that name from the library, or its built-in text when the
// library or the id is missing.
YqString findResText(YqFindText id);
// The text with its "%s" and "%d" replaced by args, in order.
YqString findResFormat(YqFindText id, std::initializer_list<YqStringView> args);
// A count text (YQ_FIND_COUNTS): its singular form when the language takes
// n as singular (yqutPluralForm), else its plural one; its "%d" is n.
YqString findResCount(YqFindCount count, long long n);
// Column title ObjectLocationTitle (26542), which no table holds, so its
// built-in text is the window's own: the palettes' "对象位置" follows the
// language of the run ("Object Location"); the Find and Replace dialog's
// "位置" stays as it is.
YqString findResObjectLocationTitle();
YqString findResDialogLocationTitle();
