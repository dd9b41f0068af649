#include "ConsoleScript.h"

#include <fstream>
#include <sstream>

#include "YqHostText.h"

bool ConsoleScript::load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = yqHostUtf8(YqHostText::kCannotReadScript, {path});
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // a UTF-8 mark
  if (yq::toUtf8(yq::fromUtf8(text)) != text) {
    *error = yqHostUtf8(YqHostText::kScriptNotUtf8, {path});
    return false;
  }
  std::vector<std::string> lines;
  std::istringstream s(text);
  std::string line;
  while (std::getline(s, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  setLines(std::move(lines));
  return true;
}

void ConsoleScript::setLines(std::vector<std::string> lines) {
  m_lines = std::move(lines);
  m_next = 0;
}

std::optional<YqEdInputItem> ConsoleScript::next() {
  while (!m_failed && m_next < m_lines.size()) {
    const std::string& line = m_lines[m_next++];
    if (!line.empty() && line[0] == ';') continue;
    YqEdInputItem item;
    item.line = static_cast<int>(m_next);
    item.cancel = line == "^C";
    item.text = yq::fromUtf8(line);
    return item;
  }
  return std::nullopt;
}

namespace {
std::string where(const YqEdInputItem& item) {
  return item.line > 0 ? yqHostUtf8(YqHostText::kScriptLine, {std::to_string(item.line)})
                       : yqHostUtf8(YqHostText::kScriptMacro);
}
}  // namespace

bool ConsoleScript::reject(const YqEdInputItem& item, const YqString& reason) {
  if (!m_failed) {
    m_failed = true;
    m_failure = where(item) + ": " + yq::toUtf8(reason);
  }
  return false;
}

void ConsoleScript::commandFailed(const YqEdInputItem& item, const YqString& reason) {
  if (m_failedCommands++ == 0) m_firstCommandFailure = where(item) + ": " + yq::toUtf8(reason);
}
