/*
 * Implements a 4x4 transform stored as entry[row][col] and applied to points as columns, with the
 * translation in rows 0-2 of column 3; a matrix is affine when its bottom row is exactly (0, 0, 0,
 * 1). Inversion first asks isSingular, then uses the adjugate for affine matrices and Gauss-Jordan
 * elimination for the rest. The setTo builders start from the identity and fill in the linear part
 * before setTranslation writes column 3, and each static factory calls one builder on a fresh
 * matrix. Products read right to left: (a * b) applied to a point applies b first.
 */
#include "YqGeMatrix3d.h"

#include <algorithm>
#include <utility>

constinit const YqGeMatrix3d YqGeMatrix3d::kIdentity;

namespace {

// Exact-zero tolerance: only the zero vector is zero-length.
constexpr YqGeTol kExact(0.0, 0.0);

YqGeVector3d column(const YqGeMatrix3d& m, int c) {
  return {m.entry[0][c], m.entry[1][c], m.entry[2][c]};
}

// Determinant of the upper-left 3x3 block by cofactors along row 0; for an affine matrix this
// equals the full determinant, because the bottom row (0, 0, 0, 1) leaves only that block.
double det3(const double (&e)[4][4]) {
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
         e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

// Gauss-Jordan elimination with partial pivoting, for matrices whose bottom
// row is not (0, 0, 0, 1). REQUIRES: the matrix is not singular.
YqGeMatrix3d generalInverse(const YqGeMatrix3d& m) {
  double a[4][4];
  YqGeMatrix3d inv;
  std::copy(&m.entry[0][0], &m.entry[0][0] + 16, &a[0][0]);
  // Each row operation on a is repeated on inv, which starts as a default matrix, the same value
  // kIdentity holds, so once a has been reduced to the identity inv is the inverse.
  for (int col = 0; col < 4; ++col) {
    // Partial pivoting: the row at or below col with the largest magnitude in this column becomes
    // the pivot, which keeps the divisor as large as possible.
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (pivot != col) {
      std::swap(a[pivot], a[col]);
      std::swap(inv.entry[pivot], inv.entry[col]);
    }
    const double p = a[col][col];
    for (int c = 0; c < 4; ++c) {
      a[col][c] /= p;
      inv.entry[col][c] /= p;
    }
    // Column col is cleared in every other row, above as well as below, so no back-substitution is
    // needed afterwards.
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      const double f = a[r][col];
      if (f == 0.0) continue;
      for (int c = 0; c < 4; ++c) {
        a[r][c] -= f * a[col][c];
        inv.entry[r][c] -= f * inv.entry[col][c];
      }
    }
  }
  return inv;
}

// Inverse of an affine matrix: the linear part by its adjugate, then the
// translation t' = -A^-1 t, which keeps points far from the origin accurate.
// REQUIRES: the linear part is not singular.
YqGeMatrix3d affineInverse(const YqGeMatrix3d& m) {
  const auto& e = m.entry;
  const double d = det3(e);
  YqGeMatrix3d inv;
  auto& r = inv.entry;
  r[0][0] = (e[1][1] * e[2][2] - e[1][2] * e[2][1]) / d;
  r[0][1] = (e[0][2] * e[2][1] - e[0][1] * e[2][2]) / d;
  r[0][2] = (e[0][1] * e[1][2] - e[0][2] * e[1][1]) / d;
  r[1][0] = (e[1][2] * e[2][0] - e[1][0] * e[2][2]) / d;
  r[1][1] = (e[0][0] * e[2][2] - e[0][2] * e[2][0]) / d;
  r[1][2] = (e[0][2] * e[1][0] - e[0][0] * e[1][2]) / d;
  r[2][0] = (e[1][0] * e[2][1] - e[1][1] * e[2][0]) / d;
  r[2][1] = (e[0][1] * e[2][0] - e[0][0] * e[2][1]) / d;
  r[2][2] = (e[0][0] * e[1][1] - e[0][1] * e[1][0]) / d;
  for (int i = 0; i < 3; ++i)
    r[i][3] = -(r[i][0] * e[0][3] + r[i][1] * e[1][3] + r[i][2] * e[2][3]);
  return inv;
}

}  // namespace

// Row r of this times column c of m, so the product applies m first and then this to a point.
YqGeMatrix3d YqGeMatrix3d::operator*(const YqGeMatrix3d& m) const {
  YqGeMatrix3d p;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      p.entry[r][c] = entry[r][0] * m.entry[0][c] + entry[r][1] * m.entry[1][c] +
                      entry[r][2] * m.entry[2][c] + entry[r][3] * m.entry[3][c];
  return p;
}

bool YqGeMatrix3d::operator==(const YqGeMatrix3d& m) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (entry[r][c] != m.entry[r][c]) return false;
  return true;
}

bool YqGeMatrix3d::isEqualTo(const YqGeMatrix3d& m, const YqGeTol& tol) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      // Translation entries are compared with the point tolerance and every other entry with the
      // vector tolerance; the negated test makes any NaN entry unequal.
      const double limit = (c == 3 && r < 3) ? tol.equalPoint() : tol.equalVector();
      if (!(std::fabs(entry[r][c] - m.entry[r][c]) <= limit)) return false;
    }
  return true;
}

double YqGeMatrix3d::det() const {
  if (isAffine()) return det3(entry);
  const auto& e = entry;
  // Laplace expansion by the 2x2 minors of rows 0-1 and rows 2-3.
  const double s0 = e[0][0] * e[1][1] - e[1][0] * e[0][1];
  const double s1 = e[0][0] * e[1][2] - e[1][0] * e[0][2];
  const double s2 = e[0][0] * e[1][3] - e[1][0] * e[0][3];
  const double s3 = e[0][1] * e[1][2] - e[1][1] * e[0][2];
  const double s4 = e[0][1] * e[1][3] - e[1][1] * e[0][3];
  const double s5 = e[0][2] * e[1][3] - e[1][2] * e[0][3];
  const double c5 = e[2][2] * e[3][3] - e[3][2] * e[2][3];
  const double c4 = e[2][1] * e[3][3] - e[3][1] * e[2][3];
  const double c3 = e[2][1] * e[3][2] - e[3][1] * e[2][2];
  const double c2 = e[2][0] * e[3][3] - e[3][0] * e[2][3];
  const double c1 = e[2][0] * e[3][2] - e[3][0] * e[2][2];
  const double c0 = e[2][0] * e[3][1] - e[3][0] * e[2][1];
  return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

bool YqGeMatrix3d::isSingular(const YqGeTol& tol) const {
  // bound is the product of the column lengths, which by Hadamard's inequality is at least |det|,
  // so the test is relative. For example, a uniform scaling by 1000 has det 1e9 and bound 1e9, and
  // it counts as singular only if equalVector is 1 or more. A zero column makes bound 0 and the
  // matrix singular.
  double bound = 1.0;
  if (isAffine()) {
    for (int c = 0; c < 3; ++c) bound *= column(*this, c).length();
  } else {
    for (int c = 0; c < 4; ++c) {
      double sq = 0.0;
      for (int r = 0; r < 4; ++r) sq += entry[r][c] * entry[r][c];
      bound *= std::sqrt(sq);
    }
  }
  // Written so that NaN entries count as singular.
  return !(std::fabs(det()) > tol.equalVector() * bound) || bound == 0.0;
}

// When the matrix is singular, this returns false and leaves inv as it was.
bool YqGeMatrix3d::inverse(YqGeMatrix3d& inv, const YqGeTol& tol) const {
  if (isSingular(tol)) return false;
  inv = isAffine() ? affineInverse(*this) : generalInverse(*this);
  return true;
}

YqGeMatrix3d YqGeMatrix3d::inverse() const {
  YqGeMatrix3d inv;
  // A singular matrix yields the identity here; only the bool overload reports the failure.
  return inverse(inv) ? inv : kIdentity;
}

// *this is both the source and the target. Both inverse helpers read m into a separate matrix
// before the result is assigned, so the aliasing does not spoil the input, and a singular matrix
// is left unchanged.
bool YqGeMatrix3d::invert() { return inverse(*this); }

YqGeMatrix3d YqGeMatrix3d::transpose() const {
  YqGeMatrix3d t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t.entry[r][c] = entry[c][r];
  return t;
}

bool YqGeMatrix3d::isAffine() const {
  // The comparisons are exact, so a bottom row off by any rounding error sends the matrix down the
  // general paths of det, isSingular and inverse.
  return entry[3][0] == 0.0 && entry[3][1] == 0.0 && entry[3][2] == 0.0 && entry[3][3] == 1.0;
}

bool YqGeMatrix3d::isScaledOrtho(const YqGeTol& tol) const {
  if (!isAffine()) return false;
  YqGeVector3d axes[3];
  for (int c = 0; c < 3; ++c) {
    // Columns are normalized without tolerance, so only an exactly zero column fails. The dot
    // products of unit axes then test the angles whatever each axis's scale, and a mirrored frame
    // passes too.
    axes[c] = column(*this, c).normal(kExact);
    if (axes[c].isZeroLength(kExact)) return false;
  }
  return std::fabs(axes[0].dotProduct(axes[1])) <= tol.equalVector() &&
         std::fabs(axes[0].dotProduct(axes[2])) <= tol.equalVector() &&
         std::fabs(axes[1].dotProduct(axes[2])) <= tol.equalVector();
}

bool YqGeMatrix3d::isUniScaledOrtho(const YqGeTol& tol) const {
  if (!isScaledOrtho(tol)) return false;
  // With l0 = 100, the lengths of columns 1 and 2 may each differ from l0 by up to 100 *
  // equalVector.
  const double l0 = column(*this, 0).length();
  // Relative comparison: the test must not depend on the overall scale.
  return std::fabs(column(*this, 1).length() - l0) <= tol.equalVector() * l0 &&
         std::fabs(column(*this, 2).length() - l0) <= tol.equalVector() * l0;
}

double YqGeMatrix3d::scale() const {
  return std::max({column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

YqGeMatrix3d& YqGeMatrix3d::setTranslation(const YqGeVector3d& v) {
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

// The axes are stored as given, without normalizing, as columns 0-2, and the bottom row is reset
// so the result is affine.
YqGeMatrix3d& YqGeMatrix3d::setCoordSystem(const YqGePoint3d& origin, const YqGeVector3d& xAxis,
                                           const YqGeVector3d& yAxis, const YqGeVector3d& zAxis) {
  const YqGeVector3d cols[3] = {xAxis, yAxis, zAxis};
  for (int c = 0; c < 3; ++c) {
    entry[0][c] = cols[c].x;
    entry[1][c] = cols[c].y;
    entry[2][c] = cols[c].z;
    entry[3][c] = 0.0;
  }
  entry[0][3] = origin.x;
  entry[1][3] = origin.y;
  entry[2][3] = origin.z;
  entry[3][3] = 1.0;
  return *this;
}

void YqGeMatrix3d::getCoordSystem(YqGePoint3d& origin, YqGeVector3d& xAxis, YqGeVector3d& yAxis,
                                  YqGeVector3d& zAxis) const {
  origin.set(entry[0][3], entry[1][3], entry[2][3]);
  xAxis = column(*this, 0);
  yAxis = column(*this, 1);
  zAxis = column(*this, 2);
}

YqGeMatrix3d& YqGeMatrix3d::setToTranslation(const YqGeVector3d& v) {
  setToIdentity();
  return setTranslation(v);
}

YqGeMatrix3d& YqGeMatrix3d::setToRotation(double angle, const YqGeVector3d& axis,
                                          const YqGePoint3d& center) {
  setToIdentity();
  const YqGeVector3d k = axis.normal(kExact);
  if (k.isZeroLength(kExact)) return *this;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double h = std::sin(0.5 * angle);
  const double t = 2.0 * h * h;  // 1 - cos, accurate for small angles
  auto& e = entry;
  // Rodrigues' rotation matrix, c I + s [k]x + (1 - c) k k^T, written out entry by entry.
  e[0][0] = c + t * k.x * k.x;
  e[0][1] = t * k.x * k.y - s * k.z;
  e[0][2] = t * k.x * k.z + s * k.y;
  e[1][0] = t * k.x * k.y + s * k.z;
  e[1][1] = c + t * k.y * k.y;
  e[1][2] = t * k.y * k.z - s * k.x;
  e[2][0] = t * k.x * k.z - s * k.y;
  e[2][1] = t * k.y * k.z + s * k.x;
  e[2][2] = c + t * k.z * k.z;
  // The center stays fixed: translation = center - R * center.
  const YqGeVector3d rc = YqGeVector3d(center.asVector()).transformBy(*this);
  return setTranslation(center.asVector() - rc);
}

YqGeMatrix3d& YqGeMatrix3d::setToScaling(double factor, const YqGePoint3d& center) {
  return setToScaling(factor, factor, factor, center);
}

YqGeMatrix3d& YqGeMatrix3d::setToScaling(double sx, double sy, double sz, const YqGePoint3d& center) {
  setToIdentity();
  entry[0][0] = sx;
  entry[1][1] = sy;
  entry[2][2] = sz;
  // A translation of c - s c keeps the center fixed: scaling by 2 about (1, 0, 0) gives a
  // translation of -1 in x, so x = 1 maps to 2 - 1 = 1.
  return setTranslation({center.x - sx * center.x, center.y - sy * center.y, center.z - sz * center.z});
}

YqGeMatrix3d& YqGeMatrix3d::setToMirroring(const YqGePoint3d& pointOnPlane,
                                           const YqGeVector3d& planeNormal) {
  setToIdentity();
  const YqGeVector3d n = planeNormal.normal(kExact);
  if (n.isZeroLength(kExact)) return *this;
  const double nv[3] = {n.x, n.y, n.z};
  // Householder reflection I - 2 n n^T. With the translation 2 (n . p) n, the plane x = 3 with
  // normal (1, 0, 0) maps x to 6 - x, which leaves x = 3 fixed.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) entry[r][c] = (r == c ? 1.0 : 0.0) - 2.0 * nv[r] * nv[c];
  return setTranslation(n * (2.0 * n.dotProduct(pointOnPlane.asVector())));
}

YqGeMatrix3d& YqGeMatrix3d::setToAlignCoordSys(
    const YqGePoint3d& fromOrigin, const YqGeVector3d& fromXAxis, const YqGeVector3d& fromYAxis,
    const YqGeVector3d& fromZAxis, const YqGePoint3d& toOrigin, const YqGeVector3d& toXAxis,
    const YqGeVector3d& toYAxis, const YqGeVector3d& toZAxis) {
  YqGeMatrix3d from;
  from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
  YqGeMatrix3d fromInv;
  // A source frame that cannot be inverted gives the identity.
  if (!from.inverse(fromInv)) return setToIdentity();
  YqGeMatrix3d to;
  to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
  // fromInv takes world points into the source frame's coordinates and to takes those coordinates
  // into the target frame, so a point keeps its place relative to the frame.
  return *this = to * fromInv;
}

YqGeMatrix3d& YqGeMatrix3d::setToPlaneToWorld(const YqGeVector3d& normal) {
  setToIdentity();
  const YqGeVector3d n = normal.normal(kExact);
  if (n.isZeroLength(kExact)) return *this;
  // ax comes from perpVector and ay = n x ax, so (ax, ay, n) is right-handed, with its origin at
  // the world origin.
  const YqGeVector3d ax = n.perpVector();
  const YqGeVector3d ay = n.crossProduct(ax).normal(kExact);
  return setCoordSystem(YqGePoint3d::kOrigin, ax, ay, n);
}

YqGeMatrix3d& YqGeMatrix3d::setToWorldToPlane(const YqGeVector3d& normal) {
  // The OCS axes are orthonormal, so the inverse is the transpose.
  return *this = planeToWorld(normal).transpose();
}

YqGeMatrix3d YqGeMatrix3d::translation(const YqGeVector3d& v) {
  return YqGeMatrix3d().setToTranslation(v);
}

YqGeMatrix3d YqGeMatrix3d::rotation(double angle, const YqGeVector3d& axis, const YqGePoint3d& center) {
  return YqGeMatrix3d().setToRotation(angle, axis, center);
}

YqGeMatrix3d YqGeMatrix3d::scaling(double factor, const YqGePoint3d& center) {
  return YqGeMatrix3d().setToScaling(factor, center);
}

YqGeMatrix3d YqGeMatrix3d::scaling(double sx, double sy, double sz, const YqGePoint3d& center) {
  return YqGeMatrix3d().setToScaling(sx, sy, sz, center);
}

YqGeMatrix3d YqGeMatrix3d::mirroring(const YqGePoint3d& pointOnPlane, const YqGeVector3d& planeNormal) {
  return YqGeMatrix3d().setToMirroring(pointOnPlane, planeNormal);
}

YqGeMatrix3d YqGeMatrix3d::alignCoordSys(
    const YqGePoint3d& fromOrigin, const YqGeVector3d& fromXAxis, const YqGeVector3d& fromYAxis,
    const YqGeVector3d& fromZAxis, const YqGePoint3d& toOrigin, const YqGeVector3d& toXAxis,
    const YqGeVector3d& toYAxis, const YqGeVector3d& toZAxis) {
  return YqGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin,
                                           toXAxis, toYAxis, toZAxis);
}

YqGeMatrix3d YqGeMatrix3d::planeToWorld(const YqGeVector3d& normal) {
  return YqGeMatrix3d().setToPlaneToWorld(normal);
}

YqGeMatrix3d YqGeMatrix3d::worldToPlane(const YqGeVector3d& normal) {
  return YqGeMatrix3d().setToWorldToPlane(normal);
}
