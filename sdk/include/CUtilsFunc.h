#pragma once
// Small editor helpers of the utility library.
#include "YqString.h"

class CUtilsFunc {
 public:
  // The running commands' global names, upper case, outermost first,
  // separated by "'" (a single name when no transparent command runs);
  // empty at the command prompt.
  static YqString GetCurCommandNames();
};
