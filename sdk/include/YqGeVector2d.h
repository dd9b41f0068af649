#pragma once
// A displacement in the plane. Plain value type; == and != compare exactly,
// isEqualTo compares within a tolerance.
#include <cmath>

#include "YqGeContext.h"

class YqGeMatrix3d;

class YqGeVector2d {
 public:
  double x = 0.0;
  double y = 0.0;

  constexpr YqGeVector2d() = default;
  constexpr YqGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const YqGeVector2d kXAxis;  // (1, 0)
  static const YqGeVector2d kYAxis;  // (0, 1)

  YqGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

  // Index 0 is x; any other index is y.
  double operator[](int i) const { return i == 0 ? x : y; }
  double& operator[](int i) { return i == 0 ? x : y; }

  YqGeVector2d operator+(const YqGeVector2d& v) const { return {x + v.x, y + v.y}; }
  YqGeVector2d operator-(const YqGeVector2d& v) const { return {x - v.x, y - v.y}; }
  YqGeVector2d operator-() const { return {-x, -y}; }
  YqGeVector2d operator*(double s) const { return {x * s, y * s}; }
  YqGeVector2d operator/(double s) const { return {x / s, y / s}; }
  YqGeVector2d& operator+=(const YqGeVector2d& v) { x += v.x; y += v.y; return *this; }
  YqGeVector2d& operator-=(const YqGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  YqGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
  YqGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }
  bool operator==(const YqGeVector2d& v) const { return x == v.x && y == v.y; }
  bool operator!=(const YqGeVector2d& v) const { return !(*this == v); }
  YqGeVector2d& negate() { x = -x; y = -y; return *this; }

  double length() const { return std::sqrt(x * x + y * y); }
  double lengthSqrd() const { return x * x + y * y; }
  double dotProduct(const YqGeVector2d& v) const { return x * v.x + y * v.y; }

  // The unit vector of the same direction; a vector of length <= tol.equalVector()
  // gives the zero vector.
  YqGeVector2d normal(const YqGeTol& tol = YqGeContext::gTol) const;
  YqGeVector2d& normalize(const YqGeTol& tol = YqGeContext::gTol) { return *this = normal(tol); }

  // This vector turned by +90 degrees: (-y, x).
  YqGeVector2d perpVector() const { return {-y, x}; }

  // Direction from the X axis, counter-clockwise, in [0, 2pi). Zero vector: 0.
  double angle() const;
  // Signed plane angle that turns this vector onto v: positive counter-clockwise,
  // in (-pi, pi]; exactly opposite vectors give +pi. 0 when either vector is the
  // zero vector. Accurate for tiny angles and for angles near pi.
  double angleTo(const YqGeVector2d& v) const;

  // Turns this vector counter-clockwise by angle (radians).
  YqGeVector2d& rotateBy(double angle);
  // Treats this as (x, y, 0), applies the linear part of m and drops Z.
  YqGeVector2d& transformBy(const YqGeMatrix3d& m);

  bool isZeroLength(const YqGeTol& tol = YqGeContext::gTol) const;
  bool isUnitLength(const YqGeTol& tol = YqGeContext::gTol) const;
  bool isEqualTo(const YqGeVector2d& v, const YqGeTol& tol = YqGeContext::gTol) const;
  // Same or opposite direction. False when either vector is zero-length.
  bool isParallelTo(const YqGeVector2d& v, const YqGeTol& tol = YqGeContext::gTol) const;
  // Same direction. False when either vector is zero-length.
  bool isCodirectionalTo(const YqGeVector2d& v, const YqGeTol& tol = YqGeContext::gTol) const;
  // False when either vector is zero-length.
  bool isPerpendicularTo(const YqGeVector2d& v, const YqGeTol& tol = YqGeContext::gTol) const;
};

inline YqGeVector2d operator*(double s, const YqGeVector2d& v) { return v * s; }
