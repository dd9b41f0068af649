#pragma once
// The host's side of the command line: where answers come from, where the
// transcript goes, the command loop. For yqhost, its window and the tests;
// plug-ins see only YqEdCommandLine.h (this folder is not on their include
// path).
//
// Threads: main thread only.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "YqEdCommandLine.h"
#include "YqString.h"

// One answer as typed, with where it came from (a script line number, 0 for
// macros and interactive input).
struct YqEdInputItem {
  YqString text;
  int line = 0;
  bool cancel = false;  // "^C"
  bool control = false;  // a "~" line, done already (readInput's stopAfterControl)
  bool woken = false;    // no answer: a macro was queued while the source waited (wake())
};

struct YqUiControlLine;
// Does a "~" line to a control of an open window: true with out (what a
// query prints, lines ending in "\n"), or false with why.
using YqEdControlHandler = std::function<bool(const YqUiControlLine& line, YqString& out, YqString& why)>;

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
  // A window queued a macro while next() waits for the user: next() returns
  // at once with an item marked woken, and the macro runs as if typed.
  virtual void wake() {}
  // The command that item started failed (it has said so on the
  // transcript); the command loop goes on. A script remembers it for its
  // exit status.
  virtual void commandFailed(const YqEdInputItem& item, const YqString& reason) {
    (void)item;
    (void)reason;
  }
};

class YqEdCommandLineHost {
 public:
  // Transcript output (UTF-8). Default (null): standard output.
  static void setOutput(std::function<void(const std::string&)> sink);
  static void setInputSource(YqEdInputSource* source);  // not owned; null = none
  static YqEdInputSource* inputSource();

  // Runs the command loop until the input stream is exhausted: runs work
  // posted to the main thread, reads a command name at the command prompt,
  // runs it, then its queued macros.
  static void runUntilIdle();

  static bool hasQueuedInput();
  // Next answer for an input request, after printing prompt. Null when the
  // stream is exhausted. Runs work posted to the main thread first, then
  // consumes queued macro tokens before the source's items.
  // A "~" line (YqUiControlLine.h) is no answer: it is done to its control
  // by the control handler, what it prints is shown, and the prompt asks
  // again; an error is rejected as a bad answer (a script stops). With
  // stopAfterControl, the item of a "~" line done is returned instead
  // (control set), for a modal dialog that waits for its end. "~~" at the
  // start of a line stands for a literal "~".
  static std::optional<YqEdInputItem> readInput(YqStringView prompt, bool stopAfterControl = false);
  // The keywords of the request waiting for an answer: each as the prompt
  // shows it and the answer that chooses it; empty when it takes none.
  static std::vector<std::pair<YqString, YqString>> waitingKeywords();
  // Whether the waiting request reads a text in which a blank is text (else
  // a blank typed ends the answer, as Enter does).
  static bool waitingTakesSpaces();
  // Who does "~" lines (the window kit); none: every such line is an error.
  static void setControlHandler(YqEdControlHandler handler);
  // The next item when it answers a modal question (it starts with "!"),
  // else nothing; the item stays queued then. Prints nothing.
  static std::optional<YqEdInputItem> takeModalAnswer();
  // Reports an unusable answer to its source; true when the request should
  // ask again.
  static bool rejectInput(const YqEdInputItem& item, const YqString& reason);

 private:
  static YqEdCommandLine::Impl& impl();
  static std::optional<YqEdInputItem> readItem(YqStringView prompt);
  static bool doControlLine(YqEdInputItem& item);
};
