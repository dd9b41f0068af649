/*
 * Parses a keyword spec into parallel lists of local names, their shortcuts and global names, then
 * resolves answers against them without regard to case. An answer matches a whole name or a
 * leading part that only one name shares.
 */
#include "YqEdKeywordList.h"

namespace {
// Splits at spaces, tabs and newlines; runs of blanks give no empty words.
std::vector<YqString> words(YqStringView s) {
  std::vector<YqString> out;
  YqString cur;
  for (char16_t c : s) {
    if (c == u' ' || c == u'\t' || c == u'\n') {
      if (!cur.empty()) out.push_back(std::move(cur));
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(std::move(cur));
  return out;
}

// How an answer fits a list of names.
struct Fit {
  std::optional<size_t> index;  // the name it names
  int partial = 0;              // names it is a leading part of
};

// A whole name returns at once; otherwise index is set only when exactly one name begins with the
// answer. With names {Width, Wipe}, "Wi" gives partial 2 and no index, and "Wid" gives index 0. An
// empty answer fits nothing.
Fit fit(const std::vector<YqString>& names, YqStringView answer) {
  Fit out;
  if (answer.empty()) return out;
  const YqString key = yq::caseKey(answer);
  std::optional<size_t> prefix;
  for (size_t i = 0; i < names.size(); ++i) {
    const YqString name = yq::caseKey(names[i]);
    if (name == key) return {i, 1};
    if (name.compare(0, key.size(), key) == 0) {
      prefix = i;
      ++out.partial;
    }
  }
  if (out.partial == 1) out.index = prefix;
  return out;
}

// Empty names are skipped, so names without a shortcut never match.
std::optional<size_t> exact(const std::vector<YqString>& names, YqStringView answer) {
  const YqString key = yq::caseKey(answer);
  for (size_t i = 0; i < names.size(); ++i)
    if (!names[i].empty() && yq::caseKey(names[i]) == key) return i;
  return std::nullopt;
}
}  // namespace

// The first word starting with "_" switches to global names, and a lone "_" only switches.
// "Draw(D)" becomes local "Draw" with shortcut "D". "(D)" stays whole because the name before it
// would be empty, and so does "Ab()" because the shortcut would be empty. Without global names the
// local names serve as both.
YqEdKeywordList::YqEdKeywordList(YqStringView spec) {
  bool global = false;
  for (YqString& w : words(spec)) {
    if (!global && w[0] == u'_') {
      global = true;
      w.erase(0, 1);
      if (w.empty()) continue;
    }
    if (global) {
      m_global.push_back(std::move(w));
      continue;
    }
    // "名称(X)": the shortcut X in parentheses at the end of a longer name.
    YqString shortcut;
    const size_t open = w.rfind(u'(');
    if (open != YqString::npos && open > 0 && w.size() > open + 2 && w.back() == u')') {
      shortcut = w.substr(open + 1, w.size() - open - 2);
      w.resize(open);
    }
    m_local.push_back(std::move(w));
    m_shortcut.push_back(std::move(shortcut));
  }
  if (m_global.empty()) m_global = m_local;
}

// The index of the matched name selects the global name; the local name is used when the global
// list is shorter.
std::optional<YqString> YqEdKeywordList::matchWhole(YqStringView answer) const {
  const bool global = !answer.empty() && answer[0] == u'_';
  const std::vector<YqString>& names = global ? m_global : m_local;
  const YqStringView name = global ? answer.substr(1) : answer;
  for (size_t i = 0; i < names.size(); ++i)
    if (yq::equalsNoCase(names[i], name)) return i < m_global.size() ? m_global[i] : m_local[i];
  return std::nullopt;
}

std::vector<std::pair<YqString, YqString>> YqEdKeywordList::choices() const {
  std::vector<std::pair<YqString, YqString>> out;
  for (size_t i = 0; i < m_local.size(); ++i) {
    YqString shown = m_local[i];
    if (!m_shortcut[i].empty()) shown += u"(" + m_shortcut[i] + u")";
    out.emplace_back(std::move(shown), u"_" + (i < m_global.size() ? m_global[i] : m_local[i]));
  }
  return out;
}

std::optional<YqString> YqEdKeywordList::match(YqStringView answer) const {
  if (answer.empty()) return std::nullopt;
  auto global = [&](size_t i) { return i < m_global.size() ? m_global[i] : m_local[i]; };
  if (answer[0] == u'_') {
    const Fit g = fit(m_global, answer.substr(1));
    if (g.index) return m_global[*g.index];
    return std::nullopt;
  }
  const Fit local = fit(m_local, answer);
  // Lookup order: whole local name, whole shortcut, unique local prefix. Global names are tried
  // only when no local name begins with the answer, since several local prefixes make the answer
  // ambiguous.
  if (local.index && yq::equalsNoCase(m_local[*local.index], answer)) return global(*local.index);
  if (std::optional<size_t> s = exact(m_shortcut, answer)) return global(*s);
  if (local.index) return global(*local.index);
  if (local.partial > 1) return std::nullopt;
  const Fit g = fit(m_global, answer);
  if (g.index) return m_global[*g.index];
  return std::nullopt;
}
