#include "MarkPlacement.h"

#include <memory>
#include <vector>

#include "FindEntHit.h"
#include "FindMarkAnchor.h"
#include "FindResultManager.h"
#include "TextHit.h"
#include "TextKind.h"
#include "YqDbBlockReference.h"
#include "YqDbDatabase.h"
#include "YqDbFindMark.h"
#include "YqDbStatisticsMark.h"
#include "ptutads.h"

namespace {
// The layout block that holds an entity of a layout.
YqDbObjectId layoutOf(YqDbObjectId top) {
  YqDbObjectPointer<YqDbEntity> ent(top, YqDb::kForRead);
  return ent ? ent->blockId() : YqDbObjectId();
}

// Appends mark to block, opened for write for bind; the bind fails or
// succeeds with the mark left open (closed by the caller), or erased.
template <class Mark, class Bind>
Mark* postAndBind(Mark* mark, YqDbObjectId block, YqDbObjectId& id, Bind&& bind) {
  if (ptutads_postToDb(mark, id, block) != Yqx::eOk) return nullptr;
  Mark* open = nullptr;
  if (yqdbOpenObject(open, id, YqDb::kForWrite) != Yqx::eOk) return nullptr;
  if (bind(*open) != Yqx::eOk) {
    open->erase();
    open->close();
    id = YqDbObjectId();
    return nullptr;
  }
  return open;
}
}  // namespace

FindMarkPlacer::FindMarkPlacer(YqStringView findText, uint32_t flags)
    : m_find(findText), m_flags(flags), m_anchor(std::make_unique<FindMarkAnchor>()) {}
FindMarkPlacer::~FindMarkPlacer() = default;

YqDbObjectId FindMarkPlacer::place(const TextHit& hit, const MarkLook& look) {
  if (!hit.m_id.isValid()) return YqDbObjectId();
  const bool nested = hit.m_idOutermostBlk.isValid() && hit.m_idOutermostBlk != hit.m_id;
  const YqDbObjectId top = nested ? hit.m_idOutermostBlk : hit.m_id;
  YqDbDatabase* db = top.database();
  if (!db) return YqDbObjectId();
  const bool attribute = hit.m_entType == kTextKindAttribute;
  auto* made = new YqDbFindMark;
  made->setLabelStyle(db->textstyle());
  made->setLabelText(look.label);
  made->setShowLabel(look.showLabel);
  made->setShowPin(look.showPin);
  YqDbObjectId id;
  YqDbFindMark* mark = postAndBind(made, layoutOf(top), id, [&](YqDbFindMark& m) {
    return m.bindObject(hit.m_id, nested ? top : YqDbObjectId(), attribute);
  });
  if (!mark) return id;
  // The occurrence the hit counts, in its text as the store holds it.
  if (!hit.m_strTextForDis.sharesWith(m_text)) {
    m_text = hit.m_strTextForDis;
    m_spans = FindResultManager::occurrenceSpans(m_find, m_flags, m_text);
  }
  const auto k = static_cast<size_t>(hit.m_nTextNumber);
  const YqTextSpan span = k < m_spans.size() ? m_spans[k] : YqTextSpan{};
  mark->setFoundText(m_find);
  mark->setMatchStart(static_cast<int>(span.begin));
  mark->setMatchLength(static_cast<int>(span.length()));
  YqGeMatrix3d xform;
  if (nested) {
    YqDbObjectPointer<YqDbBlockReference> ref(top, YqDb::kForRead);
    if (!ref || !FindMarkAnchor::transformBelow(*ref.get(), hit.m_id, attribute, xform)) xform = hit.m_mat;
  }
  mark->setTransform(xform);
  {
    YqDbObjectPointer<YqDbEntity> text(hit.m_id, YqDb::kForRead);
    if (text) mark->setAnchor(m_anchor->at(*text.get(), xform, mark->matchStart(), mark->matchLength()));
  }
  mark->close();
  return id;
}

YqDbObjectId placeStatisticsMark(const FindEntHit& hit, const MarkLook& look) {
  if (hit.m_setEntities.empty()) return YqDbObjectId();
  const YqDbObjectId first = *hit.m_setEntities.begin();
  YqDbDatabase* db = first.database();
  if (!first.isValid() || !db) return YqDbObjectId();
  auto* made = new YqDbStatisticsMark;
  made->setLabelStyle(db->textstyle());
  made->setLabelText(look.label);
  made->setShowLabel(look.showLabel);
  made->setShowPin(look.showPin);
  YqDbObjectId id;
  YqDbStatisticsMark* mark =
      postAndBind(made, layoutOf(first), id, [&](YqDbStatisticsMark& m) { return m.bindObject(first); });
  if (!mark) return id;
  mark->setAnchor({hit.m_ptMin.x, hit.m_ptMax.y, 0.0});
  mark->close();
  return id;
}
