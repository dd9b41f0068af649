// transformBy: the image of every point of a curve is the transformed curve's
// point, end points keep their roles (or swap them under a mirroring), and
// entities that cannot follow a transform refuse it unchanged.
#include <cmath>

#include "EntityTestSupport.h"
#include "YqDbArc.h"
#include "YqDbCircle.h"
#include "YqDbEllipse.h"
#include "YqDbLine.h"
#include "YqDbMText.h"
#include "YqDbPolyline.h"
#include "YqDbText.h"

namespace {

struct XformCase {
  const char* name;
  YqGeMatrix3d m;
  // True when the matrix reverses orientation, which swaps the arc's end points.
  bool mirror;
};

void PrintTo(const XformCase& c, std::ostream* os) { *os << c.name; }

// Rotations, a uniform scale and mirrorings, mostly about a point far from the test shapes, so a
// wrong centre shows up as a large error.
std::vector<XformCase> similarityCases() {
  const YqGePoint3d far(1000.0, -500.0, 25.0);
  return {
      {"rotate about a far point", YqGeMatrix3d::rotation(deg(37), YqGeVector3d::kZAxis, far),
       false},
      {"rotate 180 about a far point", YqGeMatrix3d::rotation(kPi, YqGeVector3d::kZAxis, far),
       false},
      {"rotate about a skew axis", YqGeMatrix3d::rotation(deg(71), {1, 2, 3}, far), false},
      {"scale and move", YqGeMatrix3d::translation({5, 6, 7}) * YqGeMatrix3d::scaling(2.5, far),
       false},
      {"mirror in YZ", YqGeMatrix3d::mirroring(far, YqGeVector3d::kXAxis), true},
      {"mirror in a skew plane", YqGeMatrix3d::mirroring(far, {1, -1, 0.5}), true},
      {"mirror through XY", YqGeMatrix3d::mirroring({0, 0, 4}, YqGeVector3d::kZAxis), true},
  };
}

class ArcTransform : public ::testing::TestWithParam<XformCase> {};

// Arcs run counter-clockwise about their normal. A mirroring reverses that sense, so the old start
// becomes the new end. The mid point, the centre and the scaled length must still match the
// transformed arc.
TEST_P(ArcTransform, EndPointsFollowThePoints) {
  const XformCase& c = GetParam();
  const YqDbArc before({10, 3, 2}, {0, 0.3, 1}, 2.0, deg(30), deg(250));
  YqDbArc arc(before);
  ASSERT_EQ(arc.transformBy(c.m), Yqx::eOk) << c.name;
  const YqGePoint3d s = c.m * before.startPoint();
  const YqGePoint3d e = c.m * before.endPoint();
  const YqGePoint3d mid =
      c.m * before.pointAtAngle(before.startAngle() + 0.5 * before.totalAngle());
  EXPECT_TRUE(pointNear(arc.startPoint(), c.mirror ? e : s, 1e-8)) << c.name;
  EXPECT_TRUE(pointNear(arc.endPoint(), c.mirror ? s : e, 1e-8)) << c.name;
  EXPECT_TRUE(pointNear(arc.pointAtAngle(arc.startAngle() + 0.5 * arc.totalAngle()), mid, 1e-8))
      << c.name;
  EXPECT_NEAR(arc.length(), before.length() * c.m.scale(), 1e-9) << c.name;
  EXPECT_TRUE(pointNear(arc.center(), c.m * before.center(), 1e-8)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, ArcTransform, ::testing::ValuesIn(similarityCases()));

class EllipseTransform : public ::testing::TestWithParam<XformCase> {};

TEST_P(EllipseTransform, PointsFollowUnderSimilarities) {
  const XformCase& c = GetParam();
  // The major axis (3,1,0) has length √10, and the parameters 0.5..4.0 put the mid parameter at
  // 2.25.
  const YqDbEllipse before({1, 2, 3}, {0, 0, 1}, {3, 1, 0}, 0.4, 0.5, 4.0);
  YqDbEllipse el(before);
  ASSERT_EQ(el.transformBy(c.m), Yqx::eOk);
  // As for arcs, a mirroring swaps the roles of the end points.
  const YqGePoint3d s = c.m * before.startPoint();
  const YqGePoint3d e = c.m * before.endPoint();
  EXPECT_TRUE(pointNear(el.startPoint(), c.mirror ? e : s, 1e-8)) << c.name;
  EXPECT_TRUE(pointNear(el.endPoint(), c.mirror ? s : e, 1e-8)) << c.name;
  EXPECT_NEAR(el.majorRadius(), std::sqrt(10.0) * c.m.scale(), 1e-9) << c.name;
  const double midParam = el.startParam() + 0.5 * el.sweep();
  EXPECT_TRUE(
      pointNear(el.pointAtParam(midParam), c.m * before.pointAtParam(0.5 * (0.5 + 4.0)), 1e-8))
      << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, EllipseTransform, ::testing::ValuesIn(similarityCases()));

TEST(EllipseTransformAffine, NonUniformScaleMakesTheExpectedEllipse) {
  // A circle of radius 1 scaled by 3 along X: major 3 along X, minor 1.
  YqDbEllipse el({0, 0, 0}, YqGeVector3d::kZAxis, {0, 1, 0}, 1.0, 0.0, kPi / 2);
  const YqDbEllipse before(el);
  const YqGeMatrix3d m = YqGeMatrix3d::scaling(3, 1, 1);
  ASSERT_EQ(el.transformBy(m), Yqx::eOk);
  EXPECT_NEAR(el.majorRadius(), 3.0, 1e-12);
  EXPECT_NEAR(el.radiusRatio(), 1.0 / 3.0, 1e-12);
  EXPECT_TRUE(pointNear(el.startPoint(), m * before.startPoint()));
  EXPECT_TRUE(pointNear(el.endPoint(), m * before.endPoint()));
}

TEST(EllipseTransformAffine, ShearKeepsStartAndEnd) {
  YqGeMatrix3d shear;
  shear.entry[0][1] = 0.7;  // x += 0.7 y
  // The parameters 0.3..2.0 put the middle at 1.15. Under the shear the start, end and middle must
  // still be the images of the old ones.
  const YqDbEllipse before({2, 0, 0}, YqGeVector3d::kZAxis, {2, 0, 0}, 0.5, 0.3, 2.0);
  YqDbEllipse el(before);
  ASSERT_EQ(el.transformBy(shear), Yqx::eOk);
  EXPECT_TRUE(pointNear(el.startPoint(), shear * before.startPoint(), 1e-9));
  EXPECT_TRUE(pointNear(el.endPoint(), shear * before.endPoint(), 1e-9));
  EXPECT_TRUE(pointNear(el.pointAtParam(el.startParam() + 0.5 * el.sweep()),
                        shear * before.pointAtParam(1.15), 1e-9));
}

TEST(CurveTransform, NonUniformScaleIsRefusedByCirclesArcsAndTexts) {
  const YqGeMatrix3d m = YqGeMatrix3d::scaling(2, 1, 1);
  YqDbCircle circle({1, 1, 0}, YqGeVector3d::kZAxis, 1.0);
  YqDbArc arc({1, 1, 0}, YqGeVector3d::kZAxis, 1.0, 0, 1);
  YqDbText text({0, 0, 0}, u"abc");
  // Each refusal leaves the entity unchanged, as the circle checks show.
  EXPECT_EQ(circle.transformBy(m), Yqx::eCannotScaleNonUniformly);
  EXPECT_EQ(arc.transformBy(m), Yqx::eCannotScaleNonUniformly);
  EXPECT_EQ(text.transformBy(m), Yqx::eCannotScaleNonUniformly);
  EXPECT_EQ(circle.center(), YqGePoint3d(1, 1, 0));
  EXPECT_EQ(circle.radius(), 1.0);
}

class PolylineTransform : public ::testing::TestWithParam<XformCase> {};

TEST_P(PolylineTransform, VerticesAndArcCentersFollow) {
  const XformCase& c = GetParam();
  YqDbPolyline before;
  // The bulges on vertices 0 and 1 make segments 0 and 1 arcs. Segment 2 and the closing segment
  // are lines, and the elevation gives every vertex z = 2.
  before.addVertexAt(0, {0, 0}, 0.5);
  before.addVertexAt(1, {4, 0}, -0.3);
  before.addVertexAt(2, {4, 3}, 0.0);
  before.setClosed(true);
  before.setElevation(2.0);
  YqDbPolyline pl(before);
  ASSERT_EQ(pl.transformBy(c.m), Yqx::eOk);
  for (unsigned int i = 0; i < 3; ++i) {
    YqGePoint3d a, b;
    before.getPointAt(i, a);
    pl.getPointAt(i, b);
    EXPECT_TRUE(pointNear(b, c.m * a, 1e-8)) << c.name << " vertex " << i;
  }
  for (unsigned int i = 0; i < 2; ++i) {
    YqGePoint3d c0, c1, s, e;
    double r0, r1, a0, a1;
    // a0, a1, s and e are scratch values; only the centres and radii are compared.
    ASSERT_EQ(before.getArcSegAt(i, c0, r0, a0, a1, s, e), Yqx::eOk);
    ASSERT_EQ(pl.getArcSegAt(i, c1, r1, a0, a1, s, e), Yqx::eOk);
    EXPECT_TRUE(pointNear(c1, c.m * c0, 1e-8)) << c.name << " arc " << i;
    EXPECT_NEAR(r1, r0 * c.m.scale(), 1e-9);
  }
  EXPECT_NEAR(pl.length(), before.length() * c.m.scale(), 1e-8);
}

INSTANTIATE_TEST_SUITE_P(Table, PolylineTransform, ::testing::ValuesIn(similarityCases()));

TEST(PolylineTransformAffine, StraightPolylineFollowsAShear) {
  YqDbPolyline pl;
  pl.addVertexAt(0, {0, 0});
  pl.addVertexAt(1, {1, 1});
  YqGeMatrix3d shear;
  shear.entry[0][1] = 2.0;
  ASSERT_EQ(pl.transformBy(shear), Yqx::eOk);
  YqGePoint3d p;
  pl.getPointAt(1, p);
  // The shear x += 2y maps (1,1) to (3,1). The polyline with a bulge is refused, and the 2.0 entry
  // above drives that mapping.
  EXPECT_TRUE(pointNear(p, {3, 1, 0}));
  YqDbPolyline bulged;
  bulged.addVertexAt(0, {0, 0}, 1.0);
  bulged.addVertexAt(1, {1, 1});
  EXPECT_EQ(bulged.transformBy(shear), Yqx::eCannotScaleNonUniformly);
}

TEST(LineTransform, ExtrusionFollowsAnyAffineTransform) {
  YqDbLine line({0, 0, 0}, {1, 0, 0});
  line.setThickness(2.0);
  ASSERT_EQ(line.transformBy(YqGeMatrix3d::scaling(1, 1, 3)), Yqx::eOk);
  // The thickness follows the normal, so scaling Z by 3 makes 2 into 6 while the normal stays +Z.
  EXPECT_NEAR(line.thickness(), 6.0, 1e-12);
  EXPECT_TRUE(pointNear(YqGePoint3d::kOrigin + line.normal(), {0, 0, 1}));
}

TEST(TextTransform, MirroringTurnsTheTextBackwardAndMirrorsItsBox) {
  YqDbText text({10, 0, 0}, u"ABCD", YqDbObjectId(), 2.0);
  const YqDbExtents before = extentsOf(text);
  const YqGeMatrix3d m = YqGeMatrix3d::mirroring({0, 0, 0}, YqGeVector3d::kXAxis);
  ASSERT_EQ(text.transformBy(m), Yqx::eOk);
  // The mirror in the plane x = 0 flags the text as mirrored instead of turning it over. The
  // rotation stays 0 and the normal stays +Z, while the box's x range is negated.
  EXPECT_TRUE(text.isMirroredInX());
  EXPECT_NEAR(text.rotation(), 0.0, 1e-12);
  EXPECT_TRUE(pointNear(YqGePoint3d::kOrigin + text.normal(), {0, 0, 1}));
  const YqDbExtents after = extentsOf(text);
  EXPECT_TRUE(extentsNear(after, {-before.maxPoint().x, before.minPoint().y, 0},
                          {-before.minPoint().x, before.maxPoint().y, 0}));
  // Mirroring back restores the original.
  ASSERT_EQ(text.transformBy(m), Yqx::eOk);
  EXPECT_FALSE(text.isMirroredInX());
  EXPECT_TRUE(extentsNear(extentsOf(text), before.minPoint(), before.maxPoint()));
}

TEST(TextTransform, RotationAndScaleMoveTheBoxAlong) {
  YqDbText text({1, 1, 0}, u"AB", YqDbObjectId(), 1.0);
  const YqDbExtents before = extentsOf(text);
  const YqGeMatrix3d m =
      YqGeMatrix3d::rotation(kPi / 2, YqGeVector3d::kZAxis) * YqGeMatrix3d::scaling(2.0);
  ASSERT_EQ(text.transformBy(m), Yqx::eOk);
  // A quarter turn with a scale of 2 gives rotation π/2 and height 2. Because of the quarter turn,
  // the transformed box is still the exact bounding box.
  EXPECT_NEAR(text.rotation(), kPi / 2, 1e-12);
  EXPECT_NEAR(text.height(), 2.0, 1e-12);
  YqDbExtents expected = before;
  expected.transformBy(m);
  EXPECT_TRUE(extentsNear(extentsOf(text), expected.minPoint(), expected.maxPoint()));
}

TEST(MTextTransform, MirroringTurnsTheNormalOverAndKeepsTheBox) {
  YqDbMText mt;
  mt.setContents(u"Hello\\PWorld");
  mt.setLocation({5, 5, 0});
  mt.setTextHeight(1.0);
  const YqDbExtents before = extentsOf(mt);
  const YqGeMatrix3d m = YqGeMatrix3d::mirroring({0, 0, 0}, YqGeVector3d::kYAxis);
  ASSERT_EQ(mt.transformBy(m), Yqx::eOk);
  // The mirror in y = 0 turns the normal to -Z, and the new box equals the old box mirrored.
  EXPECT_TRUE(pointNear(YqGePoint3d::kOrigin + mt.normal(), {0, 0, -1}));
  YqDbExtents expected = before;
  expected.transformBy(m);
  EXPECT_TRUE(extentsNear(extentsOf(mt), expected.minPoint(), expected.maxPoint()));
}

}  // namespace
