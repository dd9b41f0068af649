// Geometry of points, solids, faces, splines, old-style polylines and image
// frames: NURBS evaluation against curves known exactly, extents, and what
// transforms do to each kind.
#include <algorithm>
#include <cmath>
#include <memory>

#include "EntityTestSupport.h"
#include "YqDb2dPolyline.h"
#include "YqDb3dPolyline.h"
#include "YqDbFace.h"
#include "YqDbPoint.h"
#include "YqDbRasterImage.h"
#include "YqDbSolid.h"
#include "YqDbSpline.h"
#include "YqDbTrace.h"

namespace {

// The full circle of radius r about c as a rational quadratic NURBS
// (9 control points on the square around it, corner weights sqrt(1/2)).
YqDbSpline nurbsCircle(const YqGePoint3d& c, double r) {
  const double w = std::sqrt(0.5);
  std::vector<YqGePoint3d> pts;
  const double square[9][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  for (const auto& s : square) pts.emplace_back(c.x + r * s[0], c.y + r * s[1], c.z);
  YqDbSpline spline;
  EXPECT_EQ(spline.setNurbsData(2, {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1}, pts,
                                {1, w, 1, w, 1, w, 1, w, 1}),
            Yqx::eOk);
  return spline;
}

TEST(SplineCurve, ARationalCircleIsSampledOnItsCircleAndBoundedExactly) {
  const YqGePoint3d c(10, -5, 2);
  const YqDbSpline circle = nurbsCircle(c, 3);
  ASSERT_TRUE(circle.hasNurbsCurve());
  const std::vector<YqGePoint3d> pts = circle.sample();
  ASSERT_GE(pts.size(), 4u * 32u);
  for (const YqGePoint3d& p : pts) EXPECT_NEAR(p.distanceTo(c), 3.0, 1e-12) << describe(p);
  EXPECT_TRUE(pointNear(pts.front(), {13, -5, 2}));
  EXPECT_TRUE(pointNear(pts.back(), {13, -5, 2}));
  // The extreme points lie between samples and are found exactly.
  EXPECT_TRUE(extentsNear(extentsOf(circle), {7, -8, 2}, {13, -2, 2}, 1e-9));
}

TEST(SplineCurve, ACubicBezierSpanMatchesBernstein) {
  const std::vector<YqGePoint3d> ctrl = {{0, 0, 0}, {1, 3, 0}, {4, 3, 1}, {5, 0, 0}};
  YqDbSpline bezier;
  ASSERT_EQ(bezier.setNurbsData(3, {0, 0, 0, 0, 1, 1, 1, 1}, ctrl, {}), Yqx::eOk);
  const std::vector<YqGePoint3d> pts = bezier.sample();
  ASSERT_EQ(pts.size(), 33u);
  for (size_t i = 0; i < pts.size(); ++i) {
    const double t = static_cast<double>(i) / 32, s = 1 - t;
    const double b[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
    YqGePoint3d want(0, 0, 0);
    for (int k = 0; k < 4; ++k) want += ctrl[k].asVector() * b[k];
    EXPECT_TRUE(pointNear(pts[i], want, 1e-12)) << i;
  }
  // Its highest point is at t = 1/2: y = 9/4.
  EXPECT_NEAR(extentsOf(bezier).maxPoint().y, 2.25, 1e-9);
}

// The distance from p to the polyline through pts.
double distanceToPolyline(const YqGePoint3d& p, const std::vector<YqGePoint3d>& pts) {
  double best = INFINITY;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const YqGeVector3d d = pts[i + 1] - pts[i];
    const double len2 = d.dotProduct(d);
    const double t = len2 > 0 ? std::clamp((p - pts[i]).dotProduct(d) / len2, 0.0, 1.0) : 0.0;
    best = std::min(best, p.distanceTo(pts[i] + d * t));
  }
  return best;
}

TEST(SplineCurve, FitPointsAloneAreInterpolatedByASmoothCurve) {
  // Seven points of a half circle of radius 10: the cubic through them
  // passes each and keeps close to the circle between them.
  std::vector<YqGePoint3d> fit;
  for (int i = 0; i <= 6; ++i) fit.emplace_back(10 * std::cos(deg(30 * i)), 10 * std::sin(deg(30 * i)), 0);
  YqDbSpline spline;
  ASSERT_EQ(spline.setFitPoints(fit), Yqx::eOk);
  EXPECT_FALSE(spline.hasNurbsCurve());
  const std::vector<YqGePoint3d> pts = spline.sample();
  ASSERT_EQ(pts.size(), 4u * 32u + 1u);  // 7 points, degree 3: 4 spans
  EXPECT_TRUE(pointNear(pts.front(), fit.front(), 1e-12));
  EXPECT_TRUE(pointNear(pts.back(), fit.back(), 1e-12));
  for (const YqGePoint3d& q : fit) EXPECT_LT(distanceToPolyline(q, pts), 1e-3) << describe(q);
  double worst = 0;
  for (const YqGePoint3d& p : pts) worst = std::max(worst, std::abs(p.distanceTo(YqGePoint3d::kOrigin) - 10));
  EXPECT_LT(worst, 0.05);
  EXPECT_GT(worst, 0.0);  // a curve of its own, not the circle's arcs
  EXPECT_NEAR(extentsOf(spline).maxPoint().y, 10.0, 0.05);

  // Points on a line make that line; a repeated point is dropped.
  YqDbSpline straight;
  ASSERT_EQ(straight.setFitPoints({{0, 0, 0}, {1, 2, 0}, {1, 2, 0}, {3, 6, 0}, {4, 8, 0}}), Yqx::eOk);
  for (const YqGePoint3d& p : straight.sample()) EXPECT_NEAR(p.y, 2 * p.x, 1e-9) << describe(p);
  EXPECT_TRUE(extentsNear(extentsOf(straight), {0, 0, 0}, {4, 8, 0}));
}

TEST(SplineCurve, FollowsAnyAffineTransform) {
  YqDbSpline circle = nurbsCircle({0, 0, 0}, 1);
  const YqGeMatrix3d stretch = YqGeMatrix3d::scaling(2, 1, 1) *
                               YqGeMatrix3d::rotation(kPi / 2, YqGeVector3d::kZAxis);
  ASSERT_EQ(circle.transformBy(stretch), Yqx::eOk);
  EXPECT_TRUE(extentsNear(extentsOf(circle), {-2, -1, 0}, {2, 1, 0}, 1e-9));

  // A single fit point makes no curve: the point itself.
  YqDbSpline single;
  ASSERT_EQ(single.setFitPoints({{3, 1, 0}}), Yqx::eOk);
  EXPECT_EQ(single.sample().size(), 1u);
  EXPECT_TRUE(extentsNear(extentsOf(single), {3, 1, 0}, {3, 1, 0}));
  // Knots that do not fit the control points make no curve.
  YqDbSpline broken;
  ASSERT_EQ(broken.setNurbsData(3, {0, 0, 1, 1}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, {}), Yqx::eOk);
  EXPECT_FALSE(broken.hasNurbsCurve());
  EXPECT_EQ(broken.getGeomExtents(*std::make_unique<YqDbExtents>()), Yqx::eInvalidExtents);
}

TEST(SplineCurve, RefusesWhatMakesNoCurve) {
  YqDbSpline s;
  const std::vector<YqGePoint3d> pts = {{0, 0, 0}, {1, 1, 0}};
  EXPECT_EQ(s.setNurbsData(1, {0, 1, 0, 1}, pts, {}), Yqx::eInvalidInput);         // decreasing knots
  EXPECT_EQ(s.setNurbsData(1, {0, 0, 1, 1}, pts, {1}), Yqx::eInvalidInput);        // one weight of two
  EXPECT_EQ(s.setNurbsData(1, {0, 0, 1, 1}, pts, {1, 0}), Yqx::eInvalidInput);     // zero weight
  EXPECT_EQ(s.setNurbsData(0, {0, 0, 1, 1}, pts, {}), Yqx::eInvalidInput);         // degree 0
  EXPECT_EQ(s.setNurbsData(1, {0, 0, 1, 1}, {{0, 0, NAN}, {1, 1, 0}}, {}), Yqx::eInvalidInput);
}

// Corner-wise kinds under one affine transform: every corner is the
// transformed corner, the thickness follows the plane.
TEST(CornerKinds, FollowAnAffineTransform) {
  const YqGeMatrix3d xform = YqGeMatrix3d::translation(YqGeVector3d(5, -2, 1)) *
                             YqGeMatrix3d::scaling(2, 3, 4) *
                             YqGeMatrix3d::rotation(0.3, YqGeVector3d::kZAxis);
  const YqGePoint3d corners[4] = {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}};
  YqDbSolid solid(corners[0], corners[1], corners[2], corners[3]);
  YqDbTrace trace(corners[0], corners[1], corners[2], corners[3]);
  YqDbFace face(corners[0], corners[1], corners[3], corners[2]);
  ASSERT_EQ(solid.setThickness(1.5), Yqx::eOk);
  ASSERT_EQ(solid.transformBy(xform), Yqx::eOk);
  ASSERT_EQ(trace.transformBy(xform), Yqx::eOk);
  ASSERT_EQ(face.transformBy(xform), Yqx::eOk);
  for (unsigned i = 0; i < 4; ++i) {
    YqGePoint3d s, t, f;
    ASSERT_EQ(solid.getPointAt(i, s), Yqx::eOk);
    ASSERT_EQ(trace.getPointAt(i, t), Yqx::eOk);
    ASSERT_EQ(face.getVertexAt(i, f), Yqx::eOk);
    const YqGePoint3d want = xform * corners[i];
    EXPECT_TRUE(pointNear(s, want)) << i;
    EXPECT_TRUE(pointNear(t, want)) << i;
    EXPECT_TRUE(pointNear(f, xform * corners[i == 2 ? 3 : i == 3 ? 2 : i])) << i;
  }
  EXPECT_TRUE(pointNear(YqGePoint3d::kOrigin + solid.normal(), {0, 0, 1}));
  EXPECT_NEAR(solid.thickness(), 6.0, 1e-12);  // z scaled by 4
  EXPECT_NEAR(extentsOf(solid).maxPoint().z, 1 + 6.0, 1e-12);
  YqGePoint3d p;
  EXPECT_EQ(solid.getPointAt(4, p), Yqx::eInvalidIndex);
}

TEST(CornerKinds, APointKeepsItsSymbolAngleInItsPlane) {
  YqDbPoint point({1, 2, 3});
  ASSERT_EQ(point.setEcsRotation(deg(30)), Yqx::eOk);
  ASSERT_EQ(point.transformBy(YqGeMatrix3d::rotation(deg(45), YqGeVector3d::kZAxis)), Yqx::eOk);
  EXPECT_NEAR(point.ecsRotation(), deg(75), 1e-12);
  EXPECT_TRUE(pointNear(point.position(), {-std::sqrt(0.5), 3 * std::sqrt(0.5), 3}));
  // Mirrored in x: the normal turns over.
  ASSERT_EQ(point.transformBy(YqGeMatrix3d::scaling(1, 1, -1)), Yqx::eOk);
  EXPECT_TRUE(pointNear(YqGePoint3d::kOrigin + point.normal(), {0, 0, -1}));
}

TEST(OldPolylines, TheSplineFrameIsNeitherDrawnNorBounded) {
  YqDb2dPolyline fitted;
  ASSERT_EQ(fitted.setPolylineFlags(YqDb2dPolyline::kSplineFit), Yqx::eOk);
  const int frame = YqDb2dPolyline::kSplineFrame, fit = YqDb2dPolyline::kSplineVertex;
  for (const auto& [x, y, flags] : {std::tuple{0.0, 0.0, frame}, {5.0, 50.0, frame}, {10.0, 0.0, frame},
                                    {0.0, 0.0, fit}, {5.0, 4.0, fit}, {10.0, 0.0, fit}}) {
    YqDb2dPolyline::Vertex v;
    v.pt.set(x, y);
    v.flags = flags;
    ASSERT_EQ(fitted.appendVertex(v), Yqx::eOk);
  }
  EXPECT_TRUE(extentsNear(extentsOf(fitted), {0, 0, 0}, {10, 4, 0}));

  YqDb3dPolyline spatial;
  ASSERT_EQ(spatial.appendVertex({{0, 0, 0}, YqDb3dPolyline::kSplineFrame}), Yqx::eOk);
  ASSERT_EQ(spatial.appendVertex({{1, 1, 1}, 0}), Yqx::eOk);
  ASSERT_EQ(spatial.appendVertex({{2, 0, 5}, 0}), Yqx::eOk);
  EXPECT_TRUE(extentsNear(extentsOf(spatial), {1, 0, 1}, {2, 1, 5}));
}

TEST(OldPolylines, A2dPolylineMovesLikeALightweightOne) {
  YqDb2dPolyline pl;
  ASSERT_EQ(pl.setElevation(2), Yqx::eOk);
  ASSERT_EQ(pl.appendVertex({{0, 0}, 1.0, 0.5, 0.5, 0}), Yqx::eOk);  // a half circle of radius 5
  ASSERT_EQ(pl.appendVertex({{10, 0}, 0.0, 0.0, 0.0, 0}), Yqx::eOk);
  ASSERT_EQ(pl.setDefaultWidths(0.5, 0.5), Yqx::eOk);
  // Mirrored in y: the arc bulges the other way, the plane turns over.
  ASSERT_EQ(pl.transformBy(YqGeMatrix3d::scaling(1, -1, 1)), Yqx::eOk);
  YqGePoint3d p;
  ASSERT_EQ(pl.getPointAt(1, p), Yqx::eOk);
  EXPECT_TRUE(pointNear(p, {10, 0, 2}));
  const YqDbExtents ext = extentsOf(pl);
  EXPECT_NEAR(ext.maxPoint().y, 5.25, 1e-9);  // the arc's top plus half its width
  EXPECT_NEAR(ext.minPoint().y, 0.0, 1e-9);    // its ends, widened along the radius
  EXPECT_NEAR(ext.minPoint().x, -0.25, 1e-9);
  // Twice as large: widths follow.
  ASSERT_EQ(pl.transformBy(YqGeMatrix3d::scaling(2.0)), Yqx::eOk);
  EXPECT_NEAR(pl.vertices()[0].startWidth, 1.0, 1e-12);
  EXPECT_NEAR(pl.defaultStartWidth(), 1.0, 1e-12);
  EXPECT_EQ(pl.transformBy(YqGeMatrix3d::scaling(2, 1, 1)), Yqx::eCannotScaleNonUniformly);
}

TEST(ImageFrame, IsTheClipBoundaryElseTheImage) {
  YqDbRasterImage image;
  // 200 x 100 pixels of 0.1, turned 90 degrees.
  ASSERT_EQ(image.setOrientation({10, 0, 0}, {0, 0.1, 0}, {-0.1, 0, 0}), Yqx::eOk);
  ASSERT_EQ(image.setImageSize({200, 100}), Yqx::eOk);
  EXPECT_TRUE(extentsNear(extentsOf(image), {0, 0, 0}, {10, 20, 0}));
  // Two points: a rectangle in pixels, y down from the upper-left corner.
  ASSERT_EQ(image.setClipBoundary(1, {{-0.5, -0.5}, {99.5, 49.5}}), Yqx::eOk);
  const std::vector<YqGePoint3d> frame = image.frame();
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_TRUE(pointNear(frame[0], {0, 0, 0}));  // upper left: v = 100 pixels up, turned
  EXPECT_TRUE(extentsNear(extentsOf(image), {0, 0, 0}, {5, 10, 0}));
  ASSERT_EQ(image.transformBy(YqGeMatrix3d::translation({1, 2, 3})), Yqx::eOk);
  EXPECT_TRUE(extentsNear(extentsOf(image), {1, 2, 3}, {6, 12, 3}));
}

}  // namespace
