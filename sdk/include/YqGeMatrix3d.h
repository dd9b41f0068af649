#pragma once
// A 4x4 transformation of space.
//
// Layout: entry[row][col], row-major. Column-vector convention: a point p
// transforms as M * p, so the translation is column 3 (entry[0..2][3]) and the
// columns 0..2 are the images of the X, Y and Z axes. The bottom row of an
// affine matrix is (0, 0, 0, 1). A * B applies B first, then A.
#include "YqGePoint3d.h"

class YqGeMatrix3d {
 public:
  double entry[4][4];

  // The identity.
  constexpr YqGeMatrix3d()
      : entry{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}} {}

  static const YqGeMatrix3d kIdentity;

  double operator()(int row, int col) const { return entry[row][col]; }
  double& operator()(int row, int col) { return entry[row][col]; }

  YqGeMatrix3d& setToIdentity() { return *this = YqGeMatrix3d(); }

  YqGeMatrix3d operator*(const YqGeMatrix3d& m) const;
  YqGeMatrix3d& operator*=(const YqGeMatrix3d& m) { return *this = *this * m; }
  // this = left * this (left applies after this).
  YqGeMatrix3d& preMultBy(const YqGeMatrix3d& left) { return *this = left * *this; }
  // this = this * right (right applies before this).
  YqGeMatrix3d& postMultBy(const YqGeMatrix3d& right) { return *this = *this * right; }
  YqGeMatrix3d& setToProduct(const YqGeMatrix3d& a, const YqGeMatrix3d& b) { return *this = a * b; }

  // Exact comparison of all entries.
  bool operator==(const YqGeMatrix3d& m) const;
  bool operator!=(const YqGeMatrix3d& m) const { return !(*this == m); }
  // Entries of the linear part (rows 0..2, columns 0..2) and of the bottom row
  // within tol.equalVector(), translation entries within tol.equalPoint().
  bool isEqualTo(const YqGeMatrix3d& m, const YqGeTol& tol = YqGeContext::gTol) const;

  // Determinant of the 4x4 matrix (of the linear part for an affine matrix).
  double det() const;
  // Singular when |det| <= tol.equalVector() times the product of the column
  // lengths (Hadamard's bound), so the test does not depend on the overall scale.
  bool isSingular(const YqGeTol& tol = YqGeContext::gTol) const;
  // The inverse; kIdentity when the matrix is singular.
  YqGeMatrix3d inverse() const;
  // Writes the inverse to inv and returns true, or returns false and leaves inv
  // unchanged when the matrix is singular.
  bool inverse(YqGeMatrix3d& inv, const YqGeTol& tol = YqGeContext::gTol) const;
  // Inverts in place; a singular matrix is left unchanged and false returned.
  bool invert();
  YqGeMatrix3d transpose() const;
  YqGeMatrix3d& transposeIt() { return *this = transpose(); }

  bool isAffine() const;
  // Affine with mutually perpendicular columns 0..2 of equal length.
  bool isUniScaledOrtho(const YqGeTol& tol = YqGeContext::gTol) const;
  // Affine with mutually perpendicular, non-zero columns 0..2.
  bool isScaledOrtho(const YqGeTol& tol = YqGeContext::gTol) const;
  // Largest length of the columns 0..2: the largest factor by which the matrix
  // stretches a coordinate axis.
  double scale() const;

  // The translation column.
  YqGeVector3d translation() const { return {entry[0][3], entry[1][3], entry[2][3]}; }
  YqGeMatrix3d& setTranslation(const YqGeVector3d& v);

  // Columns x, y, z, origin; bottom row (0, 0, 0, 1). The axes are taken as
  // given (not normalized), so this also makes shears and scalings.
  YqGeMatrix3d& setCoordSystem(const YqGePoint3d& origin, const YqGeVector3d& xAxis,
                               const YqGeVector3d& yAxis, const YqGeVector3d& zAxis);
  void getCoordSystem(YqGePoint3d& origin, YqGeVector3d& xAxis, YqGeVector3d& yAxis,
                      YqGeVector3d& zAxis) const;

  YqGeMatrix3d& setToTranslation(const YqGeVector3d& v);
  YqGeMatrix3d& setToRotation(double angle, const YqGeVector3d& axis,
                              const YqGePoint3d& center = YqGePoint3d::kOrigin);
  YqGeMatrix3d& setToScaling(double factor, const YqGePoint3d& center = YqGePoint3d::kOrigin);
  YqGeMatrix3d& setToScaling(double sx, double sy, double sz,
                             const YqGePoint3d& center = YqGePoint3d::kOrigin);
  YqGeMatrix3d& setToMirroring(const YqGePoint3d& pointOnPlane, const YqGeVector3d& planeNormal);
  YqGeMatrix3d& setToAlignCoordSys(const YqGePoint3d& fromOrigin, const YqGeVector3d& fromXAxis,
                                   const YqGeVector3d& fromYAxis, const YqGeVector3d& fromZAxis,
                                   const YqGePoint3d& toOrigin, const YqGeVector3d& toXAxis,
                                   const YqGeVector3d& toYAxis, const YqGeVector3d& toZAxis);
  YqGeMatrix3d& setToPlaneToWorld(const YqGeVector3d& normal);
  YqGeMatrix3d& setToWorldToPlane(const YqGeVector3d& normal);

  static YqGeMatrix3d translation(const YqGeVector3d& v);
  // Rotation by angle (counter-clockwise seen from the tip of axis) about the
  // line through center along axis. A zero axis gives the identity.
  static YqGeMatrix3d rotation(double angle, const YqGeVector3d& axis,
                               const YqGePoint3d& center = YqGePoint3d::kOrigin);
  static YqGeMatrix3d scaling(double factor, const YqGePoint3d& center = YqGePoint3d::kOrigin);
  static YqGeMatrix3d scaling(double sx, double sy, double sz,
                              const YqGePoint3d& center = YqGePoint3d::kOrigin);
  // Reflection in the plane through pointOnPlane normal to planeNormal.
  // A zero normal gives the identity.
  static YqGeMatrix3d mirroring(const YqGePoint3d& pointOnPlane, const YqGeVector3d& planeNormal);
  // Maps the "from" coordinate system onto the "to" one: from's origin goes to
  // to's origin, from's X axis to to's X axis, and so on. A degenerate "from"
  // system (singular axes) gives the identity.
  static YqGeMatrix3d alignCoordSys(const YqGePoint3d& fromOrigin, const YqGeVector3d& fromXAxis,
                                    const YqGeVector3d& fromYAxis, const YqGeVector3d& fromZAxis,
                                    const YqGePoint3d& toOrigin, const YqGeVector3d& toXAxis,
                                    const YqGeVector3d& toYAxis, const YqGeVector3d& toZAxis);
  // The object coordinate system (OCS) of an extrusion direction by the DXF
  // arbitrary-axis algorithm, as the matrix from OCS to WCS:
  //   N  = normal / |normal|
  //   Ax = (|N.x| < 1/64 and |N.y| < 1/64 ? Wy x N : Wz x N), normalized
  //   Ay = N x Ax, normalized
  // Columns Ax, Ay, N; no translation. A zero normal is taken as (0, 0, 1).
  static YqGeMatrix3d planeToWorld(const YqGeVector3d& normal);
  // The inverse of planeToWorld(normal): WCS to OCS.
  static YqGeMatrix3d worldToPlane(const YqGeVector3d& normal);
};

inline YqGePoint3d operator*(const YqGeMatrix3d& m, const YqGePoint3d& p) {
  return YqGePoint3d(p).transformBy(m);
}
inline YqGeVector3d operator*(const YqGeMatrix3d& m, const YqGeVector3d& v) {
  return YqGeVector3d(v).transformBy(m);
}
