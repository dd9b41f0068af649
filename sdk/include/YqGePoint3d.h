#pragma once
// A position in space. Plain value type; == and != compare exactly,
// isEqualTo compares within a tolerance.
#include "YqGePoint2d.h"
#include "YqGeVector3d.h"

class YqGeMatrix3d;

class YqGePoint3d {
 public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr YqGePoint3d() = default;
  constexpr YqGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  constexpr explicit YqGePoint3d(const YqGePoint2d& p, double zz = 0.0) : x(p.x), y(p.y), z(zz) {}

  static const YqGePoint3d kOrigin;

  YqGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }

  // Index 0 is x, 1 is y; any other index is z.
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }

  YqGePoint3d operator+(const YqGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  YqGePoint3d operator-(const YqGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  YqGeVector3d operator-(const YqGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  // Scales the coordinates (about the origin).
  YqGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
  YqGePoint3d operator/(double s) const { return {x / s, y / s, z / s}; }
  YqGePoint3d& operator+=(const YqGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  YqGePoint3d& operator-=(const YqGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  bool operator==(const YqGePoint3d& p) const { return x == p.x && y == p.y && z == p.z; }
  bool operator!=(const YqGePoint3d& p) const { return !(*this == p); }

  YqGeVector3d asVector() const { return {x, y, z}; }
  // Drops Z.
  YqGePoint2d convert2d() const { return {x, y}; }
  double distanceTo(const YqGePoint3d& p) const { return (*this - p).length(); }
  bool isEqualTo(const YqGePoint3d& p, const YqGeTol& tol = YqGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }

  // Turns this point about the line through center along axis (right-hand rule).
  YqGePoint3d& rotateBy(double angle, const YqGeVector3d& axis, const YqGePoint3d& center = kOrigin);
  YqGePoint3d& scaleBy(double factor, const YqGePoint3d& center = kOrigin);
  // p = m * p. A projective bottom row divides by the resulting w when w != 0.
  YqGePoint3d& transformBy(const YqGeMatrix3d& m);
};

inline YqGePoint3d operator*(double s, const YqGePoint3d& p) { return p * s; }
