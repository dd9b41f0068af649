/*
 * Matches circular arcs. Equal radius and equal length make the same shape, the turn comes from
 * findEntChordTurn, and the offset comes from the end points. matchPlaced compares the records of
 * the moved copy and the candidate through the shared step helpers, and m_lists keys each record
 * by its start point.
 */
#include "CFindEnt_Arc.h"

#include "FindEntMatchOptions.h"
#include "FindEntMatcherSteps.h"
#include "YqDbArc.h"

namespace {

using Steps = FindEntMatcherSteps<YqDbArc>;

bool pointOf(const CFindEnt_Arc::Record& r, YqGePoint3d& p) {
  p = r.start;
  return true;
}

// Radius, start and end must all agree within tolerance; an equal radius with the same ends in the
// same order fixes the arc.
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

bool CFindEnt_Arc::isMatchKind(const YqDbEntity* ent) const { return Steps::isKind(ent); }

bool CFindEnt_Arc::isSameShape(const YqDbEntity* sample, const YqDbEntity* candidate) const {
  return Steps::onPair(sample, candidate, [](const YqDbArc& s, const YqDbArc& c) {
    // With equal radii, equal lengths mean equal sweep angles.
    return findent::equal(s.radius(), c.radius()) && findent::equal(s.length(), c.length());
  });
}

bool CFindEnt_Arc::getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                               double& angle) const {
  return Steps::value(sample, candidate, &findEntChordTurn<YqDbArc>, angle);
}

bool CFindEnt_Arc::getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                             YqGeVector3d& offset) const {
  return Steps::offset(copy, candidate, &YqDbArc::endPoint, offset);
}

bool CFindEnt_Arc::matchPlaced(const FindEntPlacement& placement) {
  return Steps::matchPlacedByRecord(placement, &recordOf, m_options.ExcludeCounted, m_lists,
                                    &sameRecord);
}

void CFindEnt_Arc::addCounted(const YqDbEntity* ent) {
  Steps::addCounted(ent, m_lists, &recordOf);
}
