/*
 * Runs SAVEAS at the command line from a two-line input source and judges the outcome from the
 * save counters kept by HostFileCommands, not from a result of the command. saveAtEnd installs the
 * source, runs until idle, removes it, then compares savesTried before and after.
 */
#include "ConsoleSave.h"

#include <optional>
#include <vector>

#include "HostFileCommands.h"
#include "YqEdCommandLineHost.h"
#include "YqEdResult.h"
#include "YqHostText.h"

namespace {

// The two answers, taken as they are: no comment lines, no "^C"; a path
// starting with "~" is doubled, since a "~" line is a control line.
class SaveAsInput : public YqEdInputSource {
 public:
  explicit SaveAsInput(const std::string& path)
      : m_lines{u"SAVEAS", path.starts_with('~') ? yq::fromUtf8("~" + path) : yq::fromUtf8(path)} {}

  // Once reject has been called nothing more is handed out, so the command line gets no answer
  // after a refused one.
  std::optional<YqEdInputItem> next() override {
    if (m_refused || m_next >= m_lines.size()) return std::nullopt;
    YqEdInputItem item;
    item.text = m_lines[m_next++];
    return item;
  }
  bool reject(const YqEdInputItem&, const YqString& reason) override {
    m_refused = true;
    m_reason = yq::toUtf8(reason);
    return false;
  }
  const std::string& reason() const { return m_reason; }

 private:
  std::vector<YqString> m_lines;
  size_t m_next = 0;
  bool m_refused = false;
  std::string m_reason;
};

}  // namespace

int saveAtEnd(const std::string& path, std::string* why) {
  SaveAsInput input(path);
  const int before = savesTried();
  YqEdCommandLineHost::setInputSource(&input);
  YqEdCommandLineHost::runUntilIdle();
  YqEdCommandLineHost::setInputSource(nullptr);
  // An unchanged count means saveDrawing never ran, e.g. the path was refused; that refusal is
  // preferred as the reason.
  if (savesTried() == before) {
    *why = !input.reason().empty() ? input.reason() : yqHostUtf8(YqHostText::kSaveAtEndNotDone);
    return RTERROR;
  }
  if (!lastSaveWritten()) {
    *why = lastSaveError();
    return RTERROR;
  }
  return RTNORM;
}
