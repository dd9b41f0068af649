#pragma once
// A keyword list of yqedInitGet: local names, then after "_" the global
// names in the same order.
#include <optional>
#include <vector>

#include "YqString.h"

class YqEdKeywordList {
 public:
  YqEdKeywordList() = default;
  explicit YqEdKeywordList(YqStringView spec);

  bool empty() const { return m_local.empty(); }
  // The global name of the keyword the answer names: "_X" is looked up among
  // the global names, anything else among the local names; an exact match
  // (ignoring case) wins, else a unique leading part.
  std::optional<YqString> match(YqStringView answer) const;
  const std::vector<YqString>& globalNames() const { return m_global; }

 private:
  std::vector<YqString> m_local;
  std::vector<YqString> m_global;
};
