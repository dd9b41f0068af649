#pragma once
// YqUiCommandLine: the command line of the host's window: the transcript
// the console would print, the prompt, and the box the user types into,
// with the lines typed before (up and down arrows). While the window is
// open it is the command loop's input source: a request waits, running the
// window's events (the view zooms and pans meanwhile), until the user enters
// a line (or clicks a keyword of the prompt); Esc answers with a cancel (^C); a refused answer is shown and
// asked again; close() ends the stream, and the command loop returns. At
// the command prompt the box completes command names (global and local).
//
// Threads: the GUI thread only.
#include <QPlainTextEdit>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "YqEdCommandLineHost.h"

class QCompleter;
class QEventLoop;
class QLabel;
class QLineEdit;
class QStringListModel;

class YqUiCommandLine : public QWidget, public YqEdInputSource {
 public:
  explicit YqUiCommandLine(QWidget* parent = nullptr);
  ~YqUiCommandLine() override;

  // Adds what the command line prints (UTF-8): YqEdCommandLineHost's sink.
  void append(const std::string& utf8);
  QString transcript() const;
  // The text after the transcript's last line break: the prompt shown.
  QString prompt() const;
  QLineEdit* input() const { return m_input; }
  // The command names offered while the command prompt waits (else none).
  QCompleter* completer() const;
  // Enters text as if typed and Enter pressed.
  void enter(const QString& text);
  // Starts a command with its answers (a menu's, a tab's): a command still
  // running is cancelled first, as Esc would.
  void startCommand(std::initializer_list<QString> lines);
  // The prompt as shown: its keywords are links that answer with them.
  QLabel* promptLabel() const { return m_prompt; }
  // Whether a request waits for the user.
  bool waiting() const { return m_waiting != nullptr; }
  // Ends the input stream: a waiting request returns nothing.
  void close();
  bool closed() const { return m_closed; }
  // Called before the line waits for the user (the window repaints edits).
  std::function<void()> beforeWaiting;
  // on: work other threads post to the main thread (an indexer done) runs
  // as soon as the window's events do, also while a prompt waits. Switch it
  // on on the main thread before any worker posts, off after the last.
  static void runPostedWork(bool on);

  // YqEdInputSource.
  std::optional<YqEdInputItem> next() override;
  bool reject(const YqEdInputItem& item, const YqString& reason) override;
  bool echo() const override { return true; }
  void wake() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void submit(YqEdInputItem item);
  void showPrompt();
  // Offers command names when the prompt shown is the command prompt.
  void offerCommandNames();

  QPlainTextEdit* m_transcript;
  QLabel* m_prompt;
  QLineEdit* m_input;
  QCompleter* m_completer;
  QStringListModel* m_commandNames;
  std::deque<YqEdInputItem> m_typed;
  std::vector<QString> m_history;
  size_t m_historyAt = 0;
  QEventLoop* m_waiting = nullptr;
  bool m_closed = false;
  bool m_woken = false;  // a macro waits to be read before anything typed
};
