/*
 * Hands the queued script lines to the editor one at a time and logs each rejection, then stops or
 * keeps going according to the chosen policy.
 */
#include "TestInputSource.h"

TestInputSource::TestInputSource(std::vector<std::string> lines, OnReject onReject)
    : m_lines(std::move(lines)), m_onReject(onReject) {}

std::optional<YqEdInputItem> TestInputSource::next() {
  if (m_stopped || m_next >= m_lines.size()) return std::nullopt;
  const std::string& line = m_lines[m_next++];
  YqEdInputItem item;
  item.text = yq::fromUtf8(line);
  item.line = static_cast<int>(m_next);
  item.cancel = line == "^C";
  return item;
}

bool TestInputSource::reject(const YqEdInputItem& item, const YqString& reason) {
  m_rejections.push_back("line " + std::to_string(item.line) + ": " + yq::toUtf8(reason));
  if (m_onReject == OnReject::kAskAgain) return true;
  m_stopped = true;
  return false;
}
