#pragma once
// The command line: runs what the user types (commands, and answers to the
// questions commands ask), queues menu macros, prints to the transcript.
//
// Input model: every answer comes from one input stream. Menu macros queued
// while a command runs are kept until that command ends, then their tokens
// come first (a blank or ';' separates tokens and acts as Enter, "^C"
// cancels); after them come the items of the host's input source (a script,
// the window's command line). A command that asks for input when both are
// empty gets RTCAN. Where the input comes from and where the transcript
// goes is the host's business (YqEdCommandLineHost.h, not for plug-ins).
//
// Threads: main thread only, like the editor and the documents. A worker
// thread that has something to print posts it (YqEdMainThread.h).
#include <memory>
#include <string>
#include <vector>

#include "YqString.h"

class YqEdCommandLine {
 public:
  static YqEdCommandLine& instance();

  // Prints to the transcript (UTF-8).
  void print(YqStringView text);
  void printUtf8(const std::string& text);

  // Runs one command line as typed at the command prompt, then the macros
  // it queued. Returns false when the name is no command.
  bool runCommand(YqStringView typed);

  // Queues a menu macro; it runs after the current command (at once when no
  // command is running and the host's command loop runs, else at the next
  // command). Queued from a window while the command line waits for the
  // user, it runs at once as if typed, a command still running cancelled
  // first.
  void queueMacro(YqStringView macro);

  // Rejects the answer read last (a command found it unusable after the
  // request, e.g. a drawing name that cannot be opened).
  bool rejectLastInput(const YqString& reason);

  // Names of the commands running now, outermost first (a transparent
  // command nests).
  std::vector<YqString> activeCommands() const;
  bool isQuiescent() const { return activeCommands().empty(); }
  // Reported by a command's entry function through the command framework:
  // its result decides ended (RTNORM, RTNONE), cancelled (RTCAN) or failed.
  void setCommandResult(int result);
  // A command that fails says why (its result becomes RTERROR): the host
  // reports the reason with the failure, and a script stops there with it.
  void setCommandFailure(YqStringView reason);

  YqEdCommandLine();
  ~YqEdCommandLine();

 private:
  friend class YqEdCommandLineHost;
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// Queues a menu macro (C-style entry used by modules).
int yqedMenuMacro(YqStringView macro);
// printf to the command line (format and %s arguments in UTF-8).
int yqutPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void yqutPrintW(YqStringView text);
