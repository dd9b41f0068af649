#pragma once
// The hatch variables HPANG, HPASSOC, HPDOUBLE, HPDRAWORDER, HPGAPTOL,
// HPNAME, HPSCALE and CMDECHO, saved and set for a plain solid fill while
// an area's outline and fill are made (HPSCALE kept as it is), and given
// back when this goes.
//
// Threads: main thread only.
#include "FindEntVariableGuard.h"

class FindAreaHatchVariables {
 public:
  FindAreaHatchVariables();

 private:
  FindEntVariableGuard m_saved;
};
