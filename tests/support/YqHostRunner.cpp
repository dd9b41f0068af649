/*
 * Runs shell commands through popen, capturing standard output and the exit status. yqhost command
 * lines are built on top of this: runHost clears the locale variables and sends standard error to
 * a file of its own, and runHostScript first writes the script into a scratch file. ScratchDir
 * gives each call a folder keyed by process id and test name, emptied when it is made and deleted
 * when it is destroyed.
 */
#include "YqHostRunner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include "YqTestPaths.h"

namespace fs = std::filesystem;

namespace yqtest {

std::string shellQuote(const std::string& s) {
  std::string q = "'";
  // Each quote becomes '\'': the quoted run is closed, an escaped quote follows, and quoting
  // reopens; so it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

ScratchDir::ScratchDir(const std::string& prefix) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? info->name() : "none";
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  m_path = fs::path(::testing::TempDir()) / (prefix + "_" + std::to_string(getpid()) + "_" + name);
  std::error_code ec;
  // A folder already at this path is cleared first, and any error doing so is ignored;
  // create_directories throws if it fails.
  fs::remove_all(m_path, ec);
  fs::create_directories(m_path);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  fs::remove_all(m_path, ec);
}

HostRun runShell(const std::string& command) {
  HostRun r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int st = pclose(p);
  // A command that does not exit normally gets status -1; a popen failure also leaves -1 and empty
  // output.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

HostRun runEzdxfScript(const std::string& script, const std::string& args) {
  return runShell("/usr/bin/python3 " + shellQuote(yqtest::sourcePath("tests/interop/" + script).string()) + " " +
                  args + " 2>&1");
}

fs::path hostExecutable() { return yqtest::buildPath(YQ_HOST_EXE); }

HostRun runHost(const std::string& args, const std::string& env) {
  // ctest runs cases in parallel processes: the stderr file is per run.
  const ScratchDir dir("yq_host_run");
  const fs::path errFile = dir / "stderr.txt";
  // env removes the locale variables and then takes the caller's assignments; a withinLimits
  // prefix is itself a command, so env runs timeout and prlimit, and they run the host.
  HostRun r = runShell("env -u LC_ALL -u LC_MESSAGES -u LANG " + env + " " +
                       shellQuote(yqtest::buildPath(YQ_HOST_EXE).string()) + " " + args + " 2>" +
                       shellQuote(errFile.string()));
  // The file is read after pclose has waited for the host; dir deletes it when the function
  // returns.
  r.err = slurp(errFile);
  return r;
}

std::string withinLimits(int seconds, int megabytes) {
  std::string prefix = "timeout ";
  prefix += std::to_string(seconds);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  prefix += " prlimit --as=";
  // Shifting by 20 turns megabytes into bytes, so 512 becomes 536870912; the long long cast keeps
  // 4096 << 20 from overflowing int.
  prefix += std::to_string(static_cast<long long>(megabytes) << 20);
  prefix += " --";
#else
  (void)megabytes;
#endif
  return prefix;
}

HostRun runHostScript(const std::string& consoleArgs, const std::string& script,
                      const std::string& env) {
  const ScratchDir dir("yq_host_script");
  const fs::path scr = dir / "job.scr";
  // The temporary stream is flushed and closed at the end of this statement, before the host reads
  // the file.
  std::ofstream(scr, std::ios::binary) << script;
  return runHost("--console " + consoleArgs + " --script " + shellQuote(scr.string()), env);
}

}  // namespace yqtest
