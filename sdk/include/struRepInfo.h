#pragma once
// struRepInfo: the replacement state of one occurrence of a find text in one
// text, kept by the search windows in order of occurrence (entry i belongs to
// occurrence i + 1).
#include <cstdint>

#include "YqString.h"

struct struRepInfo {
  int32_t m_bReplaced = 0;  // 1 once the occurrence has been replaced
  YqString m_strRepText;    // the text it was (or is to be) replaced with
};
