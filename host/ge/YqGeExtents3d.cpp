/*
 * Keeps an axis-aligned 3D box as a min corner and a max corner. The default box is empty, with
 * min at +infinity and max at -infinity, so it is invalid until a point is added. Growing,
 * expanding and transforming all work on these two corners. The expand, transform and test methods
 * check isValid first, so an empty box is never expanded and never contains or meets anything.
 */
#include "YqGeExtents3d.h"

#include <algorithm>
#include <limits>

#include "YqGeMatrix3d.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

bool ordered(const YqGePoint3d& lo, const YqGePoint3d& hi) {
  // Written so that NaN coordinates are not ordered.
  return lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z;
}

}  // namespace

YqGeExtents3d::YqGeExtents3d() : m_min(kInf, kInf, kInf), m_max(-kInf, -kInf, -kInf) {}

bool YqGeExtents3d::isValid() const { return ordered(m_min, m_max); }

void YqGeExtents3d::reset() { *this = YqGeExtents3d(); }

Yqx::ErrorStatus YqGeExtents3d::set(const YqGePoint3d& min, const YqGePoint3d& max) {
  if (!ordered(min, max)) return Yqx::eInvalidExtents;
  m_min = min;
  m_max = max;
  return Yqx::eOk;
}

// On an empty box, min(inf, 3) and max(-inf, 3) both give 3, so the first point makes a zero-size
// box at that point.
YqGeExtents3d& YqGeExtents3d::addPoint(const YqGePoint3d& p) {
  m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
  m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
  return *this;
}

YqGeExtents3d& YqGeExtents3d::addExt(const YqGeExtents3d& ext) {
  if (!ext.isValid()) return *this;
  addPoint(ext.m_min);
  return addPoint(ext.m_max);
}

YqGeExtents3d& YqGeExtents3d::expandBy(const YqGeVector3d& v) {
  if (!isValid()) return *this;
  // A positive component moves the max side out and any other component moves the min side, so v =
  // (2, -1, 0) adds 2 to max.x, subtracts 1 from min.y and leaves z as it was.
  for (int i = 0; i < 3; ++i) {
    if (v[i] > 0.0)
      m_max[i] += v[i];
    else
      m_min[i] += v[i];
  }
  return *this;
}

YqGeExtents3d& YqGeExtents3d::expandBy(double margin) {
  if (!isValid()) return *this;
  const YqGeVector3d d(margin, margin, margin);
  m_min -= d;
  m_max += d;
  return *this;
}

YqGeExtents3d& YqGeExtents3d::transformBy(const YqGeMatrix3d& m) {
  if (!isValid()) return *this;
  YqGeExtents3d result;
  // Bits 0, 1 and 2 of corner pick max or min for x, y and z, so all 8 corners are transformed;
  // the result is the box around them, which can be larger than the turned box itself.
  for (int corner = 0; corner < 8; ++corner) {
    YqGePoint3d p((corner & 1) ? m_max.x : m_min.x, (corner & 2) ? m_max.y : m_min.y,
                  (corner & 4) ? m_max.z : m_min.z);
    result.addPoint(p.transformBy(m));
  }
  return *this = result;
}

bool YqGeExtents3d::contains(const YqGePoint3d& p, const YqGeTol& tol) const {
  if (!isValid()) return false;
  const double t = tol.equalPoint();
  for (int i = 0; i < 3; ++i)
    if (!(p[i] >= m_min[i] - t && p[i] <= m_max[i] + t)) return false;
  return true;
}

bool YqGeExtents3d::contains(const YqGeExtents3d& ext, const YqGeTol& tol) const {
  return ext.isValid() && contains(ext.m_min, tol) && contains(ext.m_max, tol);
}

bool YqGeExtents3d::intersects(const YqGeExtents3d& ext, const YqGeTol& tol) const {
  if (!isValid() || !ext.isValid()) return false;
  const double t = tol.equalPoint();
  for (int i = 0; i < 3; ++i)
    if (ext.m_min[i] > m_max[i] + t || ext.m_max[i] < m_min[i] - t) return false;
  return true;
}

bool YqGeExtents3d::isEqualTo(const YqGeExtents3d& ext, const YqGeTol& tol) const {
  // Two empty boxes count as equal, and an empty box never equals a valid one.
  if (!isValid() || !ext.isValid()) return !isValid() && !ext.isValid();
  return m_min.isEqualTo(ext.m_min, tol) && m_max.isEqualTo(ext.m_max, tol);
}

YqGePoint3d YqGeExtents3d::center() const {
  return {0.5 * (m_min.x + m_max.x), 0.5 * (m_min.y + m_max.y), 0.5 * (m_min.z + m_max.z)};
}
