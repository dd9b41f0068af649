/*
 * Matches arcs for the figure search. Same shape means equal radius and length, rotation is the
 * angle between the start-to-end chords, and offset runs between end points. Found and counted
 * arcs are kept as radius, start and end records in m_lists, which reads each record's start point
 * through pointOf. matchPlacedByRecord uses sameRecord to compare a placed arc with them.
 */
#include "CFindEnt_Arc.h"

#include "FindEntMatchOptions.h"
#include "FindEntRecordMatch.h"
#include "YqDbArc.h"

namespace {

bool pointOf(const CFindEnt_Arc::Record& r, YqGePoint3d& p) {
  p = r.start;
  return true;
}

bool sameRecord(const CFindEnt_Arc::Record& a, const CFindEnt_Arc::Record& b) {
  return findent::equal(a.radius, b.radius) && findent::equal(a.start, b.start) &&
         findent::equal(a.end, b.end);
}

CFindEnt_Arc::Record recordOf(const YqDbArc& arc) {
  return {arc.radius(), arc.startPoint(), arc.endPoint()};
}

}  // namespace

CFindEnt_Arc::CFindEnt_Arc(const FindEntMatchOptions& options)
    : m_options(options), m_lists(&pointOf) {}

bool CFindEnt_Arc::isMatchKind(const YqDbEntity* ent) const {
  return YqDbArc::cast(ent) != nullptr;
}

bool CFindEnt_Arc::isSameShape(const YqDbEntity* sample, const YqDbEntity* candidate) const {
  const YqDbArc* s = YqDbArc::cast(sample);
  const YqDbArc* c = YqDbArc::cast(candidate);
  // Equal radius and equal length mean equal sweep, so arcs that differ only in position and
  // rotation pass.
  return s && c && findent::equal(s->radius(), c->radius()) &&
         findent::equal(s->length(), c->length());
}

bool CFindEnt_Arc::getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                               double& angle) const {
  const YqDbArc* s = YqDbArc::cast(sample);
  const YqDbArc* c = YqDbArc::cast(candidate);
  if (!s || !c) return false;
  // Both chords run from start to end, so the angle measures the turn from the sample's chord to
  // the candidate's.
  angle = (s->startPoint() - s->endPoint()).angleTo(c->startPoint() - c->endPoint());
  return true;
}

bool CFindEnt_Arc::getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                             YqGeVector3d& offset) const {
  const YqDbArc* s = YqDbArc::cast(copy);
  const YqDbArc* c = YqDbArc::cast(candidate);
  if (!s || !c) return false;
  // The offset uses end points, while m_lists reads records by their start points.
  offset = c->endPoint() - s->endPoint();
  return true;
}

bool CFindEnt_Arc::matchPlaced(const FindEntPlacement& placement) {
  return matchPlacedByRecord<YqDbArc, Record>(placement, m_options.ExcludeCounted, m_lists, &recordOf,
                                           &sameRecord);
}

void CFindEnt_Arc::addCounted(const YqDbEntity* ent) {
  // Entities that are not arcs are ignored.
  if (const YqDbArc* arc = YqDbArc::cast(ent)) m_lists.addCounted(recordOf(*arc));
}
