/*
 * Answers whether name exactly matches a listed command, each listed in plain and
 * underscore-prefixed form, by a linear search.
 */
#include "MarkClearingCommands.h"

#include <algorithm>
#include <array>

bool isMarkClearingCommand(YqStringView name) {
  static constexpr std::array<std::u16string_view, 18> kNames = {
      u"CLOSE",        u"_CLOSE",        u"CLOSEALL",         u"_CLOSEALL",         u"QSAVE",
      u"_QSAVE",       u"SAVEAS",        u"_SAVEAS",          u"LXEXPORT",          u"_LXEXPORT",
      u"INCISION",     u"_INCISION",     u"EXPORTLAYOUT",     u"_EXPORTLAYOUT",     u"RegionalCompare",
      u"_RegionalCompare", u"DwgCompare", u"_DwgCompare"};
  // The comparison is exact, so case and prefix must both agree.
  return std::find(kNames.begin(), kNames.end(), std::u16string_view(name.data(), name.size())) !=
         kNames.end();
}
