/*
 * Loads a script file into lines and serves them to the command line one answer at a time,
 * recording how the run went. load checks and decodes the file, then setLines resets the cursor.
 * next skips comment lines and stops once reject has marked the script failed. reject keeps only
 * the first refusal, commandFailed the first failed command plus a count, and failureReport joins
 * them.
 */
#include "ConsoleScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "YqHostText.h"

bool ConsoleScript::load(const std::string& path, std::string* error) {
  // Regular files only, opened without blocking (a FIFO would wait for a
  // writer forever), read up to the limit (/dev/zero never ends).
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  // When open fails, fd is negative and st stays zeroed, so neither folder nor other holds and the
  // plain read error is chosen.
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool folder = fd >= 0 && S_ISDIR(st.st_mode);
    const bool other = fd >= 0 && !folder;
    if (fd >= 0) ::close(fd);
    *error = yqHostUtf8(folder  ? YqHostText::kScriptIsFolder
                        : other ? YqHostText::kScriptNotRegular
                                : YqHostText::kCannotReadScript,
                        {path});
    return false;
  }
  std::string text;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      *error = yqHostUtf8(YqHostText::kCannotReadScript, {path});
      return false;
    }
    if (n == 0) break;
    // Checked before appending, so text never grows past the limit; the message gives it in
    // mebibytes, 256 for kMaxScriptBytes.
    if (text.size() + static_cast<size_t>(n) > kMaxScriptBytes) {
      ::close(fd);
      *error = yqHostUtf8(YqHostText::kScriptTooLarge, {path, std::to_string(kMaxScriptBytes >> 20)});
      return false;
    }
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // a UTF-8 mark
  // Text that does not come back unchanged from decoding and re-encoding is rejected.
  if (yq::toUtf8(yq::fromUtf8(text)) != text) {
    *error = yqHostUtf8(YqHostText::kScriptNotUtf8, {path});
    return false;
  }
  std::vector<std::string> lines;
  std::istringstream s(text);
  std::string line;
  while (std::getline(s, line)) {
    // Removes only the \r of a CRLF line end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLineBytes) {
      *error = yqHostUtf8(YqHostText::kScriptLineTooLong,
                          {path, std::to_string(lines.size() + 1), std::to_string(kMaxLineBytes)});
      return false;
    }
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
    // m_next is already past this line, so it equals its 1-based number, comment lines counted:
    // the third line of the file gets 3.
    item.line = static_cast<int>(m_next);
    item.cancel = line == "^C";
    item.text = yq::fromUtf8(line);
    return item;
  }
  return std::nullopt;
}

namespace {
std::string where(const YqEdInputItem& item) {
  // An item with no positive line number did not come from a file line and is reported as from a
  // macro.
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
  // The count goes on past the first failure, whose text alone is kept.
  if (m_failedCommands++ == 0) m_firstCommandFailure = where(item) + ": " + yq::toUtf8(reason);
}

std::string ConsoleScript::failureReport(const std::string& path) const {
  if (m_failed) return path + ": " + m_failure;
  if (m_failedCommands == 0) return {};
  std::string out = path + ": " + m_firstCommandFailure;
  if (m_failedCommands > 1) out += yq::toUtf8(yqHostCount(YqHostText::kMoreFailedCommands, m_failedCommands - 1));
  return out;
}
