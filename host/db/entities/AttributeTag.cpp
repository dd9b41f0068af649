/*
 * Rejects an empty tag, then checks each UTF-16 unit for space, tab, CR or LF; other kinds of
 * whitespace pass.
 */
#include "AttributeTag.h"

namespace yqent {
bool isValidAttributeTag(YqStringView tag) {
  if (tag.empty()) return false;
  for (char16_t c : tag)
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') return false;
  return true;
}
}  // namespace yqent
