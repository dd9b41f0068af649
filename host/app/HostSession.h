#pragma once
// The host's life in one process, from main's first line to its end. main
// makes one first; a mode sets the host up through it (configure, start) and
// ends by returning from main, on any path: the destructor then ends what
// was set up, always in the same order, written there.
#include <string>

class ConsoleScript;
struct ConsoleArgs;

class HostSession {
 public:
  // The exit status of a run that failed (fail).
  static constexpr int kFailed = 1;

  HostSession() = default;
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;
  // In this order: the modules unloaded and the drawings closed (modules
  // hear of both before the drawings go), the palettes no module took away,
  // the off-screen frame and application released; the last words (fail,
  // endWith) on standard error; then the window's Qt objects, if there is a
  // window (WindowMode), before the program's static ones go.
  ~HostSession();

  // What comes before the host is set up: the viewer services asked for
  // (--viewer, else YQHOST_VIEWER) and, with a script, --script read into
  // *script. false when either fails, the reason kept for the end (fail).
  bool configure(const ConsoleArgs& args, ConsoleScript* script);
  // Sets the host up: the preview service, the drawings' loader, the host
  // commands and control lines; args' drawings opened (the first current),
  // the view active, the module loaded (--load-module, else yqfind.yrx
  // beside the executable when there is one; none with --no-module). false
  // when a drawing cannot be opened or the module loaded, the reason kept
  // for the end. From here on the destructor ends the host.
  bool start(const ConsoleArgs& args);

  // "yqhost: MESSAGE" (control characters escaped) said once the host has
  // ended; kFailed.
  int fail(const std::string& message);
  // line said once the host has ended; status.
  int endWith(int status, const std::string& line);

 private:
  bool m_started = false;
  std::string m_lastWords;
};
