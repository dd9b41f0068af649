#pragma once
// FindResultPageKey: where a page of a text query ends and the next one
// begins. A text query's rows are in m_id order (asOldId), then in row
// number order; the key is the last row a page read.
#include <cstdint>

struct FindResultPageKey {
  int64_t objectId = 0;  // m_id as asOldId, 0 for null
  int64_t rowId = 0;     // 0 with objectId 0: before every row
};
