#include "EntityTestSupport.h"

#include <cmath>
#include <cstdio>

#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"

std::string describe(const YqGePoint3d& p) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%.12g, %.12g, %.12g)", p.x, p.y, p.z);
  return buf;
}

::testing::AssertionResult pointNear(const YqGePoint3d& actual, const YqGePoint3d& expected,
                                     double tol) {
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
  EXPECT_EQ(ent.getGeomExtents(ext), Yqx::eOk);
  return ext;
}

YqDbObjectId addBlock(YqDbDatabase& db, YqStringView name, const YqGePoint3d& origin,
                      std::initializer_list<YqDbEntity*> entities) {
  YqDbBlockTable* table = nullptr;
  EXPECT_EQ(yqdbOpenObject(table, db.blockTableId(), YqDb::kForWrite), Yqx::eOk);
  auto* btr = new YqDbBlockTableRecord();
  EXPECT_EQ(btr->setName(name), Yqx::eOk);
  EXPECT_EQ(btr->setOrigin(origin), Yqx::eOk);
  YqDbObjectId id;
  EXPECT_EQ(table->add(id, btr), Yqx::eOk);
  table->close();
  for (YqDbEntity* ent : entities) {
    YqDbObjectId entId;
    EXPECT_EQ(btr->appendYqDbEntity(entId, ent), Yqx::eOk);
    ent->close();
  }
  btr->close();
  return id;
}

YqDbObjectId addToModelSpace(YqDbDatabase& db, YqDbEntity* ent) {
  YqDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(yqdbOpenObject(ms, db.modelSpaceId(), YqDb::kForWrite), Yqx::eOk);
  YqDbObjectId id;
  EXPECT_EQ(ms->appendYqDbEntity(id, ent), Yqx::eOk);
  ent->close();
  ms->close();
  return id;
}
