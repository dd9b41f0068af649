#pragma once
// A script file as the command line's input source: one answer per line
// (a command, a keyword, a point, a text; an empty line is Enter; lines
// starting with ';' are comments). The first answer the editor cannot use
// stops the script and is remembered with its line number; a command that
// fails lets the script go on, and the first such failure is remembered.
#include <optional>
#include <string>
#include <vector>

#include "YqEdCommandLineHost.h"

class ConsoleScript : public YqEdInputSource {
 public:
  // A script is a regular file of at most this many bytes, each line at
  // most kMaxLineBytes (a drawing's longest text is far shorter).
  static constexpr size_t kMaxScriptBytes = size_t{256} << 20;
  static constexpr size_t kMaxLineBytes = size_t{1} << 20;

  // Reads path; false with error set when it cannot be read, is no regular
  // file, is too large, has a line too long or is not UTF-8.
  bool load(const std::string& path, std::string* error);
  void setLines(std::vector<std::string> lines);  // for tests

  std::optional<YqEdInputItem> next() override;
  bool reject(const YqEdInputItem& item, const YqString& reason) override;
  void commandFailed(const YqEdInputItem& item, const YqString& reason) override;

  bool failed() const { return m_failed; }
  // "LINE: reason" of the stop.
  const std::string& failure() const { return m_failure; }
  // What makes a run of the script at path fail (exit status 1): "PATH:
  // LINE: reason" of the stop, else of the first failed command with the
  // count of the others; empty when neither happened.
  std::string failureReport(const std::string& path) const;

 private:
  std::vector<std::string> m_lines;
  size_t m_next = 0;
  bool m_failed = false;
  std::string m_failure;
  int m_failedCommands = 0;
  std::string m_firstCommandFailure;
};
