#include "YqEdKeywordList.h"

namespace {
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

std::optional<size_t> find(const std::vector<YqString>& names, YqStringView answer) {
  if (answer.empty()) return std::nullopt;
  const YqString key = yq::caseKey(answer);
  std::optional<size_t> prefix;
  int prefixCount = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const YqString name = yq::caseKey(names[i]);
    if (name == key) return i;
    if (name.compare(0, key.size(), key) == 0) {
      prefix = i;
      ++prefixCount;
    }
  }
  if (prefixCount == 1) return prefix;
  return std::nullopt;
}
}  // namespace

YqEdKeywordList::YqEdKeywordList(YqStringView spec) {
  bool global = false;
  for (YqString& w : words(spec)) {
    if (!global && w[0] == u'_') {
      global = true;
      w.erase(0, 1);
      if (w.empty()) continue;
    }
    (global ? m_global : m_local).push_back(std::move(w));
  }
  if (m_global.empty()) m_global = m_local;
}

std::optional<YqString> YqEdKeywordList::match(YqStringView answer) const {
  if (!answer.empty() && answer[0] == u'_') {
    std::optional<size_t> i = find(m_global, answer.substr(1));
    if (i) return m_global[*i];
    return std::nullopt;
  }
  std::optional<size_t> i = find(m_local, answer);
  if (!i) return std::nullopt;
  return *i < m_global.size() ? m_global[*i] : m_local[*i];
}
