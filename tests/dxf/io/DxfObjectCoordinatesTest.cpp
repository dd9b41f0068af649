// Entities whose file points are object coordinates (ocs_r2018.dxf, made by
// make_ocs.py with the extrusion (0,0,-1) of a mirrored drawing): the reader
// places them in world coordinates, and a moved entity is written back as
// object coordinates that read again at the moved place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DxfIoTestUtil.h"
#include "YqDbArc.h"
#include "YqDbBlockReference.h"
#include "YqDbCircle.h"
#include "YqDbDatabase.h"
#include "YqDbEllipse.h"
#include "YqDbHatch.h"
#include "YqDbLine.h"
#include "YqDbPolyline.h"
#include "YqDbRotatedDimension.h"
#include "YqDbText.h"
#include "YqGeMatrix3d.h"

namespace yqdxf::iotest {
namespace {

// The world point of an entity that a case checks.
using WorldPoint = YqGePoint3d (*)(const YqDbEntity&);

struct PlaceCase {
  const char* handle;
  const char* what;
  YqGePoint3d world;  // as make_ocs.py --list gives it
  WorldPoint point;
};

YqGePoint3d centerOf(const YqDbEntity& e) {
  if (auto* c = YqDbCircle::cast(&e)) return c->center();
  if (auto* a = YqDbArc::cast(&e)) return a->center();
  return static_cast<const YqDbEllipse&>(e).center();
}
YqGePoint3d positionOf(const YqDbEntity& e) {
  if (auto* t = YqDbText::cast(&e)) return t->position();
  return static_cast<const YqDbBlockReference&>(e).position();
}
YqGePoint3d alignmentOf(const YqDbEntity& e) { return static_cast<const YqDbText&>(e).alignmentPoint(); }
YqGePoint3d firstVertexOf(const YqDbEntity& e) {
  YqGePoint3d p;
  static_cast<const YqDbPolyline&>(e).getPointAt(0, p);
  return p;
}
YqGePoint3d lineStartOf(const YqDbEntity& e) { return static_cast<const YqDbLine&>(e).startPoint(); }
// The boundary's corner at the largest world x (OCS x is mirrored).
YqGePoint3d hatchCornerOf(const YqDbEntity& e) {
  YqDbExtents ext;
  e.getGeomExtents(ext);
  return YqGePoint3d(ext.maxPoint().x, ext.minPoint().y, ext.minPoint().z);
}

const PlaceCase kPlaces[] = {
    {"2F", "circle centre (with OCS z)", {-100, 10, -2}, centerOf},
    {"30", "arc centre", {-120, 10, 0}, centerOf},
    {"31", "text insertion point", {-140, 10, 0}, positionOf},
    {"32", "centred text's alignment point", {-165, 10, 0}, alignmentOf},
    {"33", "light polyline vertex at its elevation", {-200, 0, -3}, firstVertexOf},
    {"3B", "line start (WCS in the file)", {400, 0, 0}, lineStartOf},
    {"3C", "ellipse centre (WCS in the file)", {-420, 0, 0}, centerOf},
    {"3D", "hatch boundary at its elevation", {-440, 0, -1}, hatchCornerOf},
    {"45", "block reference position", {-500, 10, 0}, positionOf},
    {"49", "array position", {-540, 10, 0}, positionOf},
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.handle << ' ' << c.what; }

YqDbObjectId idOf(const YqDbDatabase& db, const char* handle) {
  return db.objectIdFromHandle(YqDbHandle(std::stoull(handle, nullptr, 16)));
}

void expectNear(const YqGePoint3d& got, const YqGePoint3d& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
  EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

class DxfObjectCoordinates : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(DxfObjectCoordinates, AreReadAsWorldPoints) {
  auto db = load(readFile(fixture("ocs_r2018.dxf")));
  ASSERT_TRUE(db);
  YqDbObjectPointer<YqDbEntity> ent(idOf(*db, GetParam().handle), YqDb::kForRead);
  ASSERT_TRUE(ent);
  expectNear(GetParam().point(*ent.get()), GetParam().world, GetParam().what);
}

// Turned a quarter about the world Z axis and lifted: the object coordinates
// written are new values, which must read back at the moved place.
TEST_P(DxfObjectCoordinates, MovedEntitySavesWhereItWasMoved) {
  auto db = load(readFile(fixture("ocs_r2018.dxf")));
  ASSERT_TRUE(db);
  const YqGeMatrix3d move = YqGeMatrix3d::translation(YqGeVector3d(5, -7, 3)) *
                            YqGeMatrix3d::rotation(1.5707963267948966, YqGeVector3d::kZAxis, YqGePoint3d());
  {
    YqDbObjectPointer<YqDbEntity> ent(idOf(*db, GetParam().handle), YqDb::kForWrite);
    ASSERT_TRUE(ent);
    ASSERT_EQ(ent->transformBy(move), Yqx::eOk);
  }
  auto again = load(save(*db));
  ASSERT_TRUE(again);
  YqDbObjectPointer<YqDbEntity> ent(idOf(*again, GetParam().handle), YqDb::kForRead);
  ASSERT_TRUE(ent);
  if (GetParam().point == hatchCornerOf) {
    // The boundary box turns with it: its new lower corner.
    const YqGePoint3d a = move * YqGePoint3d(-450, 0, -1);
    const YqGePoint3d b = move * YqGePoint3d(-440, 10, -1);
    YqDbExtents ext;
    ASSERT_EQ(ent->getGeomExtents(ext), Yqx::eOk);
    expectNear(ext.minPoint(), YqGePoint3d(std::min(a.x, b.x), std::min(a.y, b.y), a.z), GetParam().what);
    return;
  }
  expectNear(GetParam().point(*ent.get()), move * GetParam().world, GetParam().what);
}

INSTANTIATE_TEST_SUITE_P(Fixture, DxfObjectCoordinates, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                           return std::string(info.param.handle);
                         });

// Old files give the z of 2d object coordinates as the entity's elevation.
TEST(DxfObjectCoordinatesR12, ElevationIsTheZOfPointsWithoutOne) {
  const std::string dxf =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nCIRCLE\n  8\n0\n 38\n4.5\n 10\n10.0\n 20\n20.0\n 40\n1.0\n210\n0.0\n220\n0.0\n230\n-1.0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  auto db = load(dxf);
  ASSERT_TRUE(db);
  const auto circles = allEntities(*db);
  ASSERT_EQ(circles.size(), 1u);
  YqDbObjectPointer<YqDbCircle> c(circles[0], YqDb::kForRead);
  ASSERT_TRUE(c);
  expectNear(c->center(), YqGePoint3d(-10, 20, -4.5), "centre from (10, 20) at elevation 4.5");
}

// A dimension's text point (11) is in object coordinates, its definition
// point (10) in world coordinates.
TEST(DxfObjectCoordinatesDimension, TextPointIsReadAsAWorldPoint) {
  const std::string dxf =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nDIMENSION\n  8\n0\n 10\n-600.0\n 20\n20.0\n 30\n0.0\n 11\n620.0\n 21\n20.0\n 31\n0.0\n"
      " 70\n0\n 13\n-600.0\n 23\n0.0\n 33\n0.0\n 14\n-640.0\n 24\n0.0\n 34\n0.0\n"
      "210\n0.0\n220\n0.0\n230\n-1.0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  auto db = load(dxf);
  ASSERT_TRUE(db);
  const auto all = allEntities(*db);
  ASSERT_EQ(all.size(), 1u);
  YqDbObjectPointer<YqDbRotatedDimension> dim(all[0], YqDb::kForRead);
  ASSERT_TRUE(dim);
  expectNear(dim->textPosition(), YqGePoint3d(-620, 20, 0), "text point");
  expectNear(dim->dimLinePoint(), YqGePoint3d(-600, 20, 0), "dimension line point");
}

}  // namespace
}  // namespace yqdxf::iotest
