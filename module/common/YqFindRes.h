#pragma once
// The module's resource library and its texts. The library is yqfindres.so
// in the module's own folder; it is loaded on first use and kept for the
// life of the process.
#include <initializer_list>

#include "YqResource.h"
#include "YqString.h"

// The library's handle, or null (after printing
// "Error: Cannot load yqfindres.so!" on the command line). A failed load is
// tried again at the next call.
YqResHandle GetFindResHandle();
// The text with that id from the library, or fallback when the library or
// the id is missing.
YqString findResText(unsigned id, YqStringView fallback);
// The text with its "%s" and "%d" replaced by args, in order.
YqString findResFormat(unsigned id, YqStringView fallback, std::initializer_list<YqStringView> args);
// A count text, kept as a pair of ids: the singular one when the language
// takes n as singular (yqutPluralForm), else the plural one; its "%d" is n.
// The fallback (Chinese) has one form for both.
YqString findResCount(unsigned singularId, unsigned pluralId, YqStringView fallback, long long n);
// Column title 26542 of the palettes, "对象位置". The id is in no table (the
// dialog's column says "位置"), so its fallback follows the language of the
// run.
YqString findResObjectLocationTitle();
