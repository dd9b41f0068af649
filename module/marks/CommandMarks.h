#pragma once
// The marks the command-line searches leave on what they listed (-FIND on
// found texts, -FINDENT on counted figures), per drawing: they stay until
// that command's next search in the drawing, its Clear, a command that
// writes or closes the drawing (isMarkClearingCommand), the drawing's
// closing or the module's unloading.
//
// attach() at module load hooks the editor (commands, and the reactors
// that keep marks out of the pickfirst set) and the document manager;
// detach() at unload erases every mark and unhooks them.
//
// Threads: main thread only.
#include <memory>

class MarkList;
class YqApDocument;

class CommandMarks {
 public:
  enum Owner { kFoundTexts, kCountedFigures };

  static CommandMarks& instance();
  void attach();
  void detach();

  // The owner's marks in doc (an empty list the first time).
  MarkList& of(Owner owner, YqApDocument* doc);
  // Erases the owner's marks in doc; answers how many, and redraws when any.
  size_t clear(Owner owner, YqApDocument* doc);

  ~CommandMarks();

 private:
  CommandMarks();
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
