/*
 * Places a find mark on each hit of one search: the hit's object, outermost block, transform and
 * occurrence span become a FindMarkTarget for placeFindMark, with one anchor shared by every call.
 * The occurrence spans of a text are kept between calls.
 */
#include "TextHitMarks.h"

#include "FindMarkAnchor.h"
#include "FindResultManager.h"
#include "TextHit.h"
#include "TextKind.h"

FindMarkPlacer::FindMarkPlacer(YqStringView findText, uint32_t flags)
    : m_find(findText), m_flags(flags), m_anchor(std::make_unique<FindMarkAnchor>()) {}
FindMarkPlacer::~FindMarkPlacer() = default;

YqDbObjectId FindMarkPlacer::place(const TextHit& hit, const MarkLook& look) {
  if (!hit.m_id.isValid()) return YqDbObjectId();
  // The occurrence the hit counts, in its text as the store holds it.
  if (!hit.m_strTextForDis.sharesWith(m_text)) {
    m_text = hit.m_strTextForDis;
    m_spans = FindResultManager::occurrenceSpans(m_find, m_flags, m_text);
  }
  const auto k = static_cast<size_t>(hit.m_nTextNumber);
  // A number past the spans, or a negative one cast to a huge size_t, gives an empty span.
  const YqTextSpan span = k < m_spans.size() ? m_spans[k] : YqTextSpan{};
  FindMarkTarget target;
  target.object = hit.m_id;
  target.outermost = hit.m_idOutermostBlk;
  target.attribute = hit.m_entType == kTextKindAttribute;
  target.xform = hit.m_mat;
  target.foundText = m_find;
  target.matchStart = static_cast<int>(span.begin);
  target.matchLength = static_cast<int>(span.length());
  return placeFindMark(target, look, *m_anchor);
}
