/*
 * Matches ellipses and elliptical arcs. Equal axis lengths, fullness and, for arcs, sweep make the
 * same shape. The turn is the angle between the major-axis vectors and the offset is the
 * difference of centers. Coincidence compares whole axis vectors, and for arcs the end points as
 * well.
 */
#include "CFindEnt_Ellipse.h"

#include "FindEntMatchOptions.h"
#include "FindEntMatcherSteps.h"
#include "YqDbEllipse.h"

namespace {

using Steps = FindEntMatcherSteps<YqDbEllipse>;

bool pointOf(const CFindEnt_Ellipse::Record& r, YqGePoint3d& p) {
  p = r.center;
  return true;
}

bool sameRecord(const CFindEnt_Ellipse::Record& a, const CFindEnt_Ellipse::Record& b) {
  // Full ellipses skip the end points, and an arc never matches a full ellipse because their full
  // flags differ.
  return findent::equal(a.center, b.center) && findent::equal(a.majorAxis, b.majorAxis) &&
         findent::equal(a.minorAxis, b.minorAxis) && a.full == b.full &&
         (a.full || (findent::equal(a.start, b.start) && findent::equal(a.end, b.end)));
}

// End points rather than parameters: a copy's parameters may be shifted
// with its axes, its end points may not.
CFindEnt_Ellipse::Record recordOf(const YqDbEllipse& e) {
  // A full ellipse stores default end points, so those unused fields are the same in every full
  // record.
  const bool full = e.isFull();
  return {e.center(), e.majorAxis(), e.minorAxis(), full, full ? YqGePoint3d() : e.startPoint(),
          full ? YqGePoint3d() : e.endPoint()};
}

}  // namespace

CFindEnt_Ellipse::CFindEnt_Ellipse(const FindEntMatchOptions& options)
    : m_options(options), m_lists(&pointOf) {}

bool CFindEnt_Ellipse::isMatchKind(const YqDbEntity* ent) const { return Steps::isKind(ent); }

bool CFindEnt_Ellipse::isSameShape(const YqDbEntity* sample, const YqDbEntity* candidate) const {
  return Steps::onPair(sample, candidate, [](const YqDbEllipse& s, const YqDbEllipse& c) {
    return findent::equal(s.majorAxis().length(), c.majorAxis().length()) &&
           findent::equal(s.minorAxis().length(), c.minorAxis().length()) && s.isFull() == c.isFull() &&
           (s.isFull() || findent::equal(s.sweep(), c.sweep()));
  });
}

bool CFindEnt_Ellipse::getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                                   double& angle) const {
  const auto turn = [](const YqDbEllipse& s, const YqDbEllipse& c) {
    // Turning a whole ellipse turns its major axis by the same angle, so this one vector gives the
    // turn.
    return s.majorAxis().angleTo(c.majorAxis());
  };
  return Steps::value(sample, candidate, turn, angle);
}

bool CFindEnt_Ellipse::getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                                 YqGeVector3d& offset) const {
  return Steps::offset(copy, candidate, &YqDbEllipse::center, offset);
}

bool CFindEnt_Ellipse::matchPlaced(const FindEntPlacement& placement) {
  return Steps::matchPlacedByRecord(placement, &recordOf, m_options.ExcludeCounted, m_lists,
                                    &sameRecord);
}

void CFindEnt_Ellipse::addCounted(const YqDbEntity* ent) {
  Steps::addCounted(ent, m_lists, &recordOf);
}
