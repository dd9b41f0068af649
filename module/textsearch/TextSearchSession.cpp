/*
 * Runs one search session over the current drawing. The static query() asks the store through
 * queryCurrentDrawing and then filters the result with the query's offers predicate. An instance
 * holds the listed hits, the highlighter that shows one of them, and a TextReplaceState that every
 * TextReplaceRun it creates reads and updates. Each replacement runs inside a ReplaceUndoStep, and
 * reset() clears the hits, that state and the replaced flag together.
 */
#include "TextSearchSession.h"

#include <algorithm>
#include <string>

#include "FindResultDocumentSync.h"
#include "MarkList.h"
#include "MarkPlacement.h"
#include "ReplaceUndoStep.h"
#include "TextHighlighter.h"
#include "TextHitMarks.h"
#include "YqEdDisplay.h"

TextSearchSession::TextSearchSession(TextReplaceQuestions& ask)
    : m_ask(ask), m_shown(std::make_unique<TextHighlighter>()) {}

TextSearchSession::~TextSearchSession() = default;

bool TextSearchSession::query(const TextSearchQuery& query, std::vector<TextHit>& out) {
  out.clear();
  // An empty find text returns false before the store is asked, with out already cleared.
  if (query.find.empty()) return false;
  if (!queryCurrentDrawing(query.scope, query.find, query.flags, query.objects, out)) return false;
  // offers is optional; without it every hit the store returned is kept.
  if (query.offers)
    out.erase(std::remove_if(out.begin(), out.end(), [&query](const TextHit& h) { return !query.offers(h); }),
              out.end());
  return !out.empty();
}

void TextSearchSession::reset() {
  m_shown->close();
  m_hits.clear();
  m_state.reset();
  m_replaced = false;
}

bool TextSearchSession::show(size_t index, const TextReplaceRequest& request) {
  return index < m_hits.size() && m_shown->show(m_hits, index, request);
}

void TextSearchSession::closeShown() { m_shown->close(); }

bool TextSearchSession::replace(size_t index, const TextReplaceRequest& request, bool shownOnly) {
  if (index >= m_hits.size()) return false;
  const ReplaceUndoStep step;
  TextReplaceRun run(m_state, m_ask, request);
  TextReplaceRun::Outcome outcome;
  // If the hit cannot be shown, this falls through to replaceOne, so shownOnly is a preference and
  // not a requirement.
  if (shownOnly && m_shown->show(m_hits, index, run.request())) {
    outcome = run.replaceShown(m_hits, index, *m_shown);
    m_shown->close();  // writes the replaced occurrence
  } else {
    outcome = run.replaceOne(m_hits, index);
  }
  // Set even when the outcome is not kChanged, because a replacement was attempted.
  m_replaced = true;
  return outcome == TextReplaceRun::Outcome::kChanged;
}

int TextSearchSession::replaceAll(const TextReplaceRequest& request) {
  TextReplaceRun run(m_state, m_ask, request);
  int changed = 0;
  {
    const ReplaceUndoStep step;
    // Locals are destroyed in reverse order, so the batch ends before the undo step at the closing
    // brace.
    const FindResultSyncBatch batch;  // the store follows once, at the end
    changed = run.replaceAll(m_hits);
  }
  m_replaced = true;
  return changed;
}

void TextSearchSession::placeMarks(YqStringView findText, uint32_t flags, MarkLook look, MarkList& marks) const {
  if (m_hits.empty()) return;
  FindMarkPlacer placer(findText, flags);
  for (size_t i = 0; i < m_hits.size(); ++i) {
    // Labels are 1-based: the hit at index 0 gets "1", index 4 gets "5".
    look.label = yq::fromUtf8(std::to_string(i + 1));
    const YqDbObjectId mark = placer.place(m_hits[i], look);
    if (mark.isValid()) marks.add(mark);
  }
  yqedUpdateDisplay();
}
