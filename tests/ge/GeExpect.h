/*
 * Gives gtest predicate-formatters for 2D and 3D points and vectors, 4x4 matrices and extents,
 * each checking every coordinate against one absolute tolerance. On failure they name the argument
 * expressions and print the values. The str overloads build those messages and also back the
 * PrintTo hooks, so parameterised tests show readable values. The macros at the end pass the
 * formatters to EXPECT_PRED_FORMAT3 or EXPECT_PRED_FORMAT4, which hand over the argument texts
 * before the values. Each check is written as !(difference <= tol), so a NaN on either side fails
 * instead of passing.
 */
#pragma once
// Assertions on geometry values that print both values on failure.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "YqGeExtents3d.h"
#include "YqGeMatrix3d.h"

namespace getest {

inline std::string str(const YqGePoint2d& p) {
  std::ostringstream s;
  // Seventeen significant digits are enough to print two different doubles differently, so near
  // misses show in the message.
  s.precision(17);
  s << "(" << p.x << ", " << p.y << ")";
  return s.str();
}
// Vectors print through the point overload with the same coordinates.
inline std::string str(const YqGeVector2d& v) { return str(YqGePoint2d(v.x, v.y)); }
inline std::string str(const YqGePoint3d& p) {
  std::ostringstream s;
  s.precision(17);
  s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return s.str();
}
inline std::string str(const YqGeVector3d& v) { return str(YqGePoint3d(v.x, v.y, v.z)); }

// Every coordinate of a within tol of the one of b.
template <class T>
::testing::AssertionResult near(const char* ea, const char* eb, const char*, const T& a, const T& b,
                                double tol) {
  // The coordinate count comes from the type's size: a type holding three doubles gives 3. T must
  // also be indexable by [i].
  constexpr int kCount = static_cast<int>(sizeof(T) / sizeof(double));
  // A NaN in either value makes the comparison false, so the check fails and reports that
  // coordinate.
  for (int i = 0; i < kCount; ++i)
    if (!(std::fabs(a[i] - b[i]) <= tol))
      return ::testing::AssertionFailure()
             << ea << " = " << str(a) << " differs from " << eb << " = " << str(b)
             << " in coordinate " << i << " by " << std::fabs(a[i] - b[i]) << " > " << tol;
  return ::testing::AssertionSuccess();
}

// Compares all 16 entries and reports only the first [r][c] pair that differs, scanning row by
// row.
inline ::testing::AssertionResult matrixNear(const char* ea, const char* eb, const char*,
                                             const YqGeMatrix3d& a, const YqGeMatrix3d& b, double tol) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (!(std::fabs(a.entry[r][c] - b.entry[r][c]) <= tol))
        return ::testing::AssertionFailure()
               << ea << " and " << eb << " differ at [" << r << "][" << c << "]: " << a.entry[r][c]
               << " vs " << b.entry[r][c];
  return ::testing::AssertionSuccess();
}

// Only the expression for the extents is named in messages; min and max are printed by value.
inline ::testing::AssertionResult extentsNear(const char* ea, const char*, const char*, const char*,
                                              const YqGeExtents3d& ext, const YqGePoint3d& min,
                                              const YqGePoint3d& max, double tol) {
  // Invalid extents fail at once, before their corner points are read.
  if (!ext.isValid()) return ::testing::AssertionFailure() << ea << " is invalid";
  // A miss on any axis, at either corner, reports both whole boxes rather than the single
  // coordinate.
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(ext.minPoint()[i] - min[i]) <= tol) || !(std::fabs(ext.maxPoint()[i] - max[i]) <= tol))
      return ::testing::AssertionFailure()
             << ea << " = " << str(ext.minPoint()) << " .. " << str(ext.maxPoint()) << ", expected "
             << str(min) << " .. " << str(max);
  return ::testing::AssertionSuccess();
}

}  // namespace getest

// Readable test parameters and failure messages.
inline void PrintTo(const YqGePoint2d& p, std::ostream* os) { *os << getest::str(p); }
inline void PrintTo(const YqGeVector2d& v, std::ostream* os) { *os << getest::str(v); }
inline void PrintTo(const YqGePoint3d& p, std::ostream* os) { *os << getest::str(p); }
inline void PrintTo(const YqGeVector3d& v, std::ostream* os) { *os << getest::str(v); }

// EXPECT_GE_NEAR works for any type that near accepts, so it covers both points and vectors.
#define EXPECT_GE_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::getest::near, a, b, tol)
#define EXPECT_MATRIX_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::getest::matrixNear, a, b, tol)
#define EXPECT_EXTENTS_NEAR(ext, min, max, tol) \
  EXPECT_PRED_FORMAT4(::getest::extentsNear, ext, min, max, tol)
