#pragma once
// The command line: runs what the user types (commands, and answers to the
// questions commands ask), queues menu macros, prints to the transcript.
//
// Input model: every answer comes from one input stream. Menu macros queued
// while a command runs are kept until that command ends, then their tokens
// come first (a blank or ';' separates tokens and acts as Enter, "^C"
// cancels); after them come the items of the input source (a script, the
// GUI's command line). A command that asks for input when both are empty
// gets RTCAN.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "YqString.h"

// One answer as typed, with where it came from (a script line number, 0 for
// macros and interactive input).
struct YqEdInputItem {
  YqString text;
  int line = 0;
  bool cancel = false;  // "^C"
};

// Where answers come from when no macro is queued.
class YqEdInputSource {
 public:
  virtual ~YqEdInputSource() = default;
  // The next item, or nothing when the source is exhausted.
  virtual std::optional<YqEdInputItem> next() = 0;
  // An item the request could not use (not a point, unknown command...).
  // A script stops here (the command line then cancels the running command);
  // an interactive source lets the user try again. Returns true when the
  // request should ask again.
  virtual bool reject(const YqEdInputItem& item, const YqString& reason) = 0;
  // Whether answers are echoed after their prompts in the transcript (a
  // script's are; typed answers the terminal already shows).
  virtual bool echo() const { return true; }
};

class YqEdCommandLine {
 public:
  static YqEdCommandLine& instance();

  // Transcript output (UTF-8). Default: standard output.
  void setOutput(std::function<void(const std::string&)> sink);
  void print(YqStringView text);
  void printUtf8(const std::string& text);

  void setInputSource(YqEdInputSource* source);  // not owned; null = none
  YqEdInputSource* inputSource() const;

  // Runs the command loop until the input stream is exhausted: reads a
  // command name at the "Command: " prompt, runs it, then its queued macros.
  void runUntilIdle();
  // Runs one command line as typed at the command prompt, then the macros
  // it queued. Returns false when the name is no command.
  bool runCommand(YqStringView typed);

  // Queues a menu macro; it runs after the current command (at once when no
  // command is running and runUntilIdle is active, else at the next call).
  void queueMacro(YqStringView macro);
  bool hasQueuedInput() const;

  // Next answer for an input request, after printing prompt. Null when the
  // stream is exhausted. Consumes queued macro tokens first.
  std::optional<YqEdInputItem> readInput(YqStringView prompt);
  // The next item when it answers a modal question (it starts with "!"),
  // else nothing; the item stays queued then. Prints nothing.
  std::optional<YqEdInputItem> takeModalAnswer();
  // Reports an unusable answer to its source; true when the request should
  // ask again.
  bool rejectInput(const YqEdInputItem& item, const YqString& reason);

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

  YqEdCommandLine();
  ~YqEdCommandLine();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// Queues a menu macro (C-style entry used by modules).
int yqedMenuMacro(YqStringView macro);
// printf to the command line (format and %s arguments in UTF-8).
int yqutPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void yqutPrintW(YqStringView text);
