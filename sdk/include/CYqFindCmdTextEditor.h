#pragma once
// CYqFindCmdTextEditor: the in-place text editor of the text search. It loads
// the text of one entity, finds the occurrences of a find text in its plain
// text under the match option word (YqTextMatcher), selects or replaces them,
// and writes the edited text back when closed.
//
// Per entity class:
//   YqDbText (attributes too)  plain text = displayedText (%%c %%d %%p ...
//       resolved); a replacement is written into the text string as typed
//       (so "%%d" in a replacement is a degree sign); %%u / %%o toggles inside
//       a match are kept after the new text.
//   YqDbMText  plain text = YqMTextParser plain text; replacements go through
//       YqMTextParser::replacePlainRange: codes outside the match are kept,
//       codes inside it are kept after the new text (so the new text takes the
//       format of the match's first run), a stacked fraction the match
//       reaches into is replaced whole, the new text is escaped.
//   YqDbDimension  the user text (dimensionText), as MTEXT, searched as the
//       text search indexed it (YqDbDimension::displayedText): each "<>" (all
//       of an empty user text) stands for the measurement as the dimension
//       shows it (the part of the displayed text where the user text has its
//       one "<>", else formattedMeasurement()). An occurrence that touches
//       the measurement can be selected (its range is then in the text as
//       shown) and replaced: replacing it first turns every "<>" (all of an
//       empty user text) into the measurement as shown, so the dimension
//       gets a text override that shows what the user saw, changed.
// A text that holds a field (YqDbField::fieldOfText) is its root field's code
// with each child field's value in place of the child's placeholder. It
// loads and finds normally; a replacement inside the literal text is made
// in the string and in the field code alike (closeEditor writes both), one
// that reaches into a child's value fails, so a field is never turned into
// plain text. A text whose string does not line up with its field code, or
// that holds a "%<\" code without a field, refuses every replacement.
//
// Occurrence numbers: the windows number the occurrences of the text as it
// was indexed, 1-based, and keep one struRepInfo per occurrence. A replaced
// occurrence keeps its number; the text it became is never searched again
// while the editor is open. findMatchItem(N) therefore selects the
// (N - replaced entries before N)-th occurrence outside replaced ranges.
//
// Regular expressions (YqTextMatcher::kRegex): each occurrence is replaced
// by the replacement text with its groups filled in from that occurrence;
// a replaced occurrence's entry keeps what it became.
//
// Frame: while the editor shows a hit (findMatchItem with bShow selected an
// occurrence of a single-line or multiline text), it shows the module's
// frame drawable over the text (TextEditorInternal.h), until the selection
// goes (a replacement, another search) or the editor closes. A copy shows
// no frame of its own.
//
// Lifetime: invoke → find / replace … → closeEditor. The entity is open
// (or belongs to no database) from invoke to closeEditor, for write at
// closeEditor when something was replaced: a text only shown or counted is
// never written, so it may be open for read. Main thread only. Copyable (a copy edits its own string; both must not be closed on the
// same entity).
#include <cstdint>
#include <memory>
#include <vector>

#include "YqDbObjectId.h"
#include "YqErrorStatus.h"
#include "YqString.h"
#include "YqTextSpan.h"
#include "struRepInfo.h"

class CYqFindCmdTextFrame;
class YqDbDimension;
class YqDbEntity;
class YqDbMText;
class YqDbText;
class FindCmdSetVauleImpl;

class CYqFindCmdTextEditor {
 public:
  enum class Kind { kNone, kText, kMText, kDimension };

  CYqFindCmdTextEditor();
  CYqFindCmdTextEditor(const CYqFindCmdTextEditor& other);
  CYqFindCmdTextEditor& operator=(const CYqFindCmdTextEditor& other);
  ~CYqFindCmdTextEditor();  // not virtual, as the host kit declares it

  // Loads the entity's text. bShow: the editor shows a hit (stepwise work)
  // rather than replacing all or counting. eNullObjectPointer for null;
  // eNotOpenForRead when the entity is in a database and not open;
  // eWasOpenForWrite when the editor already holds a text (close it first).
  virtual Yqx::ErrorStatus invoke(YqDbDimension* dim, bool bShow);
  virtual Yqx::ErrorStatus invoke(YqDbText* text, bool bShow);
  virtual Yqx::ErrorStatus invoke(YqDbMText* mtext, bool bShow);

  // Replaces every occurrence (outside replaced ranges) with replaceText.
  // reps grows to hold every occurrence; the entries of the occurrences
  // replaced now get 1 and replaceText. Answers the number replaced.
  virtual int replaceAllMatchItems(uint32_t options, YqStringView findText, YqStringView replaceText,
                                   std::vector<struRepInfo>& reps);
  // Replaces the selected occurrence; false when none is selected.
  virtual bool replaceCurrentMatchItem(YqStringView replaceText);

  // Writes the edited text into the entity (when anything was replaced) and
  // unloads the editor. bShow mirrors invoke. eInvalidInput when the editor
  // holds another entity, eNotOpenForWrite when it can no longer be written.
  virtual Yqx::ErrorStatus closeEditor(YqDbDimension* dim, bool bShow);
  virtual Yqx::ErrorStatus closeEditor(YqDbText* text, bool bShow);
  virtual Yqx::ErrorStatus closeEditor(YqDbMText* mtext, bool bShow);

  // The edited text without format codes ("\r\n" for paragraph breaks).
  virtual YqString getTextInTxtEditor() const;
  // The edited raw string: MTEXT contents with their codes, the dimension's
  // user text, or the single-line text string with its special codes.
  virtual YqString getMTextContentsInTxtEditor() const;

  // Selects occurrence nIndex (1-based, see above) of findText. bShow: the
  // selection is to be shown; bReplace: replace it with replaceText at once
  // (marking reps[nIndex - 1]). False when there is no such occurrence or
  // reps says it was already replaced.
  bool findMatchItem(uint32_t options, YqStringView findText, YqStringView replaceText, int nIndex,
                     std::vector<struRepInfo>& reps, bool bShow, bool bReplace);
  // For a hyperlink's address or description loaded through a scratch text:
  // selects occurrence nIndex of findText and replaces it, marking
  // reps[nIndex - 1].
  bool replaceSelPosMatchItemForHyperlink(uint32_t options, YqStringView findText,
                                          YqStringView replaceText, int nIndex,
                                          std::vector<struRepInfo>& reps);
  // Number of occurrences of findText outside replaced ranges.
  int getCharCounts(uint32_t options, YqStringView findText) const;

  // The selected occurrence as a range of getTextInTxtEditor(); empty span
  // and false when none is selected.
  bool selectedRange(YqTextSpan& range) const;
  Kind kind() const { return m_kind; }
  bool isLoaded() const { return m_kind != Kind::kNone; }
  bool isShowing() const { return m_bShow; }
  bool holdsField() const { return m_bField; }
  bool isModified() const { return m_bModified; }

  // The number of occurrences of findText in a plain single-line string:
  // a scratch YqDbText is loaded, counted and deleted; 0 when it cannot be
  // loaded.
  static int countInString(YqStringView text, uint32_t options, YqStringView findText);

  // The utility library's one pending replacement (see FindCmdSetVauleImpl).
  static FindCmdSetVauleImpl& getFindCmdSetVaule();
  // getFindCmdSetVaule().toDo(entity).
  static bool toDo(YqDbEntity* entity);

 private:
  Yqx::ErrorStatus load(Kind kind, const void* entity, YqDbEntity* asEntity, YqString raw, bool bShow);
  Yqx::ErrorStatus checkClose(Kind kind, const void* entity, YqDbEntity* asEntity) const;
  void unload();
  void rebuildPlain();
  // An occurrence in the text as indexed; fixed: inside a dimension's
  // measurement, numbered but never selected or replaced.
  struct Occurrence {
    YqTextSpan span;  // in m_plain (not fixed)
    bool fixed = false;
    YqString replacement;  // with replaceText given: what it becomes
  };
  std::vector<Occurrence> occurrences(uint32_t options, YqStringView findText,
                                      const YqStringView* replaceText = nullptr) const;
  bool replacePlain(YqTextSpan range, YqStringView replaceText);
  // Fields (CYqFindCmdTextEditorField.cpp): lines the loaded string up with
  // its field code; applies an edit of m_raw (old raw [begin, end) became
  // newText) to the code, false when it reaches into a child's value; writes
  // the code back.
  void loadField(const YqDbEntity* entity);
  bool editField(size_t begin, size_t end, YqStringView newText);
  Yqx::ErrorStatus writeField() const;
  // kDimension: the measurement becomes part of the user text (m_raw).
  void fixMeasurement();
  // Selects occurrence j (0-based, fixed) at its place in the text as shown.
  bool selectInMeasurement(uint32_t options, YqStringView findText, size_t j, bool bShow);

  // Shows or hides the frame for the selection as it stands.
  void updateFrame();

  // The frame shown now; a copy of the editor starts without one.
  struct Frame {
    std::unique_ptr<CYqFindCmdTextFrame> shown;
    Frame();
    Frame(const Frame&);
    Frame& operator=(const Frame&);
    ~Frame();
  };

  Kind m_kind = Kind::kNone;
  const void* m_entity = nullptr;
  bool m_bShow = false;
  bool m_bField = false;
  bool m_bFieldEditable = false;  // the string lines up with the field code
  bool m_bFieldValueIsText = false;  // the field's value is the whole string
  YqDbObjectId m_fieldId;
  YqString m_fieldCode;
  std::vector<YqTextSpan> m_fieldValues;  // children's values, in m_raw
  std::vector<YqTextSpan> m_fieldHoles;   // their placeholders, in m_fieldCode
  bool m_bModified = false;
  YqString m_raw;    // the edited raw string
  YqString m_plain;  // its plain text
  YqString m_measurement;  // kDimension: the measurement as the dimension shows it
  std::vector<YqTextSpan> m_plainSpans;     // kText: raw span per plain unit
  std::vector<YqTextSpan> m_replaced;       // plain ranges written by replacements
  bool m_bHasSelection = false;
  bool m_bSelectionInMeasurement = false;  // m_selection is in the text as shown
  YqTextSpan m_selection;
  uint32_t m_selectionOptions = 0;  // how the selection was found
  YqString m_selectionFind;
  Frame m_frame;
};
