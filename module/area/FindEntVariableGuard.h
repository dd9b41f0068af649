#pragma once
// Host variables saved when the guard is made and written back when it goes,
// on every way out of the scope (a cancelled prompt included), last saved
// first. A variable the host does not know is left out.
//
// Threads: main thread only.
#include <initializer_list>
#include <utility>
#include <vector>

#include "YqResBuf.h"

class FindEntVariableGuard {
 public:
  explicit FindEntVariableGuard(std::initializer_list<const char16_t*> names);
  ~FindEntVariableGuard();
  FindEntVariableGuard(const FindEntVariableGuard&) = delete;
  FindEntVariableGuard& operator=(const FindEntVariableGuard&) = delete;

 private:
  std::vector<std::pair<YqString, YqResBuf>> m_saved;
};
