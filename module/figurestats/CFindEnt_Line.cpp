/*
 * Matches straight lines. Lines of equal length are the same shape, the turn is the angle between
 * their start-minus-end vectors, and the offset is the difference of their start points.
 * matchPlaced then requires the moved sample copy and the candidate to share both end points in
 * order, and stores the candidate's end points in m_lists, which addCounted also fills.
 */
#include "CFindEnt_Line.h"

#include "FindEntMatchOptions.h"
#include "FindEntPlacement.h"
#include "YqDbLine.h"

namespace {

// The start point is the point that m_lists takes for a line record.
bool pointOf(const CFindEnt_Line::Record& r, YqGePoint3d& p) {
  p = r.start;
  return true;
}

// Start is compared with start and end with end, so a line drawn the other way round is a
// different record.
bool sameRecord(const CFindEnt_Line::Record& a, const CFindEnt_Line::Record& b) {
  return findent::equal(a.start, b.start) && findent::equal(a.end, b.end);
}

CFindEnt_Line::Record recordOf(const YqDbLine& line) {
  return {line.startPoint(), line.endPoint()};
}

}  // namespace

CFindEnt_Line::CFindEnt_Line(const FindEntMatchOptions& options)
    : m_options(options), m_lists(&pointOf) {}

bool CFindEnt_Line::isMatchKind(const YqDbEntity* ent) const {
  return YqDbLine::cast(ent) != nullptr;
}

bool CFindEnt_Line::isSameShape(const YqDbEntity* sample, const YqDbEntity* candidate) const {
  const YqDbLine* s = YqDbLine::cast(sample);
  const YqDbLine* c = YqDbLine::cast(candidate);
  return s && c && findent::equal(s->length(), c->length());
}

bool CFindEnt_Line::getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                                double& angle) const {
  const YqDbLine* s = YqDbLine::cast(sample);
  const YqDbLine* c = YqDbLine::cast(candidate);
  if (!s || !c) return false;
  // Both vectors point from end to start, so the choice of direction cancels out of the angle.
  angle = (s->startPoint() - s->endPoint()).angleTo(c->startPoint() - c->endPoint());
  return true;
}

bool CFindEnt_Line::getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                              YqGeVector3d& offset) const {
  const YqDbLine* s = YqDbLine::cast(copy);
  const YqDbLine* c = YqDbLine::cast(candidate);
  if (!s || !c) return false;
  offset = c->startPoint() - s->startPoint();
  return true;
}

bool CFindEnt_Line::matchPlaced(const FindEntPlacement& placement) {
  const YqDbLine* copy = YqDbLine::cast(placement.movedCopy);
  if (!copy) return false;
  YqDbObjectPointer<YqDbLine> candidate(placement.candidateId, YqDb::kForRead);
  if (!candidate) return false;
  // Each end point must lie within kTol of the same end of the candidate, so a candidate drawn in
  // reverse fails here before reaching m_lists.
  if (!(copy->startPoint().distanceTo(candidate->startPoint()) < findent::kTol) ||
      !(copy->endPoint().distanceTo(candidate->endPoint()) < findent::kTol))
    return false;
  return m_lists.acceptFound(recordOf(*candidate.get()), m_options.ExcludeCounted, &sameRecord);
}

void CFindEnt_Line::addCounted(const YqDbEntity* ent) {
  if (const YqDbLine* line = YqDbLine::cast(ent)) m_lists.addCounted(recordOf(*line));
}
