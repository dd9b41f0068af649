// The object coordinate system of an extrusion direction (DXF arbitrary-axis
// algorithm).
#include <cmath>

#include "GeExpect.h"

namespace {

// Expected OCS axes for one extrusion normal.
struct OcsCase {
  YqGeVector3d normal;
  YqGeVector3d xAxis;
  YqGeVector3d yAxis;
};

TEST(PlaneToWorld, KnownObjectCoordinateSystems) {
  const double r2 = 1.0 / std::sqrt(2.0);
  // (0,0,7) shows that the normal's length does not matter; (1,1,0) is normalized before its axes
  // are compared.
  const OcsCase cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 7}, {1, 0, 0}, {0, 1, 0}},
      // Mirrored 2D geometry: the OCS X axis points along -X, Y stays.
      {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{1, 1, 0}, {-r2, r2, 0}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(getest::str(c.normal));
    // Columns of the result are the OCS axes; the origin stays at the world origin.
    const YqGeMatrix3d m = YqGeMatrix3d::planeToWorld(c.normal);
    YqGePoint3d o;
    YqGeVector3d x, y, z;
    m.getCoordSystem(o, x, y, z);
    EXPECT_EQ(o, YqGePoint3d::kOrigin);
    EXPECT_GE_NEAR(x, c.xAxis, 1e-15);
    EXPECT_GE_NEAR(y, c.yAxis, 1e-15);
    EXPECT_GE_NEAR(z, c.normal.normal(), 1e-15);
  }
  EXPECT_EQ(YqGeMatrix3d::planeToWorld({0, 0, 1}), YqGeMatrix3d::kIdentity);
  // A zero normal gives the identity.
  EXPECT_EQ(YqGeMatrix3d::planeToWorld({0, 0, 0}), YqGeMatrix3d::kIdentity);
}

// 0.015 is just under 1/64 = 0.015625, while 0.02 stays above it even after normalizing, where it
// becomes about 0.019996.
TEST(PlaneToWorld, ThresholdOneSixtyFourthChoosesTheWorldAxis) {
  // |Nx|, |Ny| < 1/64: X = Wy x N, so a normal tipped towards +X keeps X near +X.
  const YqGeVector3d below(0.015, 0.0, 1.0);
  const YqGeVector3d xBelow = YqGeMatrix3d::planeToWorld(below) * YqGeVector3d::kXAxis;
  // Wy x N for N = (Nx, 0, Nz) is (Nz, 0, -Nx), normalized here.
  EXPECT_GE_NEAR(xBelow, YqGeVector3d(below.z, 0, -below.x).normal(), 1e-15);
  // |Nx| >= 1/64 (after normalizing): X = Wz x N, in the world XY plane.
  const YqGeVector3d above(0.02, 0.0, 1.0);
  const YqGeVector3d xAbove = YqGeMatrix3d::planeToWorld(above) * YqGeVector3d::kXAxis;
  // Wz x (0.02, 0, 1) = (0, 0.02, 0), which normalizes to +Y.
  EXPECT_GE_NEAR(xAbove, YqGeVector3d(0, 1, 0), 1e-15);
}

class TiltedNormal : public ::testing::TestWithParam<YqGeVector3d> {};

// Every normal must give unit, mutually perpendicular axes with x cross y equal to z and a
// determinant of 1, and worldToPlane must be its inverse.
TEST_P(TiltedNormal, GivesAnOrthonormalRightHandedFrame) {
  const YqGeVector3d n = GetParam();
  const YqGeMatrix3d m = YqGeMatrix3d::planeToWorld(n);
  YqGePoint3d o;
  YqGeVector3d x, y, z;
  m.getCoordSystem(o, x, y, z);
  EXPECT_NEAR(x.length(), 1.0, 1e-15);
  EXPECT_NEAR(y.length(), 1.0, 1e-15);
  EXPECT_NEAR(x.dotProduct(y), 0.0, 1e-15);
  EXPECT_NEAR(x.dotProduct(z), 0.0, 1e-15);
  EXPECT_NEAR(y.dotProduct(z), 0.0, 1e-15);
  EXPECT_GE_NEAR(x.crossProduct(y), z, 1e-15);
  EXPECT_GE_NEAR(z, n.normal(), 1e-15);
  EXPECT_NEAR(m.det(), 1.0, 1e-15);
  EXPECT_MATRIX_NEAR(YqGeMatrix3d::worldToPlane(n) * m, YqGeMatrix3d::kIdentity, 1e-15);
  EXPECT_MATRIX_NEAR(YqGeMatrix3d::worldToPlane(n), m.inverse(), 1e-15);
}

// The rows include a normal just off -Z below the threshold, normals close to the Y axis and one
// with very large components.
INSTANTIATE_TEST_SUITE_P(Table, TiltedNormal,
                         ::testing::Values(YqGeVector3d(1, 1, 1), YqGeVector3d(-0.3, 0.4, -0.8),
                                           YqGeVector3d(0.01, -0.01, -1), YqGeVector3d(0, 0.2, 1),
                                           YqGeVector3d(1e-8, 1, 1e-8), YqGeVector3d(-2e5, 3e5, 7)));

}  // namespace
