#pragma once
// Scale factors along the X, Y and Z axes of a block reference (DXF 41, 42,
// 43). Plain value type; == compares exactly.
#include <cmath>

struct YqGeScale3d {
  double sx = 1.0;
  double sy = 1.0;
  double sz = 1.0;

  constexpr YqGeScale3d() = default;
  constexpr explicit YqGeScale3d(double s) : sx(s), sy(s), sz(s) {}
  constexpr YqGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

  // Index 0 is sx, 1 is sy; any other index is sz.
  double operator[](int i) const { return i == 0 ? sx : i == 1 ? sy : sz; }
  double& operator[](int i) { return i == 0 ? sx : i == 1 ? sy : sz; }

  // All three factors have the same magnitude within relTol (relative).
  bool isUniform(double relTol = 1e-10) const {
    const double a = std::fabs(sx);
    return std::fabs(std::fabs(sy) - a) <= relTol * a && std::fabs(std::fabs(sz) - a) <= relTol * a;
  }
  // No factor is zero (a reference with a zero factor has no extent along it).
  bool isInvertible() const { return sx != 0.0 && sy != 0.0 && sz != 0.0; }

  friend bool operator==(const YqGeScale3d&, const YqGeScale3d&) = default;
};
