// Selection over hostile drawings read by our reader: nested blocks whose
// paths multiply, a block inside itself, an array of a billion cells. Their
// extents and window/crossing tests stay exact where the geometry allows
// and cost per block definition, not per path or cell (ctest's time limit
// of this suite catches a runaway).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DxfError.h"
#include "DxfReader.h"
#include "HostileDxf.h"
#include "YqDbBlockReference.h"
#include "YqDbDatabase.h"
#include "YqEdEntityCollector.h"
#include "YqEdSelectionArea.h"
#include "YqGeExtents3d.h"

namespace {

std::unique_ptr<YqDbDatabase> read(std::string dxf) {
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfBuffer(std::move(dxf), &err);
  EXPECT_TRUE(db) << err.message;
  return db;
}

std::vector<YqGeExtents3d> modelExtents(YqDbDatabase& db) {
  std::vector<YqGeExtents3d> out;
  for (YqDbObjectId id : YqEdEntityCollector::collectAll(db, nullptr)) {
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    YqGeExtents3d ext;
    EXPECT_TRUE(ent && ent->getGeomExtents(ext) == Yqx::eOk);
    out.push_back(ext);
  }
  return out;
}

void expectBox(const YqGeExtents3d& ext, double x0, double y0, double x1, double y1) {
  EXPECT_DOUBLE_EQ(ext.minPoint().x, x0);
  EXPECT_DOUBLE_EQ(ext.minPoint().y, y0);
  EXPECT_DOUBLE_EQ(ext.maxPoint().x, x1);
  EXPECT_DOUBLE_EQ(ext.maxPoint().y, y1);
}

// 2^29 paths reach the leaf line; offsets (a, b) with a + b = 29.
TEST(HostileSelection, DoublingNestedBlocksHaveExactExtentsWithoutWalkingEveryPath) {
  auto db = read(yqtest::doublingBlocksDxf(30, false));
  ASSERT_TRUE(db);
  const std::vector<YqGeExtents3d> ext = modelExtents(*db);
  ASSERT_EQ(ext.size(), 1u);
  expectBox(ext[0], 0, 0, 30, 30);
}

// A reference deeper than the host follows adds nothing, and the walk does
// not exhaust the stack (8000 levels crashed it before).
TEST(HostileSelection, AChainDeeperThanTheNestingLimitStopsThere) {
  const int levels = YqDbBlockReference::kMaxNesting * 16;
  auto db = read(yqtest::nestedBlocksDxf(levels));
  ASSERT_TRUE(db);
  const std::vector<YqGeExtents3d> ext = modelExtents(*db);
  ASSERT_EQ(ext.size(), 1u);
  // Block i lies at x = i and holds a text at its origin; the last one
  // followed is well short of the chain's end.
  EXPECT_LT(ext[0].maxPoint().x, levels / 2);
  EXPECT_GT(ext[0].maxPoint().x, YqDbBlockReference::kMaxNesting / 2);
}

// A block inside itself adds nothing the second time; an array's extents
// come from its corner cells: 32767 x 32767 cells take no longer than four.
TEST(HostileSelection, ABlockInsideItselfAndAHugeArrayAreBoundedAndSelectable) {
  auto db = read(yqtest::selfContainingBlockDxf(32767, 32767));
  ASSERT_TRUE(db);
  const std::vector<YqGeExtents3d> ext = modelExtents(*db);
  ASSERT_EQ(ext.size(), 2u);
  expectBox(ext[0], 0, 0, 1, 1);
  expectBox(ext[1], 100, 100, 100 + 3 * 32766 + 1, 100 + 3 * 32766 + 1);

  const YqEdSelectionArea area = YqEdSelectionArea::window(YqGePoint3d(-10, -10, 0), YqGePoint3d(1000, 1000, 0));
  const auto inside = YqEdEntityCollector::collectInArea(*db, db->modelSpaceId(), area, true, nullptr);
  const auto crossing = YqEdEntityCollector::collectInArea(*db, db->modelSpaceId(), area, false, nullptr);
  EXPECT_EQ(inside.size(), 1u);
  EXPECT_EQ(crossing.size(), 2u);
}

}  // namespace
