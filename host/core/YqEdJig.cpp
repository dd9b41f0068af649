/*
 * Runs one step of an interactive drag: drag asks the subclass's sampler for input and calls
 * update only on kNormal. acquire turns the jig's control bits into yqedInitGet flags, shows a jig
 * drag shape and asks for a point, then maps the result code to a DragStatus. append adds the
 * finished entity to the current space of the current database.
 */
#include "YqEdJig.h"

#include "YqApDocument.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqEdDragShape.h"
#include "YqEdInput.h"
#include "YqEdRequest.h"
#include "YqEdKeywordList.h"

YqEdJig::YqEdJig() = default;
YqEdJig::~YqEdJig() = default;

YqEdJig::DragStatus YqEdJig::drag() {
  const DragStatus status = sampler();
  if (status == kNormal) update();
  return status;
}

// Returns a null id when there is no entity or database, when the space cannot be opened for
// write, or when appending fails; the entity is closed only after a successful append.
YqDbObjectId YqEdJig::append() {
  YqDbEntity* ent = entity();
  YqDbDatabase* db = curDatabase();
  if (!ent || !db) return {};
  YqDbObjectPointer<YqDbBlockTableRecord> space(db->currentSpaceId(), YqDb::kForWrite);
  if (!space) return {};
  YqDbObjectId id;
  if (space->appendYqDbEntity(id, ent) != Yqx::eOk) return {};
  ent->close();
  return id;
}

YqEdJig::DragStatus YqEdJig::acquirePoint(YqGePoint3d& point) { return acquire(point, nullptr); }

YqEdJig::DragStatus YqEdJig::acquirePoint(YqGePoint3d& point, const YqGePoint3d& base) {
  return acquire(point, &base);
}

YqEdJig::DragStatus YqEdJig::acquire(YqGePoint3d& point, const YqGePoint3d* base) {
  int flags = 0;
  if (!(m_controls & kNullResponseAccepted)) flags |= RSG_NONULL;
  if (m_controls & kAcceptOtherInputString) flags |= RSG_OTHER;
  if (m_controls & kNoZeroResponseAccepted) flags |= RSG_NOZERO;
  if (m_controls & kNoNegativeResponseAccepted) flags |= RSG_NONEG;
  yqedInitGet(flags, m_keywords);
  YqEdDragScope drag({YqEdDragShape::kJig, base ? std::vector<YqGePoint3d>{*base} : std::vector<YqGePoint3d>{}, this});
  const int rc = yqedPointRequest(base, m_prompt, point);
  switch (rc) {
    case RTNORM: return kNormal;
    case RTNONE: return kNull;
    // The keyword's index among the global names picks kKW1 to kKW9. With keywords "Width Size",
    // "_Size" gives kKW2. A later name, or RSG_OTHER text, gives kOther with the text kept in
    // m_other.
    case RTKWORD: {
      YqString answer;
      yqedGetInput(answer);
      // kKWn: the position of the keyword among the global names.
      const YqEdKeywordList list(m_keywords);
      const std::vector<YqString>& names = list.globalNames();
      for (size_t i = 0; i < names.size() && i < 9; ++i)
        if (names[i] == answer) return static_cast<DragStatus>(kKW1 + static_cast<int>(i));
      m_other = answer;
      return kOther;
    }
  }
  // Any other code, cancellation included, is kCancel.
  return kCancel;
}
