#pragma once
// A displacement in space. Plain value type; == and != compare exactly,
// isEqualTo compares within a tolerance.
#include <cmath>

#include "YqGeContext.h"
#include "YqGeVector2d.h"

class YqGeMatrix3d;

class YqGeVector3d {
 public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr YqGeVector3d() = default;
  constexpr YqGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  constexpr explicit YqGeVector3d(const YqGeVector2d& v, double zz = 0.0) : x(v.x), y(v.y), z(zz) {}

  static const YqGeVector3d kXAxis;  // (1, 0, 0)
  static const YqGeVector3d kYAxis;  // (0, 1, 0)
  static const YqGeVector3d kZAxis;  // (0, 0, 1)

  YqGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }

  // Index 0 is x, 1 is y; any other index is z.
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }

  YqGeVector3d operator+(const YqGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  YqGeVector3d operator-(const YqGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  YqGeVector3d operator-() const { return {-x, -y, -z}; }
  YqGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  YqGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  YqGeVector3d& operator+=(const YqGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  YqGeVector3d& operator-=(const YqGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  YqGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  YqGeVector3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
  bool operator==(const YqGeVector3d& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const YqGeVector3d& v) const { return !(*this == v); }
  YqGeVector3d& negate() { x = -x; y = -y; z = -z; return *this; }

  double length() const { return std::sqrt(x * x + y * y + z * z); }
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double dotProduct(const YqGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  YqGeVector3d crossProduct(const YqGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  // Drops Z.
  YqGeVector2d convert2d() const { return {x, y}; }

  // The unit vector of the same direction; a vector of length <= tol.equalVector()
  // gives the zero vector.
  YqGeVector3d normal(const YqGeTol& tol = YqGeContext::gTol) const;
  YqGeVector3d& normalize(const YqGeTol& tol = YqGeContext::gTol) { return *this = normal(tol); }

  // A unit vector perpendicular to this one: the X axis that the arbitrary-axis
  // algorithm of DXF gives for this direction (see YqGeMatrix3d::planeToWorld).
  // The zero vector gives kXAxis.
  YqGeVector3d perpVector() const;

  // Unsigned angle between the two vectors, in [0, pi]. 0 when either vector
  // is the zero vector. Accurate for tiny angles and for angles near pi.
  double angleTo(const YqGeVector3d& v) const;
  // Angle from this vector to v, counter-clockwise seen from the tip of ref,
  // in [0, 2pi): angleTo(v) when ref . (this x v) >= 0, else 2pi - angleTo(v).
  // The vectors are not projected onto the plane normal to ref.
  double angleTo(const YqGeVector3d& v, const YqGeVector3d& ref) const;

  // Turns this vector counter-clockwise about axis (right-hand rule) by angle.
  // A zero axis leaves the vector unchanged.
  YqGeVector3d& rotateBy(double angle, const YqGeVector3d& axis);
  // Applies the linear part of m (translation does not apply to vectors).
  YqGeVector3d& transformBy(const YqGeMatrix3d& m);

  bool isZeroLength(const YqGeTol& tol = YqGeContext::gTol) const;
  bool isUnitLength(const YqGeTol& tol = YqGeContext::gTol) const;
  bool isEqualTo(const YqGeVector3d& v, const YqGeTol& tol = YqGeContext::gTol) const;
  // Same or opposite direction. False when either vector is zero-length.
  bool isParallelTo(const YqGeVector3d& v, const YqGeTol& tol = YqGeContext::gTol) const;
  // Same direction. False when either vector is zero-length.
  bool isCodirectionalTo(const YqGeVector3d& v, const YqGeTol& tol = YqGeContext::gTol) const;
  // False when either vector is zero-length.
  bool isPerpendicularTo(const YqGeVector3d& v, const YqGeTol& tol = YqGeContext::gTol) const;
};

inline YqGeVector3d operator*(double s, const YqGeVector3d& v) { return v * s; }
