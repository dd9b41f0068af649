#pragma once
// FindCmdSetVauleImpl: a replacement handed to the in-place text editor for
// later, applied to an entity by toDo(). Values:
//   findText()     the text to find (matched case- and accent-sensitively,
//                  option word 1 | 8, no wildcards);
//   replaceText()  what each occurrence becomes;
//   expectedText() guard: when not empty, the entity's plain text must equal
//                  it, so a pending value never rewrites a text that changed
//                  since the value was set.
// setValues() sets the values and the pending flag; toDo() consumes it.
// Copy and move copy all four fields (a move leaves the source as it was).
// The process-wide instance (CYqFindCmdTextEditor::getFindCmdSetVaule) is
// used on the main thread only.
#include "YqString.h"

class YqDbEntity;

class FindCmdSetVauleImpl {
 public:
  FindCmdSetVauleImpl() = default;
  FindCmdSetVauleImpl(const FindCmdSetVauleImpl& other);
  FindCmdSetVauleImpl(FindCmdSetVauleImpl&& other) noexcept;
  FindCmdSetVauleImpl& operator=(const FindCmdSetVauleImpl& other);
  FindCmdSetVauleImpl& operator=(FindCmdSetVauleImpl&& other) noexcept;
  ~FindCmdSetVauleImpl() = default;

  void setValues(YqStringView findText, YqStringView replaceText, YqStringView expectedText = {});
  const YqString& findText() const { return m_strFind; }
  const YqString& replaceText() const { return m_strReplace; }
  const YqString& expectedText() const { return m_strExpected; }
  bool isPending() const { return m_bPending; }
  void setPending(bool pending) { m_bPending = pending; }

  // Replaces every occurrence of findText() in the entity's text (single-line
  // text or attribute, multiline text, dimension) with replaceText(). The
  // entity is open for write (or belongs to no database). False when the
  // entity is of another class, holds a field, fails the guard, has no
  // occurrence, or cannot be written.
  bool setFindValue(YqDbEntity* entity) const;
  // When pending: clears the flag, applies setFindValue(entity) and answers
  // true (whatever setFindValue answered). Otherwise false.
  bool toDo(YqDbEntity* entity);

 private:
  YqString m_strFind;
  YqString m_strReplace;
  YqString m_strExpected;
  bool m_bPending = false;
};
