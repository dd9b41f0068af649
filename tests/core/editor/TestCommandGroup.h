#pragma once
// Commands for the editor tests whose bodies are std::functions (command
// entry points are plain functions, so each command takes one of a fixed
// number of trampoline slots). Every command lives in one group, removed
// with this object.
#include <functional>
#include <vector>

#include "YqErrorStatus.h"
#include "YqString.h"

class TestCommandGroup {
 public:
  explicit TestCommandGroup(YqStringView group = u"YQ_EDITOR_TESTS");
  ~TestCommandGroup();
  TestCommandGroup(const TestCommandGroup&) = delete;
  TestCommandGroup& operator=(const TestCommandGroup&) = delete;

  // Registers body under the names (see YqEdCommandStack::addCommand); the
  // command stack's answer, or eOutOfRange when every slot is taken.
  Yqx::ErrorStatus add(YqStringView globalName, YqStringView localName, std::function<void()> body,
                       int flags = 0);
  const YqString& group() const { return m_group; }

 private:
  YqString m_group;
  std::vector<int> m_slots;
};
