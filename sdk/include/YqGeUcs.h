#pragma once
// User coordinate systems.
//
// A UCS is given by its origin and its X and Y axis directions, all in WCS.
// The axes are made orthonormal: X is normalized, Z = unit(X x Y), Y = Z x X.
// When X is zero-length or parallel to Y the axes are unusable
// (ucsAxesAreValid() is false) and the WCS axes are used with the origin.
#include "YqGeMatrix3d.h"

bool ucsAxesAreValid(const YqGeVector3d& xAxis, const YqGeVector3d& yAxis,
                     const YqGeTol& tol = YqGeContext::gTol);

// UCS coordinates to WCS coordinates, and back.
YqGeMatrix3d ucsToWcs(const YqGePoint3d& origin, const YqGeVector3d& xAxis, const YqGeVector3d& yAxis);
YqGeMatrix3d wcsToUcs(const YqGePoint3d& origin, const YqGeVector3d& xAxis, const YqGeVector3d& yAxis);

// One point: ucsToWcs(p, ...) == ucsToWcs(origin, ...) * p, computed directly.
YqGePoint3d ucsToWcs(const YqGePoint3d& p, const YqGePoint3d& origin, const YqGeVector3d& xAxis,
                     const YqGeVector3d& yAxis);
YqGePoint3d wcsToUcs(const YqGePoint3d& p, const YqGePoint3d& origin, const YqGeVector3d& xAxis,
                     const YqGeVector3d& yAxis);

// One direction (the origin does not apply to vectors).
YqGeVector3d ucsToWcsVector(const YqGeVector3d& v, const YqGeVector3d& xAxis, const YqGeVector3d& yAxis);
YqGeVector3d wcsToUcsVector(const YqGeVector3d& v, const YqGeVector3d& xAxis, const YqGeVector3d& yAxis);

// A UCS as one value: its origin and axes in WCS (the world by default).
struct YqGeUcsFrame {
  YqGePoint3d origin;
  YqGeVector3d xAxis = YqGeVector3d::kXAxis;
  YqGeVector3d yAxis = YqGeVector3d::kYAxis;

  // The origin at the WCS origin and the axes along the WCS axes.
  bool isWorld(const YqGeTol& tol = YqGeContext::gTol) const;
  YqGeVector3d zAxis() const;  // unit(X x Y); kZAxis when the axes are unusable
  YqGePoint3d toWcs(const YqGePoint3d& p) const { return ucsToWcs(p, origin, xAxis, yAxis); }
  YqGePoint3d toUcs(const YqGePoint3d& p) const { return wcsToUcs(p, origin, xAxis, yAxis); }
  YqGeVector3d toWcs(const YqGeVector3d& v) const { return ucsToWcsVector(v, xAxis, yAxis); }
  YqGeVector3d toUcs(const YqGeVector3d& v) const { return wcsToUcsVector(v, xAxis, yAxis); }
  bool operator==(const YqGeUcsFrame& o) const {
    return origin == o.origin && xAxis == o.xAxis && yAxis == o.yAxis;
  }
};
