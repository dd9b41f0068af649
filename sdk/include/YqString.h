#pragma once
// Host strings: wide strings are UTF-16 (YqString); UTF-8 is used only at the
// edges (files, SQLite, the console). Conversions go through ICU.
#include <string>
#include <string_view>

using YqString = std::u16string;
using YqStringView = std::u16string_view;

namespace yq {
// Invalid input sequences become U+FFFD; both never throw.
YqString fromUtf8(std::string_view utf8);
std::string toUtf8(YqStringView utf16);
// Names compared without regard to case (full Unicode case folding, as
// symbol-table and command names are): the comparison key, and equality.
YqString caseKey(YqStringView name);
bool equalsNoCase(YqStringView a, YqStringView b);
}  // namespace yq
