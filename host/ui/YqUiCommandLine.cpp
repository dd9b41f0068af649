/*
 * Collects the lines the user enters into a queue that next() drains for the command loop. When
 * that queue is empty, next() runs a nested QEventLoop, kept in m_waiting, until submit(), wake()
 * or close() quits it. enter() clears the box, adds the line to the history unless it repeats the
 * last one, and queues it, while Esc and startCommand() queue cancel items. append() adds printed
 * text to the transcript and rebuilds the prompt label from the transcript's last line. The event
 * filter on the box and on the completer popup turns Enter, blanks, Esc, the arrows and Ctrl
 * shortcuts into these actions.
 */
#include "YqUiCommandLine.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QStringListModel>
#include <QKeyEvent>
#include <QLabel>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QVBoxLayout>

#include "YqEdCommandLine.h"
#include "YqEdCommandStack.h"
#include "YqEdMainThread.h"
#include "YqEdMainThreadHost.h"
#include "YqHostText.h"
#include "YqUiStrings.h"

namespace {
// What Esc answers: ^C.
YqEdInputItem cancelItem() {
  // A cancel item carries both the cancel flag and the two-character text ^C.
  YqEdInputItem cancel;
  cancel.cancel = true;
  cancel.text = YqString(u"^C", 2);
  return cancel;
}
}  // namespace

YqUiCommandLine::YqUiCommandLine(QWidget* parent)
    : QWidget(parent),
      m_transcript(new QPlainTextEdit(this)),
      m_prompt(new QLabel(this)),
      m_input(new QLineEdit(this)),
      m_completer(new QCompleter(this)),
      m_commandNames(new QStringListModel(this)) {
  // The completer is set up once here, but only offerCommandNames() attaches it to the box, and
  // only at the command prompt.
  m_completer->setModel(m_commandNames);
  m_completer->setCaseSensitivity(Qt::CaseInsensitive);
  m_completer->setCompletionMode(QCompleter::PopupCompletion);
  // Installed after the completer's own filter, so seen first.
  m_completer->popup()->installEventFilter(this);
  m_transcript->setReadOnly(true);
  // Caps the transcript at 5000 blocks, so the oldest lines are dropped first.
  m_transcript->setMaximumBlockCount(5000);
  // The transcript never takes focus, so keys keep going to the input box.
  m_transcript->setFocusPolicy(Qt::NoFocus);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(m_prompt);
  row->addWidget(m_input, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  layout->addWidget(m_transcript, 1);
  layout->addLayout(row);
  // The box's filter sees Esc, blanks, arrows and Ctrl shortcuts before QLineEdit handles them.
  m_input->installEventFilter(this);
  m_prompt->setTextFormat(Qt::RichText);
  m_prompt->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  // A clicked keyword goes through enter(), so it lands in the history like a typed answer.
  connect(m_prompt, &QLabel::linkActivated, this, [this](const QString& answer) { enter(answer); });
  connect(m_input, &QLineEdit::returnPressed, this, [this] { enter(m_input->text()); });
}

YqUiCommandLine::~YqUiCommandLine() { close(); }

void YqUiCommandLine::append(const std::string& utf8) {
  // A cursor on the document inserts text even though the widget is read-only for the user.
  QTextCursor end(m_transcript->document());
  end.movePosition(QTextCursor::End);
  end.insertText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  // The newest line in sight, however the transcript was scrolled (the
  // scroll bar's range follows the layout only later).
  m_transcript->moveCursor(QTextCursor::End);
  m_transcript->ensureCursorVisible();
  // The prompt is rebuilt after every append, because it is whatever follows the transcript's last
  // line break.
  showPrompt();
}

// The prompt, its keywords as links that answer with them.
void YqUiCommandLine::showPrompt() {
  QString html = prompt().toHtmlEscaped();
  // Only text after the last '[' is searched for keywords.
  const int options = html.lastIndexOf(QLatin1Char('['));
  if (options >= 0) {
    int from = options;
    for (const auto& [shown, answer] : YqEdCommandLineHost::waitingKeywords()) {
      const QString name = yqui::toQString(shown).toHtmlEscaped();
      // Each search starts after the previous link, so keywords must come in prompt order, and a
      // keyword that is not found is skipped. With "Go [Yes/No]:" and answers Y and N, this gives
      // "Go [<a href="Y">Yes</a>/<a href="N">No</a>]:".
      const int at = html.indexOf(name, from);
      if (at < 0) continue;
      const QString link = QStringLiteral("<a href=\"%1\">%2</a>").arg(yqui::toQString(answer).toHtmlEscaped(), name);
      html.replace(at, name.size(), link);
      // Skipping past the inserted link keeps a later keyword from matching inside an href.
      from = at + link.size();
    }
  }
  m_prompt->setText(html);
}

QString YqUiCommandLine::transcript() const { return m_transcript->toPlainText(); }

QString YqUiCommandLine::prompt() const {
  const QString all = m_transcript->toPlainText();
  // With no line break, lastIndexOf gives -1 and the whole transcript is the prompt; when the text
  // ends with a break, the prompt is empty.
  return all.mid(all.lastIndexOf(QLatin1Char('\n')) + 1);
}

void YqUiCommandLine::enter(const QString& text) {
  m_input->clear();
  // Empty lines stay out of the history, and a line equal to the last one is kept once, so
  // entering LINE twice stores it once.
  if (!text.isEmpty() && (m_history.empty() || m_history.back() != text)) m_history.push_back(text);
  // Resets the history position past the end, so Up first shows the newest line.
  m_historyAt = m_history.size();
  YqEdInputItem item;
  item.text = yqui::toYqString(text);
  // An empty line is still queued, as an empty answer.
  submit(std::move(item));
}

void YqUiCommandLine::submit(YqEdInputItem item) {
  m_typed.push_back(std::move(item));
  // Quitting the nested loop lets next() take the item; if no request waits, the item just stays
  // queued.
  if (m_waiting) m_waiting->quit();
}

void YqUiCommandLine::startCommand(std::initializer_list<QString> lines) {
  // Queues one cancel for each active command, before the lines, so the command loop reads them
  // first. With two nested commands running, it queues ^C, ^C, then the lines.
  for (size_t i = YqEdCommandLine::instance().activeCommands().size(); i > 0; --i) {
    submit(cancelItem());
  }
  for (const QString& line : lines) enter(line);
}

void YqUiCommandLine::wake() {
  m_woken = true;
  if (m_waiting) m_waiting->quit();
}

void YqUiCommandLine::close() {
  m_closed = true;
  if (m_waiting) m_waiting->quit();
}

void YqUiCommandLine::runPostedWork(bool on) {
  // Null stops the wake-ups.
  if (!on) return YqEdMainThreadHost::setWakeUp(nullptr);
  YqEdMainThreadHost::setWakeUp([] {
    // The hook may run on a worker thread; the queued call runs yqedRunPostedWork on the
    // application's thread, also inside next()'s nested loop.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { yqedRunPostedWork(); },
                              Qt::QueuedConnection);
  });
}

QCompleter* YqUiCommandLine::completer() const { return m_input->completer(); }

void YqUiCommandLine::offerCommandNames() {
  const YqStringView commandPrompt = yqHostText(YqHostText::kCommandPrompt);
  // Away from the command prompt the completer is detached, so typed answers are not completed.
  if (prompt() != yqui::toQString(commandPrompt)) {
    m_input->setCompleter(nullptr);
    return;
  }
  QStringList names;
  for (const YqEdCommand& c : YqEdCommandStack::instance()->commands())
    for (const YqString& n : {c.globalName, c.localName})
      if (!n.empty()) names << yqui::toQString(n);
  // A command's global and local names may be the same.
  names.removeDuplicates();
  names.sort(Qt::CaseInsensitive);
  m_commandNames->setStringList(names);
  m_input->setCompleter(m_completer);
}

std::optional<YqEdInputItem> YqUiCommandLine::next() {
  if (m_typed.empty() && !m_closed) {
    offerCommandNames();
    // beforeWaiting runs before each wait, not for items that are already queued.
    if (beforeWaiting) beforeWaiting();
    QEventLoop loop;
    // m_waiting points at a loop on the stack and is cleared before the loop goes away, so
    // waiting() is true only during the wait and quit() never reaches a dead loop.
    m_waiting = &loop;
    while (m_typed.empty() && !m_closed && !m_woken) loop.exec();
    m_waiting = nullptr;
  }
  // A wake is answered before any queued item, and clearing the flag makes one wake give one woken
  // item.
  if (m_woken) {
    m_woken = false;
    YqEdInputItem woken;
    woken.woken = true;
    return woken;
  }
  // After the wait the queue can be empty only when closed; nullopt ends the stream.
  if (m_typed.empty()) return std::nullopt;
  YqEdInputItem item = std::move(m_typed.front());
  m_typed.pop_front();
  return item;
}

// The command line has shown the reason; the user answers again.
bool YqUiCommandLine::reject(const YqEdInputItem&, const YqString&) { return !m_closed; }

bool YqUiCommandLine::eventFilter(QObject* watched, QEvent* event) {
  // While the command names are offered, Enter (or a blank) still enters
  // the line: the name chosen in the list, else what was typed.
  if (watched == m_completer->popup() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      const QModelIndex chosen = m_completer->popup()->currentIndex();
      // With no current row in the list, what was typed is entered.
      const QString line = chosen.isValid() ? chosen.data().toString() : m_input->text();
      m_completer->popup()->hide();
      enter(line);
      // Returning true keeps the key from the completer's own filter.
      return true;
    }
  }
  // An empty box has nothing of its own to undo, copy or select: the
  // window's shortcuts (Ctrl+Z, Ctrl+Y ...) act on the drawing.
  if (watched == m_input && event->type() == QEvent::ShortcutOverride && m_input->text().isEmpty() &&
      (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier)) {
    // Ignoring ShortcutOverride lets the window's shortcut fire, and returning true keeps
    // QLineEdit from claiming the key.
    event->ignore();
    return true;
  }
  if (watched == m_input && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      // Esc cancels even when text was typed, and discards that text.
      m_input->clear();
      submit(cancelItem());
      return true;
    }
    // A blank ends the answer as Enter does, unless the request reads a text
    // with blanks or the line drives a control ("~ID TEXT").
    if (key->key() == Qt::Key_Space && !YqEdCommandLineHost::waitingTakesSpaces() &&
        !m_input->text().startsWith(QLatin1Char('~'))) {
      enter(m_input->text());
      return true;
    }
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !m_history.empty()) {
      // m_historyAt equal to the history's size stands for the fresh, empty line. With history [A,
      // B] at 2, Up gives B, then A, then stays at A; Down goes back through B to an empty box.
      if (key->key() == Qt::Key_Up && m_historyAt > 0) --m_historyAt;
      if (key->key() == Qt::Key_Down && m_historyAt < m_history.size()) ++m_historyAt;
      m_input->setText(m_historyAt < m_history.size() ? m_history[m_historyAt] : QString());
      return true;
    }
  }
  // Every other event goes on to the boxes as usual.
  return QWidget::eventFilter(watched, event);
}
