#pragma once
// TextHighlighter: one hit shown inside its text, for a search window to
// step through and replace one at a time.
//
// show() opens the in-place text editor on the hit's text (a single-line
// text or attribute, a multiline text or a dimension; a multileader's text
// on a copy; an architecture entity's sub-text or a multileader's attribute
// value on a scratch text) and selects the hit's occurrence; the occurrence
// entries (struRepInfo) are rebuilt from the hits of the same object, kind
// class and owner (a hit's m_nTextNumber counts its text's occurrences
// from 0, as the store numbers them). The entity is opened for read while the
// editor loads: showing a hit writes nothing. A hyperlink hit is
// shown by highlighting its whole entity instead. Moving to another hit of
// the same text only selects again; any other hit closes the editor first.
//
// close() ends the editing: the editor writes what was replaced, if
// anything, into the entity (a locked layer unlocked for that and locked
// again; a multileader gets its copy back with setMText; an architecture
// text is written with applySubText) and the entity is redrawn; a
// whole-entity highlight goes.
//
// replaceCurrent() replaces the shown occurrence: a hyperlink's address or
// description at once; any other text in the editor, written at close().
//
// Threads: main thread only.
#include <cstddef>
#include <memory>
#include <vector>

#include "CYqFindCmdTextEditorEx.h"
#include "TextWriteBack.h"
#include "YqDbObjectId.h"
#include "YqGeMatrix3d.h"

class YqDbMText;
class YqDbText;
struct TextHit;

class TextHighlighter {
 public:
  enum class Shown { kNone = 0, kInText = 1, kWholeEntity = 2 };

  TextHighlighter();
  ~TextHighlighter();  // closes
  TextHighlighter(const TextHighlighter&) = delete;
  TextHighlighter& operator=(const TextHighlighter&) = delete;

  // Shows hits[index]; false when its text cannot be opened or the
  // occurrence is not in it (any earlier hit is closed then).
  bool show(const std::vector<TextHit>& hits, size_t index, const TextReplaceRequest& r);
  // Replaces the shown occurrence with r.replace; on success hits[index]
  // (the shown hit) is marked replaced and holds its new text.
  bool replaceCurrent(std::vector<TextHit>& hits, size_t index, const TextReplaceRequest& r);
  void close();

  Shown shown() const { return m_shown; }
  YqDbObjectId objectId() const { return m_id; }
  // The shown hit's transform (its text lies in a block) and whether it is
  // not the identity.
  const YqGeMatrix3d& transform() const { return m_transform; }
  bool isTransformed() const { return m_transformed; }
  const CYqFindCmdTextEditorEx& editor() const { return m_editor; }

 private:
  bool open(const TextHit& hit);
  void rebuildEntries(const std::vector<TextHit>& hits, size_t index, const TextReplaceRequest& r);
  bool sameText(const TextHit& hit) const;

  CYqFindCmdTextEditorEx m_editor;
  Shown m_shown = Shown::kNone;
  YqDbObjectId m_id;
  YqDbObjectId m_owner;
  int32_t m_kind = 0;
  int32_t m_kindClass = 0;
  int64_t m_place = 0;  // architecture: sub-text index; leader attribute: definition
  YqDbObjectId m_leaderDef;
  // What the editor holds when it is not the entity itself.
  std::unique_ptr<YqDbMText> m_leaderText;
  std::unique_ptr<YqDbText> m_scratch;
  int32_t m_role = 0;  // architecture: the sub-text's role
  std::vector<struRepInfo> m_entries;
  YqGeMatrix3d m_transform;
  bool m_transformed = false;
};
