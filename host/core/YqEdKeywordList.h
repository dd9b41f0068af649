#pragma once
// A keyword list of yqedInitGet: local names, then after "_" the global
// names in the same order. A local name may carry its shortcut in
// parentheses, as Chinese names do: "图形(D) 空间(S) _Drawing Space".
//
// Matching, ignoring case (match):
//   "_X"  a global name: exact, else a unique leading part;
//   X     a local name exactly, else a shortcut exactly, else a unique
//         leading part of a local name; when no local name matches even in
//         part, a global name (exact, else a unique leading part), so that a
//         script written with the global names runs in every language.
// Several local names that X begins equally is an ambiguous answer.
#include <optional>
#include <vector>

#include "YqString.h"

class YqEdKeywordList {
 public:
  YqEdKeywordList() = default;
  explicit YqEdKeywordList(YqStringView spec);

  bool empty() const { return m_local.empty(); }
  // The global name of the keyword the answer names, or nothing.
  std::optional<YqString> match(YqStringView answer) const;
  // The same where any text is an answer too (a text to find): only a whole
  // local name or "_" and a whole global name, ignoring case, name a keyword.
  std::optional<YqString> matchWhole(YqStringView answer) const;
  const std::vector<YqString>& globalNames() const { return m_global; }
  // Each keyword as a prompt shows it (its local name, with its shortcut in
  // parentheses when it has one) and the answer that chooses it in any
  // language ("_" and its global name).
  std::vector<std::pair<YqString, YqString>> choices() const;

 private:
  std::vector<YqString> m_local;     // names without their shortcuts
  std::vector<YqString> m_shortcut;  // empty where a name has none
  std::vector<YqString> m_global;
};
