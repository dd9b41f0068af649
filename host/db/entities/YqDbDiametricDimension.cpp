/*
 * Measures a diameter as the distance between two opposite chord points and keeps a leader length.
 * YqDbDimension calls the hooks defined here: addDefiningPoints for fallback extents,
 * transformDefiningPoints inside transformBy, and decorate when it formats a linear measurement.
 */
#include "YqDbDiametricDimension.h"

#include <algorithm>
#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbDiametricDimension, YqDbDimension, "DIMENSION")

YqDbDiametricDimension::YqDbDiametricDimension() = default;
YqDbDiametricDimension::YqDbDiametricDimension(const YqGePoint3d& chordPoint,
                                               const YqGePoint3d& farChordPoint,
                                               double leaderLength)
    : m_chordPoint(chordPoint),
      m_farChordPoint(farChordPoint),
      m_leaderLength(std::isfinite(leaderLength) ? leaderLength : 0.0) {}
YqDbDiametricDimension::~YqDbDiametricDimension() = default;

Yqx::ErrorStatus YqDbDiametricDimension::setChordPoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_chordPoint = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbDiametricDimension::setFarChordPoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_farChordPoint = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbDiametricDimension::setLeaderLength(double length) {
  if (!std::isfinite(length)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_leaderLength = length;
  return Yqx::eOk;
}

double YqDbDiametricDimension::measurement() const {
  // Example: chord points (0,0,0) and (10,0,0) give a measurement of 10.
  return m_chordPoint.distanceTo(m_farChordPoint);
}

void YqDbDiametricDimension::addDefiningPoints(YqDbExtents& ext) const {
  ext.addPoint(m_chordPoint);
  ext.addPoint(m_farChordPoint);
}

void YqDbDiametricDimension::transformDefiningPoints(const YqGeMatrix3d& xform, double s,
                                                     bool mirror) {
  m_chordPoint.transformBy(xform);
  m_farChordPoint.transformBy(xform);
  // Both points move through the full matrix. The leader length is a plain number, so it only
  // scales by the similarity factor.
  m_leaderLength *= s;
}

// The diameter sign U+2205 is put in front of the formatted number. The base class applies the
// dimpost after this prefix.
YqString YqDbDiametricDimension::decorate(YqString number) const { return u"\u2205" + number; }
