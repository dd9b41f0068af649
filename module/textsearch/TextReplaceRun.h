#pragma once
// TextReplaceRun: the rules a search window (or -FIND) follows to replace
// hits: which hits may be written, which questions are asked first and how
// their answers are kept, and what is counted.
//
// Per hit, in this order:
//   1. a hit already replaced is left;
//   2. a hit inside an external reference (kind name "外部参照") is never
//      written: the notice is shown once per search (the questions decide
//      whether, by their remembered "always ignore" flag) and its owner
//      joins the ignored owners once;
//   3. the hit's entity is opened for write; on a locked layer the
//      locked-layer question is asked once per search and its answer used
//      for every later locked hit: 0 write and lock the layer again, 1
//      write and leave it unlocked, 2 or 3 skip;
//   4. a hit whose text equals the find text with an empty replace text is
//      not written;
//   5. a hit inside a block (kind name "块" or "块属性"): an owner already
//      allowed is written, one skipped is not; with the all-blocks flag set
//      the owner is allowed; otherwise the block question is asked with the
//      owner's block name: 0 sets the all-blocks flag and allows the owner,
//      1 allows it, 2 or 3 skip it;
//   6. the write-back (TextWriteBack); on success every hit of the same
//      text (object, kind and place: a block definition's text is one text
//      whichever reference shows it) is marked replaced and gets the new
//      display text, and the object is counted once. A hit shown by a
//      TextHighlighter is replaced there instead, alone, and counted.
// The answers live in a TextReplaceState, which the caller keeps for its
// search and resets with it.
//
// Threads: main thread only.
#include <cstddef>
#include <set>
#include <vector>

#include "TextWriteBack.h"
#include "YqDbObjectId.h"
#include "YqString.h"

class TextHighlighter;
struct TextHit;

// The confirmations, asked of the user (the dialogs) or of a test.
class TextReplaceQuestions {
 public:
  virtual ~TextReplaceQuestions() = default;
  // 0 keep the layer locked, 1 leave it unlocked, 2 skip all locked
  // layers, 3 closed (skips).
  virtual int lockedLayer() = 0;
  // 0 replace in all blocks, 1 in this block, 2 skip it, 3 closed (skips).
  virtual int block(YqStringView blockName) = 0;
  // The notice that texts of external references are not replaced.
  virtual void externalReference(YqStringView name) = 0;
};

struct TextReplaceState {
  int lockedChoice = -1;  // -1: not asked yet
  bool allBlocks = false;
  // Sets, not lists: a drawing may hold a reference per title block, and
  // each hit looks its owner up.
  std::set<YqDbObjectId> allowedOwners;
  std::set<YqDbObjectId> skippedOwners;
  std::set<YqDbObjectId> ignoredXrefOwners;
  bool xrefNoticed = false;
  int changedObjects = 0;
  void reset() { *this = TextReplaceState(); }
};

class TextReplaceRun {
 public:
  enum class Outcome {
    kChanged,
    kAlreadyReplaced,
    kNotWritten,     // nothing to write, or the write failed
    kLockedSkipped,  // on a locked layer, skipped by the answer
    kBlockSkipped,   // in a block, skipped by the answer
    kXrefIgnored,    // in an external reference
  };

  TextReplaceRun(TextReplaceState& state, TextReplaceQuestions& ask, TextReplaceRequest request);

  // Replace All's write of one hit: every occurrence in its text.
  Outcome replaceOne(std::vector<TextHit>& hits, size_t index);
  // Replace of the hit a highlighter shows: only its occurrence, written
  // into the entity when the highlighter closes.
  Outcome replaceShown(std::vector<TextHit>& hits, size_t index, TextHighlighter& shown);
  // Every hit in order; the number of objects changed by this call. The
  // hits of each object are looked up once (sorted by object), so a
  // written text finds its other hits without a pass over the whole list.
  int replaceAll(std::vector<TextHit>& hits);

  // Whether a hit may still be replaced: not replaced yet, and not inside a
  // block or external reference whose owner was skipped.
  bool isReplaceable(const TextHit& hit) const { return isReplaceable(m_state, hit); }
  // The same under the answers kept in state.
  static bool isReplaceable(const TextReplaceState& state, const TextHit& hit);

  const TextReplaceRequest& request() const { return m_request; }

 private:
  // shown: the highlighter that shows the hit (replaceShown). byObject,
  // when given, lists the indices of hits sorted by object id, and only the
  // hits of the written object are looked at to mark the same text.
  Outcome replace(std::vector<TextHit>& hits, size_t index, TextHighlighter* shown,
                  const std::vector<size_t>* byObject);
  bool blockAllows(const TextHit& hit);

  TextReplaceState& m_state;
  TextReplaceQuestions& m_ask;
  TextReplaceRequest m_request;
};
