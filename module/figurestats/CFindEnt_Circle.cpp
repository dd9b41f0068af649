/*
 * Matches circles for the figure search. The radius alone decides the shape, and the offset runs
 * from the placed copy's center to the candidate's. Records hold radius and center.
 * matchPlacedByRecord compares them through sameRecord, so a found circle must match both values,
 * and m_lists reads each record's center through pointOf.
 */
#include "CFindEnt_Circle.h"

#include "FindEntMatchOptions.h"
#include "FindEntRecordMatch.h"
#include "YqDbCircle.h"

namespace {

bool pointOf(const CFindEnt_Circle::Record& r, YqGePoint3d& p) {
  p = r.center;
  return true;
}

bool sameRecord(const CFindEnt_Circle::Record& a, const CFindEnt_Circle::Record& b) {
  return findent::equal(a.radius, b.radius) && findent::equal(a.center, b.center);
}

CFindEnt_Circle::Record recordOf(const YqDbCircle& circle) {
  return {circle.radius(), circle.center()};
}

}  // namespace

CFindEnt_Circle::CFindEnt_Circle(const FindEntMatchOptions& options)
    : m_options(options), m_lists(&pointOf) {}

bool CFindEnt_Circle::isMatchKind(const YqDbEntity* ent) const {
  return YqDbCircle::cast(ent) != nullptr;
}

bool CFindEnt_Circle::isSameShape(const YqDbEntity* sample, const YqDbEntity* candidate) const {
  const YqDbCircle* s = YqDbCircle::cast(sample);
  const YqDbCircle* c = YqDbCircle::cast(candidate);
  // Position plays no part here; it is handled by getOffset and the record comparison.
  return s && c && findent::equal(s->radius(), c->radius());
}

bool CFindEnt_Circle::getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                                  double& angle) const {
  if (!YqDbCircle::cast(sample) || !YqDbCircle::cast(candidate)) return false;
  // A circle looks the same at any angle, so the rotation is always zero once both entities are
  // circles.
  angle = 0.0;
  return true;
}

bool CFindEnt_Circle::getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                                YqGeVector3d& offset) const {
  const YqDbCircle* s = YqDbCircle::cast(copy);
  const YqDbCircle* c = YqDbCircle::cast(candidate);
  if (!s || !c) return false;
  // A copy centered at (0,0,0) and a candidate at (5,2,0) give offset (5,2,0).
  offset = c->center() - s->center();
  return true;
}

bool CFindEnt_Circle::matchPlaced(const FindEntPlacement& placement) {
  return matchPlacedByRecord<YqDbCircle, Record>(placement, m_options.ExcludeCounted, m_lists, &recordOf,
                                           &sameRecord);
}

void CFindEnt_Circle::addCounted(const YqDbEntity* ent) {
  // Entities that are not circles are ignored.
  if (const YqDbCircle* circle = YqDbCircle::cast(ent)) m_lists.addCounted(recordOf(*circle));
}
