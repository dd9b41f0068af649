/*
 * Keeps one process-wide instance that holds two mark lists per open drawing, indexed by Owner,
 * along with the reactors that clear them. Before a mark-clearing command the current drawing's
 * lists are erased, and when a drawing is destroyed its entry is dropped. attach hooks the editor
 * and document-manager reactors once; detach erases every list's marks and unhooks them. of
 * creates a drawing's lists on first use; clear never does.
 */
#include "CommandMarks.h"

#include <map>

#include "MarkBindings.h"
#include "MarkClearingCommands.h"
#include "MarkList.h"
#include "YqApDocManager.h"
#include "YqApDocManagerReactor.h"
#include "YqApDocument.h"
#include "YqEdDisplay.h"
#include "YqEditor.h"
#include "YqEditorReactor.h"
#include "YqMarkEditorReactors.h"

namespace {
// Erases the marks of the current drawing before a command writes or
// closes it.
class ClearBeforeCommand : public YqEditorReactor {
 public:
  // The command name is checked first, so other commands never look up the document; each clear
  // redraws only when it erased something.
  void commandWillStart(const YqString& name) override {
    if (!isMarkClearingCommand(name)) return;
    CommandMarks& marks = CommandMarks::instance();
    YqApDocument* doc = curDoc();
    if (!doc) return;
    marks.clear(CommandMarks::kFoundTexts, doc);
    marks.clear(CommandMarks::kCountedFigures, doc);
  }
};

// A closing drawing takes its marks along: its lists are forgotten.
class ForgetClosedDrawing : public YqApDocManagerReactor {
 public:
  explicit ForgetClosedDrawing(std::map<YqApDocument*, MarkList[2]>& lists) : m_lists(lists) {}
  // The entry is dropped without eraseAll; the marks go along with the drawing.
  void documentToBeDestroyed(YqApDocument* doc) override { m_lists.erase(doc); }

 private:
  std::map<YqApDocument*, MarkList[2]>& m_lists;
};
}  // namespace

struct CommandMarks::Impl {
  std::map<YqApDocument*, MarkList[2]> lists;
  ClearBeforeCommand commands;
  // closing holds a reference to lists, which is declared above it and so is built before it and
  // destroyed after it.
  ForgetClosedDrawing closing{lists};
  YqTextMarkEditorReactor textPicks;
  YqStatisticsMarkEditorReactor figurePicks;
  bool attached = false;
};

CommandMarks::CommandMarks() : m_impl(std::make_unique<Impl>()) {}
CommandMarks::~CommandMarks() = default;

CommandMarks& CommandMarks::instance() {
  static CommandMarks marks;
  return marks;
}

void CommandMarks::attach() {
  // The flag makes a repeated attach add each reactor only once.
  if (m_impl->attached) return;
  YqEditor* editor = YqEditor::instance();
  editor->addReactor(&m_impl->commands);
  editor->addReactor(&m_impl->textPicks);
  editor->addReactor(&m_impl->figurePicks);
  yqDocManagerPtr()->addReactor(&m_impl->closing);
  m_impl->attached = true;
}

void CommandMarks::detach() {
  if (!m_impl->attached) return;
  // Every drawing's marks are erased before the reactors are removed.
  for (auto& [doc, lists] : m_impl->lists)
    for (MarkList& list : lists) list.eraseAll();
  m_impl->lists.clear();
  YqEditor* editor = YqEditor::instance();
  editor->removeReactor(&m_impl->commands);
  editor->removeReactor(&m_impl->textPicks);
  editor->removeReactor(&m_impl->figurePicks);
  yqDocManagerPtr()->removeReactor(&m_impl->closing);
  m_impl->attached = false;
}

// operator[] creates the drawing's entry with two empty lists when it is absent; Owner's values 0
// and 1 index the array.
MarkList& CommandMarks::of(Owner owner, YqApDocument* doc) { return m_impl->lists[doc][owner]; }

size_t CommandMarks::clear(Owner owner, YqApDocument* doc) {
  auto it = m_impl->lists.find(doc);
  if (it == m_impl->lists.end()) return 0;
  const size_t erased = it->second[owner].eraseAll();
  if (erased > 0) yqedUpdateDisplay();
  return erased;
}
