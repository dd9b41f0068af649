/*
 * Matches circles. Equal radius makes the same shape, the turn is always zero, and the offset is
 * the difference of centers. matchPlaced compares the center-and-radius records of the moved copy
 * and the candidate, and m_lists keys each record by its center.
 */
#include "CFindEnt_Circle.h"

#include "FindEntMatchOptions.h"
#include "FindEntMatcherSteps.h"
#include "YqDbCircle.h"

namespace {

using Steps = FindEntMatcherSteps<YqDbCircle>;

bool pointOf(const CFindEnt_Circle::Record& r, YqGePoint3d& p) {
  p = r.center;
  return true;
}

bool sameRecord(const CFindEnt_Circle::Record& a, const CFindEnt_Circle::Record& b) {
  // Radius and center together fix a circle, so equal records mean the circles coincide.
  return findent::equal(a.radius, b.radius) && findent::equal(a.center, b.center);
}

CFindEnt_Circle::Record recordOf(const YqDbCircle& circle) {
  return {circle.radius(), circle.center()};
}

}  // namespace

CFindEnt_Circle::CFindEnt_Circle(const FindEntMatchOptions& options)
    : m_options(options), m_lists(&pointOf) {}

bool CFindEnt_Circle::isMatchKind(const YqDbEntity* ent) const { return Steps::isKind(ent); }

bool CFindEnt_Circle::isSameShape(const YqDbEntity* sample, const YqDbEntity* candidate) const {
  return Steps::onPair(sample, candidate, [](const YqDbCircle& s, const YqDbCircle& c) {
    return findent::equal(s.radius(), c.radius());
  });
}

bool CFindEnt_Circle::getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                                  double& angle) const {
  return Steps::value(
      sample, candidate, [](const YqDbCircle&, const YqDbCircle&) { return 0.0; }, angle);
}

bool CFindEnt_Circle::getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                                YqGeVector3d& offset) const {
  // A copy centred at (0,0,0) and a candidate centred at (5,5,0) give the offset (5,5,0).
  return Steps::offset(copy, candidate, &YqDbCircle::center, offset);
}

bool CFindEnt_Circle::matchPlaced(const FindEntPlacement& placement) {
  return Steps::matchPlacedByRecord(placement, &recordOf, m_options.ExcludeCounted, m_lists,
                                    &sameRecord);
}

void CFindEnt_Circle::addCounted(const YqDbEntity* ent) {
  Steps::addCounted(ent, m_lists, &recordOf);
}
