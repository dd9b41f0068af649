/*
 * Turns a drawing's find report to and from a line-based byte stream. encode writes hit (H), note
 * (N), error (E) and end (D) records, each a line of escaped, tab-separated fields, and decode
 * splits the lines back into a report. end finds where the first finished report stops in a
 * growing buffer, so a reader can cut reports out one at a time before decoding them. The same
 * escaping carries paths to workers, while writeAll and failedProcess serve the pipes and wait
 * statuses on both sides.
 */
#include "BatchFindReport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "YqHostText.h"

namespace {

// Escaping keeps tabs and line breaks out of a field, so a raw tab always splits fields and a raw
// newline always ends a record.
std::string escaped(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string unescaped(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is; any other escaped
    // character, such as a second backslash, stands for itself.
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// An empty line gives one empty field, never none, so decode's f[0] always exists.
std::vector<std::string> fields(std::string_view line) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t tab; (tab = line.find('\t', from)) != std::string_view::npos; from = tab + 1)
    out.push_back(unescaped(line.substr(from, tab - from)));
  out.push_back(unescaped(line.substr(from)));
  return out;
}

std::string record(std::initializer_list<std::string_view> values) {
  std::string out;
  for (std::string_view v : values) {
    if (!out.empty()) out += '\t';
    out += escaped(v);
  }
  return out + '\n';
}

bool toInt(const std::string& s, int& out) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  // Only whole numbers pass: "12" gives 12, while "" and "12x" fail.
  if (s.empty() || end != s.c_str() + s.size()) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

std::string BatchFindReport::encode() const {
  std::string out;
  for (const YqBatchFindHit& h : hits)
    out += record({"H", yq::toUtf8(h.layout), yq::toUtf8(h.kind), h.changed ? "1" : "0", yq::toUtf8(h.text),
                   yq::toUtf8(h.newText)});
  for (const std::string& n : notes) out += record({"N", n});
  if (!error.empty()) out += record({"E", error});
  out += record({"D", std::to_string(changedObjects), saved ? "1" : "0"});
  return out;
}

bool BatchFindReport::decode(std::string_view bytes, BatchFindReport& out) {
  out = BatchFindReport();
  size_t from = 0;
  while (from < bytes.size()) {
    const size_t end = bytes.find('\n', from);
    if (end == std::string_view::npos) return false;  // cut off mid-record
    const std::vector<std::string> f = fields(bytes.substr(from, end - from));
    from = end + 1;
    if (out.complete) return false;  // nothing follows the end
    // Each tag needs its exact field count; an unknown tag or a wrong count fails the whole
    // decode.
    if (f[0] == "H" && f.size() == 6) {
      YqBatchFindHit& h = out.hits.emplace_back();
      h.layout = yq::fromUtf8(f[1]);
      h.kind = yq::fromUtf8(f[2]);
      h.changed = f[3] == "1";
      h.text = yq::fromUtf8(f[4]);
      h.newText = yq::fromUtf8(f[5]);
    } else if (f[0] == "N" && f.size() == 2) {
      out.notes.push_back(f[1]);
    } else if (f[0] == "E" && f.size() == 2) {
      out.error = f[1];
    } else if (f[0] == "D" && f.size() == 3 && toInt(f[1], out.changedObjects)) {
      out.saved = f[2] == "1";
      out.complete = true;
    } else {
      return false;
    }
  }
  return true;
}

size_t BatchFindReport::end(std::string_view bytes) {
  for (size_t from = 0; from < bytes.size();) {
    const size_t eol = bytes.find('\n', from);
    if (eol == std::string_view::npos) return std::string_view::npos;
    // A line beginning with D and a tab can only be an end record, since other records start with
    // H, N or E and escaping keeps tabs out of fields.
    if (bytes.substr(from, 2) == "D\t") return eol + 1;
    from = eol + 1;
  }
  return std::string_view::npos;
}

std::string BatchFindReport::pathLine(std::string_view path) { return escaped(path) + '\n'; }

std::string BatchFindReport::pathOfLine(std::string_view line) { return unescaped(line); }

BatchFindReport BatchFindReport::failedProcess(int waitStatus) {
  BatchFindReport r;
  // A worker killed by a signal is described by the signal's name, otherwise by its exit code, for
  // example "exit status 3".
  const std::string how = WIFSIGNALED(waitStatus) ? std::string(strsignal(WTERMSIG(waitStatus)))
                                                  : "exit status " + std::to_string(WEXITSTATUS(waitStatus));
  r.error = yqHostUtf8(YqHostText::kBatchWorkerFailed, {how});
  r.complete = true;
  return r;
}

bool BatchFindReport::writeAll(int fd, std::string_view bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write is retried; a zero or failed write, such as EPIPE once the reader has
    // closed its end, stops with false.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}
