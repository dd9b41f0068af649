#pragma once
// What the window kit's tests share: the Qt application (offscreen), the
// test resource library (dialog templates 500 and 501), and a script of lines run at the command line the
// way console mode runs one, with its transcript.
#include <string>
#include <vector>

#include "YqEdCommandLineHost.h"
#include "YqResource.h"

namespace uitest {

// The QApplication of the test process, on the offscreen platform.
void ensureApp();

// yqkittestres, loaded for the test's life.
class KitResources {
 public:
  KitResources();
  ~KitResources();
  YqResHandle handle() const { return m_handle; }

 private:
  YqResHandle m_handle;
};

// Lines as a script gives them: the first one the command line rejects
// stops it, remembered with its reason.
class ScriptLines : public YqEdInputSource {
 public:
  explicit ScriptLines(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
  std::optional<YqEdInputItem> next() override;
  bool reject(const YqEdInputItem& item, const YqString& reason) override;
  bool failed() const { return !m_failure.empty(); }
  const std::string& failure() const { return m_failure; }  // "LINE: reason"

 private:
  std::vector<std::string> m_lines;
  size_t m_next = 0;
  std::string m_failure;
};

// While it lives: the command line reads source, "~" lines reach the kit's
// windows, and the transcript is kept.
class ScriptRun {
 public:
  explicit ScriptRun(ScriptLines& source);
  ~ScriptRun();
  // The command loop until the lines run out.
  void runCommands();
  const std::string& transcript() const { return m_transcript; }

 private:
  std::string m_transcript;
};

}  // namespace uitest
