#pragma once
// A position in the plane. Plain value type; == and != compare exactly,
// isEqualTo compares within a tolerance.
#include "YqGeVector2d.h"

class YqGeMatrix3d;

class YqGePoint2d {
 public:
  double x = 0.0;
  double y = 0.0;

  constexpr YqGePoint2d() = default;
  constexpr YqGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const YqGePoint2d kOrigin;

  YqGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

  // Index 0 is x; any other index is y.
  double operator[](int i) const { return i == 0 ? x : y; }
  double& operator[](int i) { return i == 0 ? x : y; }

  YqGePoint2d operator+(const YqGeVector2d& v) const { return {x + v.x, y + v.y}; }
  YqGePoint2d operator-(const YqGeVector2d& v) const { return {x - v.x, y - v.y}; }
  YqGeVector2d operator-(const YqGePoint2d& p) const { return {x - p.x, y - p.y}; }
  // Scales the coordinates (about the origin).
  YqGePoint2d operator*(double s) const { return {x * s, y * s}; }
  YqGePoint2d operator/(double s) const { return {x / s, y / s}; }
  YqGePoint2d& operator+=(const YqGeVector2d& v) { x += v.x; y += v.y; return *this; }
  YqGePoint2d& operator-=(const YqGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  bool operator==(const YqGePoint2d& p) const { return x == p.x && y == p.y; }
  bool operator!=(const YqGePoint2d& p) const { return !(*this == p); }

  YqGeVector2d asVector() const { return {x, y}; }
  double distanceTo(const YqGePoint2d& p) const { return (*this - p).length(); }
  bool isEqualTo(const YqGePoint2d& p, const YqGeTol& tol = YqGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }

  // Turns this point counter-clockwise by angle about center.
  YqGePoint2d& rotateBy(double angle, const YqGePoint2d& center = kOrigin);
  YqGePoint2d& scaleBy(double factor, const YqGePoint2d& center = kOrigin);
  // Treats this as (x, y, 0), applies m and drops Z.
  YqGePoint2d& transformBy(const YqGeMatrix3d& m);
};

inline YqGePoint2d operator*(double s, const YqGePoint2d& p) { return p * s; }
