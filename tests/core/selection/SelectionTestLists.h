#pragma once
// Result-buffer lists of the selection tests, written inline.
#include <initializer_list>

#include "YqResBuf.h"

// One item of a result-buffer list: a group code and its value.
struct RbItem {
  short code;
  YqResBuf::Value value;
};
// (0 . "LINE") is {0, u"LINE"}; (62 . 1) is {62, int64_t(1)}.
YqResBufPtr rbList(std::initializer_list<RbItem> items);
