/*
 * Matches ellipses for the figure search. Equal major and minor axis lengths make the same shape.
 * Rotation is the angle from the sample's major axis to the candidate's, and offset runs between
 * centers. Records keep the center and both axis vectors, so sameRecord also needs equal
 * orientation, which isSameShape does not check.
 */
#include "CFindEnt_Ellipse.h"

#include "FindEntMatchOptions.h"
#include "FindEntRecordMatch.h"
#include "YqDbEllipse.h"

namespace {

bool pointOf(const CFindEnt_Ellipse::Record& r, YqGePoint3d& p) {
  p = r.center;
  return true;
}

bool sameRecord(const CFindEnt_Ellipse::Record& a, const CFindEnt_Ellipse::Record& b) {
  return findent::equal(a.center, b.center) && findent::equal(a.majorAxis, b.majorAxis) &&
         findent::equal(a.minorAxis, b.minorAxis);
}

CFindEnt_Ellipse::Record recordOf(const YqDbEllipse& e) {
  return {e.center(), e.majorAxis(), e.minorAxis()};
}

}  // namespace

CFindEnt_Ellipse::CFindEnt_Ellipse(const FindEntMatchOptions& options)
    : m_options(options), m_lists(&pointOf) {}

bool CFindEnt_Ellipse::isMatchKind(const YqDbEntity* ent) const {
  return YqDbEllipse::cast(ent) != nullptr;
}

bool CFindEnt_Ellipse::isSameShape(const YqDbEntity* sample, const YqDbEntity* candidate) const {
  const YqDbEllipse* s = YqDbEllipse::cast(sample);
  const YqDbEllipse* c = YqDbEllipse::cast(candidate);
  // Only lengths are compared, so a rotated copy still passes; its turn is measured by
  // getRotation.
  return s && c && findent::equal(s->majorAxis().length(), c->majorAxis().length()) &&
         findent::equal(s->minorAxis().length(), c->minorAxis().length());
}

bool CFindEnt_Ellipse::getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                                   double& angle) const {
  const YqDbEllipse* s = YqDbEllipse::cast(sample);
  const YqDbEllipse* c = YqDbEllipse::cast(candidate);
  if (!s || !c) return false;
  // Only the major axis sets the angle; the minor axis follows it for a plain rotation.
  angle = s->majorAxis().angleTo(c->majorAxis());
  return true;
}

bool CFindEnt_Ellipse::getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                                 YqGeVector3d& offset) const {
  const YqDbEllipse* s = YqDbEllipse::cast(copy);
  const YqDbEllipse* c = YqDbEllipse::cast(candidate);
  if (!s || !c) return false;
  // Centers are used, matching the point m_lists reads through pointOf.
  offset = c->center() - s->center();
  return true;
}

bool CFindEnt_Ellipse::matchPlaced(const FindEntPlacement& placement) {
  return matchPlacedByRecord<YqDbEllipse, Record>(placement, m_options.ExcludeCounted, m_lists, &recordOf,
                                           &sameRecord);
}

void CFindEnt_Ellipse::addCounted(const YqDbEntity* ent) {
  // Entities that are not ellipses are ignored.
  if (const YqDbEllipse* e = YqDbEllipse::cast(ent)) m_lists.addCounted(recordOf(*e));
}
