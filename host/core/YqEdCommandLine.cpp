// The command line: the command loop, menu macros and the transcript.
#include "YqEdCommandLine.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <iostream>
#include <new>

#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqEdCommandLineHost.h"
#include "YqEdCommandStack.h"
#include "YqEdMainThread.h"
#include "YqEdResult.h"
#include "YqEdTerminalText.h"
#include "YqEditor.h"
#include "YqHostText.h"
#include "YqUiControlLine.h"

namespace {
// Splits a menu macro into answers: a blank or ';' ends one (and acts as
// Enter), "^C" cancels.
std::vector<YqEdInputItem> macroTokens(YqStringView macro) {
  std::vector<YqEdInputItem> out;
  YqString cur;
  bool pending = false;  // a token is open (even if empty after ';')
  auto flush = [&](bool force) {
    if (!cur.empty() || force) out.push_back({cur, 0, false});
    cur.clear();
    pending = false;
  };
  for (size_t i = 0; i < macro.size(); ++i) {
    const char16_t c = macro[i];
    if (c == u'^' && i + 1 < macro.size() && (macro[i + 1] == u'C' || macro[i + 1] == u'c')) {
      flush(false);
      out.push_back({u"^C", 0, true});
      ++i;
    } else if (c == u' ' || c == u'\n') {
      flush(false);
    } else if (c == u';') {
      flush(true);  // ';' is Enter even with nothing before it
    } else {
      cur.push_back(c);
      pending = true;
    }
  }
  if (pending) flush(false);
  return out;
}

YqString asciiUpper(YqStringView s) {
  YqString out(s);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return out;
}

struct Frame {
  YqString name;  // global name, upper case
  int result = RTNORM;
  YqString failure;  // why it failed, when it said
  std::vector<YqEdInputItem> queuedMacros;  // run after this command
};
}  // namespace

struct YqEdCommandLine::Impl {
  std::function<void(const std::string&)> output;
  YqEdInputSource* source = nullptr;
  std::deque<YqEdInputItem> tokens;  // answers ready to be read
  std::vector<Frame> frames;         // running commands, outermost first
  YqString lastCommand;
  YqEdInputItem lastItem;  // the answer read last
  YqEdControlHandler controlHandler;
  std::optional<YqString> lastFailure;  // of the last outermost command
  bool sourceWaits = false;  // inside source->next(): the user is being asked

  void write(const std::string& s) {
    const std::string shown = yqedEscapeControls(s);
    if (output)
      output(shown);
    else
      std::cout << shown << std::flush;
  }
};

YqEdCommandLine::YqEdCommandLine() : m_impl(std::make_unique<Impl>()) {}
YqEdCommandLine::~YqEdCommandLine() = default;

YqEdCommandLine& YqEdCommandLine::instance() {
  static YqEdCommandLine* const line = new YqEdCommandLine;  // lives for the process
  return *line;
}

YqEdCommandLine::Impl& YqEdCommandLineHost::impl() { return *YqEdCommandLine::instance().m_impl; }

void YqEdCommandLine::print(YqStringView text) { m_impl->write(yq::toUtf8(text)); }
void YqEdCommandLine::printUtf8(const std::string& text) { m_impl->write(text); }

void YqEdCommandLineHost::setOutput(std::function<void(const std::string&)> sink) {
  impl().output = std::move(sink);
}
void YqEdCommandLineHost::setInputSource(YqEdInputSource* source) { impl().source = source; }
YqEdInputSource* YqEdCommandLineHost::inputSource() { return impl().source; }

void YqEdCommandLine::queueMacro(YqStringView macro) {
  std::vector<YqEdInputItem> items = macroTokens(macro);
  if (m_impl->sourceWaits) {
    // A window's button while the prompt waits for the user: the macro is
    // the answer, now. A command still running is cancelled first, as a
    // macro that starts with ^C would.
    size_t cancels = 0;
    for (const YqEdInputItem& t : m_impl->tokens) cancels += t.cancel ? 1 : 0;
    if (!items.empty() && !items.front().cancel)
      for (size_t i = cancels; i < m_impl->frames.size(); ++i) m_impl->tokens.push_back({u"^C", 0, true});
    for (auto& t : items) m_impl->tokens.push_back(std::move(t));
    if (!items.empty()) m_impl->source->wake();
    return;
  }
  if (m_impl->frames.empty()) {
    for (auto& t : items) m_impl->tokens.push_back(std::move(t));
  } else {
    auto& q = m_impl->frames.back().queuedMacros;
    q.insert(q.end(), items.begin(), items.end());
  }
}

bool YqEdCommandLineHost::hasQueuedInput() { return !impl().tokens.empty(); }

void YqEdCommandLineHost::setControlHandler(YqEdControlHandler handler) {
  impl().controlHandler = std::move(handler);
}

// Does a "~" line; false when it is no control line (item then holds the
// ordinary input, a leading "~~" made "~").
bool YqEdCommandLineHost::doControlLine(YqEdInputItem& item) {
  if (item.text.empty() || item.text[0] != u'~') return false;
  YqUiControlLine control;
  YqString ordinary, why, out;
  switch (yqUiParseControlLine(item.text, control, ordinary, why)) {
    case YqUiControlParse::kOrdinary:
      item.text = ordinary;
      return false;
    case YqUiControlParse::kMalformed:
      break;
    case YqUiControlParse::kControl: {
      YqEdControlHandler& handler = impl().controlHandler;
      if (!handler) {
        why = yqHostFormat(YqHostText::kControlNoWindow, {yq::fromUtf8(std::to_string(control.id))});
      } else if (handler(control, out, why)) {
        YqEdCommandLine::instance().print(out);
        return true;
      }
      break;
    }
  }
  rejectInput(item, why);
  return true;
}

std::optional<YqEdInputItem> YqEdCommandLineHost::readInput(YqStringView prompt, bool stopAfterControl) {
  for (;;) {
    std::optional<YqEdInputItem> item = readItem(prompt);
    if (!item || item->cancel || !doControlLine(*item)) return item;
    if (stopAfterControl) {
      item->control = true;
      return item;
    }
  }
}

std::optional<YqEdInputItem> YqEdCommandLineHost::readItem(YqStringView prompt) {
  // What workers posted is shown before the prompt, not after the answer.
  yqedRunPostedWork();
  YqEdCommandLine::Impl& m = impl();
  m.write(yq::toUtf8(prompt));
  std::optional<YqEdInputItem> item;
  bool echo = true;
  for (;;) {
    if (!m.tokens.empty()) {
      item = std::move(m.tokens.front());
      m.tokens.pop_front();
      break;
    }
    if (!m.source) break;
    m.sourceWaits = true;
    item = m.source->next();
    m.sourceWaits = false;
    if (item && item->woken) continue;  // a macro came meanwhile: it answers
    echo = m.source->echo();
    break;
  }
  if (!item) {
    m.write("\n");
    return std::nullopt;
  }
  if (echo) m.write(yq::toUtf8(item->text));
  m.write("\n");
  m.lastItem = *item;
  return item;
}

std::optional<YqEdInputItem> YqEdCommandLineHost::takeModalAnswer() {
  YqEdCommandLine::Impl& m = impl();
  if (m.tokens.empty() && m.source) {
    std::optional<YqEdInputItem> item = m.source->next();
    if (!item) return std::nullopt;
    m.tokens.push_front(std::move(*item));
  }
  if (m.tokens.empty()) return std::nullopt;
  const YqString& text = m.tokens.front().text;
  if (text.empty() || text[0] != u'!') return std::nullopt;
  YqEdInputItem item = std::move(m.tokens.front());
  m.tokens.pop_front();
  return item;
}

bool YqEdCommandLineHost::rejectInput(const YqEdInputItem& item, const YqString& reason) {
  YqEdCommandLine::Impl& m = impl();
  m.write(yq::toUtf8(reason));
  m.write("\n");
  // Macro tokens are the program's own answers: a bad one ends the macro.
  if (item.line == 0 && !m.source) return false;
  return m.source ? m.source->reject(item, reason) : false;
}

bool YqEdCommandLine::rejectLastInput(const YqString& reason) {
  return YqEdCommandLineHost::rejectInput(m_impl->lastItem, reason);
}

std::vector<YqString> YqEdCommandLine::activeCommands() const {
  std::vector<YqString> out;
  for (const Frame& f : m_impl->frames) out.push_back(f.name);
  return out;
}

void YqEdCommandLine::setCommandResult(int result) {
  if (!m_impl->frames.empty()) m_impl->frames.back().result = result;
}

void YqEdCommandLine::setCommandFailure(YqStringView reason) {
  if (m_impl->frames.empty()) return;
  m_impl->frames.back().result = RTERROR;
  m_impl->frames.back().failure = YqString(reason);
}

bool YqEdCommandLine::runCommand(YqStringView typed) {
  // Prefixes: "_" names the global (untranslated) command, "." the built-in
  // one even if redefined, "'" a transparent use; any order.
  bool global = false;
  size_t i = 0;
  while (i < typed.size() && (typed[i] == u'_' || typed[i] == u'.' || typed[i] == u'\'')) {
    if (typed[i] == u'_') global = true;
    ++i;
  }
  const YqStringView name = typed.substr(i);
  YqEdCommandStack* stack = YqEdCommandStack::instance();
  std::optional<YqEdCommand> cmd;
  if (!name.empty()) {
    if (!global) cmd = stack->lookupLocalCmd(name);
    if (!cmd) cmd = stack->lookupGlobalCmd(name);
  }
  if (!cmd) {
    YqEditor::instance()->sendUnknownCommand(YqString(name));
    return false;
  }

  const YqString upper = asciiUpper(cmd->globalName);
  m_impl->lastCommand = YqString(typed);
  YqDbDatabase* db = curDatabase();
  const bool undoGroup = db && !(cmd->flags & YqEdCommandStack::kNoUndoMarker);
  if (undoGroup) db->startUndoGroup();
  m_impl->frames.push_back({upper, RTNORM, {}, {}});
  YqEditor::instance()->sendCommandWillStart(upper);
  bool threw = false;
  YqString thrown;
  try {
    cmd->function();
  } catch (const std::bad_alloc&) {
    threw = true;
    thrown = yqHostText(YqHostText::kOutOfMemory);
  } catch (const std::exception& e) {
    threw = true;
    thrown = yq::fromUtf8(e.what());
  }
  if (threw) printUtf8(yqHostUtf8(YqHostText::kCommandError, {yq::toUtf8(upper), yq::toUtf8(thrown)}) + "\n");
  Frame frame = std::move(m_impl->frames.back());
  m_impl->frames.pop_back();
  const bool failed = threw || (frame.result != RTNORM && frame.result != RTNONE && frame.result != RTCAN);
  if (m_impl->frames.empty()) {
    m_impl->lastFailure.reset();
    if (failed)
      m_impl->lastFailure = threw                   ? yqHostFormat(YqHostText::kCommandError, {upper, thrown})
                            : !frame.failure.empty() ? frame.failure
                                                     : yqHostFormat(YqHostText::kCommandFailed, {upper});
  }
  // The database may have gone with its document (a CLOSE command), or the
  // command may have made another drawing current: the step still ends.
  if (undoGroup && yqDocManagerPtr()->document(db)) db->endUndoGroup();
  if (failed)
    YqEditor::instance()->sendCommandFailed(upper);
  else if (frame.result == RTCAN)
    YqEditor::instance()->sendCommandCancelled(upper);
  else
    YqEditor::instance()->sendCommandEnded(upper);
  // Macros queued by the command run next, before anything typed later.
  auto& q = frame.queuedMacros;
  if (!m_impl->frames.empty()) {
    auto& outer = m_impl->frames.back().queuedMacros;
    outer.insert(outer.end(), q.begin(), q.end());
  } else {
    m_impl->tokens.insert(m_impl->tokens.end(), q.begin(), q.end());
  }
  return true;
}

void YqEdCommandLineHost::runUntilIdle() {
  YqEdCommandLine& line = YqEdCommandLine::instance();
  for (;;) {
    std::optional<YqEdInputItem> item = readInput(yqHostText(YqHostText::kCommandPrompt));
    if (!item) return;
    if (item->cancel) {
      line.printUtf8(yqHostUtf8(YqHostText::kCancel) + "\n");
      continue;
    }
    YqString typed = item->text;
    // Enter at the command prompt repeats the last command.
    if (typed.empty()) {
      if (impl().lastCommand.empty()) continue;
      typed = impl().lastCommand;
    }
    // A script stops at an unknown command (its source reports the line);
    // an interactive source lets the user type again.
    if (!line.runCommand(typed)) {
      rejectInput(*item, yqHostFormat(YqHostText::kUnknownCommand, {typed}));
      continue;
    }
    // A failed command has said why; its source learns of it (a script's
    // exit status) and the loop goes on: the script is still in step.
    if (impl().lastFailure && impl().source) impl().source->commandFailed(*item, *impl().lastFailure);
  }
  // Work posted by the last command's workers is not left behind.
  yqedRunPostedWork();
}

int yqedMenuMacro(YqStringView macro) {
  YqEdCommandLine::instance().queueMacro(macro);
  return RTNORM;
}

int yqutPrintf(const char* format, ...) {
  if (!format) return 0;
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) {
    va_end(args);
    return n;
  }
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  text.resize(static_cast<size_t>(n));
  YqEdCommandLine::instance().printUtf8(text);
  return n;
}

void yqutPrintW(YqStringView text) { YqEdCommandLine::instance().print(text); }
