/*
 * Stores a radial dimension as a center and a point on the curve. Its measurement is the straight
 * distance between the two, and its text gets an R prefix. Each setter changes one defining point
 * after the write check. transformDefiningPoints moves both points through the matrix and scales
 * the leader length by the given factor s.
 */
#include "YqDbRadialDimension.h"

#include <algorithm>
#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbRadialDimension, YqDbDimension, "DIMENSION")

YqDbRadialDimension::YqDbRadialDimension() = default;
// A non-finite leader length is stored as 0 rather than rejected, so a new object starts with a
// finite length.
YqDbRadialDimension::YqDbRadialDimension(const YqGePoint3d& center, const YqGePoint3d& chordPoint,
                                         double leaderLength)
    : m_center(center),
      m_chordPoint(chordPoint),
      m_leaderLength(std::isfinite(leaderLength) ? leaderLength : 0.0) {}
YqDbRadialDimension::~YqDbRadialDimension() = default;

Yqx::ErrorStatus YqDbRadialDimension::setCenter(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_center = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbRadialDimension::setChordPoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_chordPoint = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbRadialDimension::setLeaderLength(double length) {
  if (!std::isfinite(length)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_leaderLength = length;
  return Yqx::eOk;
}

double YqDbRadialDimension::measurement() const { return m_center.distanceTo(m_chordPoint); }

void YqDbRadialDimension::addDefiningPoints(YqDbExtents& ext) const {
  ext.addPoint(m_center);
  ext.addPoint(m_chordPoint);
}

void YqDbRadialDimension::transformDefiningPoints(const YqGeMatrix3d& xform, double s,
                                                  bool mirror) {
  m_center.transformBy(xform);
  m_chordPoint.transformBy(xform);
  m_leaderLength *= s;
}

YqString YqDbRadialDimension::decorate(YqString number) const { return u"R" + number; }
