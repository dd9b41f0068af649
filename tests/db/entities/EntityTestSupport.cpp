/*
 * Implements the entity tests' helpers. describe prints a point to 12 significant digits for the
 * failure messages of pointNear and extentsNear, which compare points by distance against a
 * tolerance. extentsOf and the two builders wrap entity and yqtest calls.
 */
#include "EntityTestSupport.h"

#include <cmath>
#include <cstdio>

#include "YqTestDrawing.h"

std::string describe(const YqGePoint3d& p) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%.12g, %.12g, %.12g)", p.x, p.y, p.z);
  return buf;
}

::testing::AssertionResult pointNear(const YqGePoint3d& actual, const YqGePoint3d& expected,
                                     double tol) {
  // Uses the Euclidean distance, so tol bounds the whole offset rather than each coordinate.
  if (actual.distanceTo(expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << describe(actual) << " is not " << describe(expected);
}

::testing::AssertionResult extentsNear(const YqDbExtents& actual, const YqGePoint3d& min,
                                       const YqGePoint3d& max, double tol) {
  if (!actual.isValid()) return ::testing::AssertionFailure() << "invalid extents";
  if (actual.minPoint().distanceTo(min) <= tol && actual.maxPoint().distanceTo(max) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "extents " << describe(actual.minPoint()) << " - " << describe(actual.maxPoint())
         << " are not " << describe(min) << " - " << describe(max);
}

YqDbExtents extentsOf(const YqDbEntity& ent) {
  YqDbExtents ext;
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value; on
  // failure the test goes on with ext as the call left it.
  EXPECT_EQ(ent.getGeomExtents(ext), Yqx::eOk);
  return ext;
}

YqDbObjectId addBlock(YqDbDatabase& db, YqStringView name, const YqGePoint3d& origin,
                      std::initializer_list<YqDbEntity*> entities) {
  const YqDbObjectId id = yqtest::addBlock(db, name, origin);
  for (YqDbEntity* ent : entities) yqtest::append(id, ent);
  return id;
}

YqDbObjectId addToModelSpace(YqDbDatabase& db, YqDbEntity* ent) {
  return yqtest::append(db.modelSpaceId(), ent);
}
