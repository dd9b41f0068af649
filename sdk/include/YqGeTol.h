#pragma once
// Tolerances of geometric comparisons, both absolute and in drawing units.
//   equalPoint:  two points are equal when their distance is <= equalPoint.
//   equalVector: two vectors are equal when the length of their difference is
//                <= equalVector; a vector is zero-length when its length is
//                <= equalVector; parallel and perpendicular tests compare the
//                sine (resp. cosine) of the angle between the unit vectors
//                with equalVector.
// Both default to 1e-10. Negative values are stored as their magnitude.
class YqGeTol {
 public:
  constexpr YqGeTol() = default;
  constexpr YqGeTol(double equalPoint, double equalVector)
      : m_equalPoint(magnitude(equalPoint)), m_equalVector(magnitude(equalVector)) {}

  constexpr double equalPoint() const { return m_equalPoint; }
  constexpr double equalVector() const { return m_equalVector; }
  constexpr void setEqualPoint(double value) { m_equalPoint = magnitude(value); }
  constexpr void setEqualVector(double value) { m_equalVector = magnitude(value); }

  static constexpr double kDefault = 1e-10;

 private:
  static constexpr double magnitude(double v) { return v < 0.0 ? -v : v; }

  double m_equalPoint = kDefault;
  double m_equalVector = kDefault;
};
