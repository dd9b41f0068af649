#pragma once
// An input source for the editor tests: a queue of lines, as a script gives
// them ("^C" cancels), that records every rejection. kStop behaves like a
// console script (the first rejected answer ends the input); kAskAgain like
// an interactive command line (the request reads the next line).
#include <string>
#include <vector>

#include "YqEdCommandLineHost.h"

class TestInputSource : public YqEdInputSource {
 public:
  enum class OnReject { kStop, kAskAgain };

  explicit TestInputSource(std::vector<std::string> lines, OnReject onReject = OnReject::kStop);

  std::optional<YqEdInputItem> next() override;
  bool reject(const YqEdInputItem& item, const YqString& reason) override;

  // "line N: reason" per rejection, in order (UTF-8).
  const std::vector<std::string>& rejections() const { return m_rejections; }
  // Lines not read yet.
  size_t remaining() const { return m_stopped ? 0 : m_lines.size() - m_next; }
  bool stopped() const { return m_stopped; }

 private:
  std::vector<std::string> m_lines;
  size_t m_next = 0;
  OnReject m_onReject;
  bool m_stopped = false;
  std::vector<std::string> m_rejections;
};
