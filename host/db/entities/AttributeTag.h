#pragma once
// Rules shared by attributes and attribute definitions (internal to yqdb).
#include "YqString.h"

namespace yqent {
// A tag is not empty and holds no blank, tab or line break.
bool isValidAttributeTag(YqStringView tag);
}  // namespace yqent
