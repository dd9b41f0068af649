#pragma once
// TextSearchSession: one search of the current drawing as a search window
// drives it (the text palette and the Find and Replace dialog): the query
// of the store, the hits, the hit shown inside its text, Replace of the
// shown occurrence or of one hit, Replace All and the marks of the hits.
// The answers a replacement gathers (locked layers, blocks, external
// references) hold until reset(). A window keeps only its controls, its
// list and its layout rules.
//
// Every replacement is one undo step; Replace All lets the store follow
// once, at its end.
//
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "TextHit.h"
#include "TextHitQuery.h"
#include "TextReplaceRun.h"

class MarkList;
class TextHighlighter;
struct MarkLook;

struct TextSearchQuery {
  YqString find;
  uint32_t flags = 0;  // the store's query flags
  TextHitScope scope = TextHitScope::kDrawing;
  std::vector<YqDbObjectId> objects;  // what kSelection searches
  // The hits a window offers (its kinds and hidden-text rule).
  std::function<bool(const TextHit&)> offers;
};

class TextSearchSession {
 public:
  // ask: the window's confirmations, kept for the session's life.
  explicit TextSearchSession(TextReplaceQuestions& ask);
  ~TextSearchSession();
  TextSearchSession(const TextSearchSession&) = delete;
  TextSearchSession& operator=(const TextSearchSession&) = delete;

  // The offered hits of query, in the store's order; false when there are
  // none or the store could not be asked. The session's hits stay as they
  // are: a window takes them with setHits() when it lists them.
  static bool query(const TextSearchQuery& query, std::vector<TextHit>& out);
  void setHits(std::vector<TextHit> hits) { m_hits = std::move(hits); }
  const std::vector<TextHit>& hits() const { return m_hits; }
  // The hits gone, the shown one closed, the answers forgotten.
  void reset();

  // ---- the shown hit
  TextHighlighter& shown() { return *m_shown; }
  bool show(size_t index, const TextReplaceRequest& request);
  void closeShown();

  // ---- replacing
  // Replace of one hit: only the shown occurrence when it can be shown
  // (shownOnly), else every occurrence of its text. True when it changed.
  bool replace(size_t index, const TextReplaceRequest& request, bool shownOnly);
  // Every hit; the number of objects changed.
  int replaceAll(const TextReplaceRequest& request);
  bool isReplaceable(const TextHit& hit) const { return TextReplaceRun::isReplaceable(m_state, hit); }
  bool hasReplaced() const { return m_replaced; }
  long long changedObjects() const { return m_state.changedObjects; }
  long long ignoredXrefOwners() const { return static_cast<long long>(m_state.ignoredXrefOwners.size()); }

  // ---- marks
  // A find mark on every hit, labelled with its 1-based number, added to
  // marks; the view is redrawn once.
  void placeMarks(YqStringView findText, uint32_t flags, MarkLook look, MarkList& marks) const;

 private:
  TextReplaceQuestions& m_ask;
  std::unique_ptr<TextHighlighter> m_shown;
  std::vector<TextHit> m_hits;
  TextReplaceState m_state;
  bool m_replaced = false;
};
