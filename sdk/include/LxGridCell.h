#pragma once
// One cell of an architecture table (LxDbSheet::getCell): its row, column
// and text. A cell asked for outside the table has row and column -1.
#include "YqString.h"

struct LxGridCell {
  int row = -1;
  int column = -1;
  YqString text;

  bool isValid() const { return row >= 0 && column >= 0; }
  friend bool operator==(const LxGridCell&, const LxGridCell&) = default;
};
