/*
 * Converts points, vectors and matrices between world coordinates and a UCS given by an origin, an
 * x axis and a y axis. Every entry point passes the axes through frameOf, which rebuilds an
 * orthonormal right-handed frame. When the axes are zero or parallel, frameOf falls back to the
 * world axes instead. So the given axes need be neither unit length nor perpendicular.
 */
#include "YqGeUcs.h"

namespace {

constexpr YqGeTol kExact(0.0, 0.0);

struct Frame {
  YqGeVector3d x = YqGeVector3d::kXAxis;
  YqGeVector3d y = YqGeVector3d::kYAxis;
  YqGeVector3d z = YqGeVector3d::kZAxis;
};

// Orthonormal axes of a UCS, or the WCS axes when the given ones are unusable.
Frame frameOf(const YqGeVector3d& xAxis, const YqGeVector3d& yAxis) {
  // For example, x = (2, 0, 0) and y = (1, 1, 0) give x = (1, 0, 0), z = (0, 0, 1) from x cross y,
  // and y = (0, 1, 0) from z cross x, which drops the part of y that lies along x.
  Frame f;
  if (!ucsAxesAreValid(xAxis, yAxis)) return f;
  f.x = xAxis.normal(kExact);
  f.z = f.x.crossProduct(yAxis).normal(kExact);
  f.y = f.z.crossProduct(f.x);
  return f;
}

}  // namespace

bool ucsAxesAreValid(const YqGeVector3d& xAxis, const YqGeVector3d& yAxis, const YqGeTol& tol) {
  return !xAxis.isZeroLength(tol) && !yAxis.isZeroLength(tol) && !xAxis.isParallelTo(yAxis, tol);
}

YqGeMatrix3d ucsToWcs(const YqGePoint3d& origin, const YqGeVector3d& xAxis, const YqGeVector3d& yAxis) {
  const Frame f = frameOf(xAxis, yAxis);
  return YqGeMatrix3d().setCoordSystem(origin, f.x, f.y, f.z);
}

YqGeMatrix3d wcsToUcs(const YqGePoint3d& origin, const YqGeVector3d& xAxis, const YqGeVector3d& yAxis) {
  const Frame f = frameOf(xAxis, yAxis);
  // The inverse of an orthonormal frame: the axes as rows, then -R^T origin.
  YqGeMatrix3d m;
  const YqGeVector3d rows[3] = {f.x, f.y, f.z};
  for (int r = 0; r < 3; ++r) {
    m.entry[r][0] = rows[r].x;
    m.entry[r][1] = rows[r].y;
    m.entry[r][2] = rows[r].z;
    // Row r applied to the origin gives origin . axis, so the UCS origin maps to zero.
    m.entry[r][3] = -rows[r].dotProduct(origin.asVector());
  }
  return m;
}

YqGePoint3d ucsToWcs(const YqGePoint3d& p, const YqGePoint3d& origin, const YqGeVector3d& xAxis,
                     const YqGeVector3d& yAxis) {
  const Frame f = frameOf(xAxis, yAxis);
  return origin + f.x * p.x + f.y * p.y + f.z * p.z;
}

YqGePoint3d wcsToUcs(const YqGePoint3d& p, const YqGePoint3d& origin, const YqGeVector3d& xAxis,
                     const YqGeVector3d& yAxis) {
  const Frame f = frameOf(xAxis, yAxis);
  const YqGeVector3d d = p - origin;
  return {f.x.dotProduct(d), f.y.dotProduct(d), f.z.dotProduct(d)};
}

YqGeVector3d ucsToWcsVector(const YqGeVector3d& v, const YqGeVector3d& xAxis, const YqGeVector3d& yAxis) {
  const Frame f = frameOf(xAxis, yAxis);
  return f.x * v.x + f.y * v.y + f.z * v.z;
}

YqGeVector3d wcsToUcsVector(const YqGeVector3d& v, const YqGeVector3d& xAxis, const YqGeVector3d& yAxis) {
  const Frame f = frameOf(xAxis, yAxis);
  return {f.x.dotProduct(v), f.y.dotProduct(v), f.z.dotProduct(v)};
}

bool YqGeUcsFrame::isWorld(const YqGeTol& tol) const {
  // y is not compared directly, because x along X and z equal to Z together fix it.
  return origin.isEqualTo(YqGePoint3d(), tol) && xAxis.isCodirectionalTo(YqGeVector3d::kXAxis, tol) &&
         ucsAxesAreValid(xAxis, yAxis, tol) && zAxis().isEqualTo(YqGeVector3d::kZAxis, tol);
}

YqGeVector3d YqGeUcsFrame::zAxis() const { return frameOf(xAxis, yAxis).z; }
