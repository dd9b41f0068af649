/*
 * Adapts straight lines to the matcher interface by giving line-specific pieces to the shared
 * FindEntMatcherSteps. Equal length decides same shape, the chord turn gives the rotation, and the
 * difference of start points gives the offset. A record keeps both end points, and the record
 * lists index it by its start point. matchPlaced hands recordOf, coincides, the ExcludeCounted
 * flag and sameRecord to the shared step.
 */
#include "CFindEnt_Line.h"

#include "FindEntMatchOptions.h"
#include "FindEntMatcherSteps.h"
#include "YqDbLine.h"

namespace {

using Steps = FindEntMatcherSteps<YqDbLine>;

bool pointOf(const CFindEnt_Line::Record& r, YqGePoint3d& p) {
  // Always succeeds, so every line record has an index point.
  p = r.start;
  return true;
}

bool sameRecord(const CFindEnt_Line::Record& a, const CFindEnt_Line::Record& b) {
  // Ends are compared in order, so a line and its reverse (start and end swapped) are different
  // records.
  return findent::equal(a.start, b.start) && findent::equal(a.end, b.end);
}

CFindEnt_Line::Record recordOf(const YqDbLine& line) {
  return {line.startPoint(), line.endPoint()};
}

// The copy's start and end points each lie closer than the tolerance to the
// candidate's.
bool coincides(const YqDbLine& copy, const CFindEnt_Line::Record& candidate) {
  // The test is strict, so a distance of exactly kTol fails. It pairs start with start, so a
  // reversed copy does not coincide.
  return copy.startPoint().distanceTo(candidate.start) < findent::kTol &&
         copy.endPoint().distanceTo(candidate.end) < findent::kTol;
}

}  // namespace

CFindEnt_Line::CFindEnt_Line(const FindEntMatchOptions& options)
    : m_options(options), m_lists(&pointOf) {}

bool CFindEnt_Line::isMatchKind(const YqDbEntity* ent) const { return Steps::isKind(ent); }

bool CFindEnt_Line::isSameShape(const YqDbEntity* sample, const YqDbEntity* candidate) const {
  return Steps::onPair(sample, candidate, [](const YqDbLine& s, const YqDbLine& c) {
    // Only the length is compared, so any two lines of equal length have the same shape whatever
    // their direction or position.
    return findent::equal(s.length(), c.length());
  });
}

bool CFindEnt_Line::getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                                double& angle) const {
  return Steps::value(sample, candidate, &findEntChordTurn<YqDbLine>, angle);
}

bool CFindEnt_Line::getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                              YqGeVector3d& offset) const {
  // The offset runs from the copy's start point to the candidate's.
  return Steps::offset(copy, candidate, &YqDbLine::startPoint, offset);
}

bool CFindEnt_Line::matchPlaced(const FindEntPlacement& placement) {
  return Steps::matchPlaced(placement, &recordOf, &coincides, m_options.ExcludeCounted, m_lists,
                            &sameRecord);
}

void CFindEnt_Line::addCounted(const YqDbEntity* ent) {
  Steps::addCounted(ent, m_lists, &recordOf);
}
