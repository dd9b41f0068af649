#pragma once
// Running the real yqhost from a test: a shell-quoted command line, standard
// output and standard error captured apart, and a scratch folder per test
// that is removed again.
#include <filesystem>
#include <string>

namespace yqtest {

struct HostRun {
  int status = -1;  // exit status; -1 when the host did not exit normally
  std::string out;  // standard output (the transcript)
  std::string err;  // standard error
};

std::string shellQuote(const std::string& s);
std::string slurp(const std::filesystem::path& p);

// A folder of its own for the running test (and process), made empty and
// removed with this object.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

// A shell command's standard output (with standard error when the command
// says 2>&1) and exit status; err stays empty.
HostRun runShell(const std::string& command);
// One of the ezdxf scripts of tests/interop run with Debian's python3 (which
// has ezdxf), args already quoted; standard error follows the output.
HostRun runEzdxfScript(const std::string& script, const std::string& args);
// The yqhost of this build.
std::filesystem::path hostExecutable();
// yqhost with args (each already quoted where needed). The host runs
// without the locale variables LC_ALL, LC_MESSAGES and LANG, so its language
// is its default (Chinese) unless args say --lang or env (assignments such as
// "LANG=en_US.UTF-8", shell-quoted where needed) sets a locale.
HostRun runHost(const std::string& args, const std::string& env = "");
// A prefix for runHost's env that bounds the run: stopped after seconds,
// and (outside sanitizer builds, whose shadow memory takes a huge address
// space) refused address space beyond megabytes. A host that runs away
// fails its case instead of taking the machine down.
std::string withinLimits(int seconds, int megabytes);
// yqhost --console <consoleArgs> --script <a file holding script>.
HostRun runHostScript(const std::string& consoleArgs, const std::string& script,
                      const std::string& env = "");

}  // namespace yqtest
