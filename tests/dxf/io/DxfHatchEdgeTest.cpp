// Clockwise hatch edges: the file gives their angles measured clockwise
// (360 - angle). A quarter boundary read from the file bounds a quarter, and
// a moved hatch writes the angles back in the file's form. The pattern
// lines a drawing defines are read and turn with their hatch.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "DxfIoTestUtil.h"
#include "YqDbDatabase.h"
#include "YqDbHatch.h"
#include "YqGeMatrix3d.h"

namespace yqdxf::iotest {
namespace {

struct EdgeCase {
  const char* name;
  std::string curve;  // the middle edge's tags, from its 72
  YqGePoint3d corner;  // the boundary's upper corner; the lower one is the origin
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// Origin -> (0, top), the curve back to the X axis, then -> origin.
std::string hatchDxf(const EdgeCase& c) {
  const std::string top = std::to_string(c.corner.y);
  const std::string right = std::to_string(c.corner.x);
  return "  0\nSECTION\n  2\nENTITIES\n"
         "  0\nHATCH\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbHatch\n"
         " 10\n0.0\n 20\n0.0\n 30\n0.0\n210\n0.0\n220\n0.0\n230\n1.0\n  2\nSOLID\n 70\n1\n 71\n0\n"
         " 91\n1\n 92\n1\n 93\n3\n"
         " 72\n1\n 10\n0.0\n 20\n0.0\n 11\n0.0\n 21\n" + top + "\n" +
         c.curve +
         " 72\n1\n 10\n" + right + "\n 20\n0.0\n 11\n0.0\n 21\n0.0\n"
         " 97\n0\n 75\n0\n 76\n1\n 98\n0\n"
         "  0\nENDSEC\n  0\nEOF\n";
}

const EdgeCase kEdges[] = {
    {"clockwise_arc", " 72\n2\n 10\n0.0\n 20\n0.0\n 40\n10.0\n 50\n270.0\n 51\n360.0\n 73\n0\n", {10, 10, 0}},
    {"counter_clockwise_arc", " 72\n2\n 10\n0.0\n 20\n0.0\n 40\n10.0\n 50\n0.0\n 51\n90.0\n 73\n1\n", {10, 10, 0}},
    {"clockwise_ellipse",
     " 72\n3\n 10\n0.0\n 20\n0.0\n 11\n10.0\n 21\n0.0\n 40\n0.5\n 50\n270.0\n 51\n360.0\n 73\n0\n",
     {10, 5, 0}},
};

class DxfHatchEdge : public ::testing::TestWithParam<EdgeCase> {};

YqDbExtents extentsOf(const YqDbDatabase& db) {
  YqDbExtents ext;
  YqDbObjectPointer<YqDbHatch> hatch(db.objectIdFromHandle(YqDbHandle(0x30)), YqDb::kForRead);
  EXPECT_TRUE(hatch);
  if (hatch) {
    EXPECT_EQ(hatch->getGeomExtents(ext), Yqx::eOk);
  }
  return ext;
}

void expectBox(const YqDbExtents& ext, const YqGePoint3d& lo, const YqGePoint3d& hi) {
  EXPECT_NEAR(ext.minPoint().x, lo.x, 1e-9);
  EXPECT_NEAR(ext.minPoint().y, lo.y, 1e-9);
  EXPECT_NEAR(ext.maxPoint().x, hi.x, 1e-9);
  EXPECT_NEAR(ext.maxPoint().y, hi.y, 1e-9);
}

TEST_P(DxfHatchEdge, BoundsTheQuarterTheFileDescribes) {
  auto db = load(hatchDxf(GetParam()));
  ASSERT_TRUE(db);
  expectBox(extentsOf(*db), YqGePoint3d(), GetParam().corner);
}

TEST_P(DxfHatchEdge, MovedHatchKeepsItsCurve) {
  auto db = load(hatchDxf(GetParam()));
  ASSERT_TRUE(db);
  const YqGeVector3d by(100, 50, 0);
  {
    YqDbObjectPointer<YqDbHatch> hatch(db->objectIdFromHandle(YqDbHandle(0x30)), YqDb::kForWrite);
    ASSERT_TRUE(hatch);
    ASSERT_EQ(hatch->transformBy(YqGeMatrix3d::translation(by)), Yqx::eOk);
  }
  const std::string saved = save(*db);
  if (GetParam().curve.find(" 73\n0\n") != std::string::npos) {
    EXPECT_NE(saved.find(" 50\n270"), std::string::npos) << "clockwise angles in the file's form";
  }
  auto again = load(saved);
  ASSERT_TRUE(again);
  expectBox(extentsOf(*again), YqGePoint3d() + by, GetParam().corner + by);
}

INSTANTIATE_TEST_SUITE_P(Edges, DxfHatchEdge, ::testing::ValuesIn(kEdges),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace yqdxf::iotest

namespace yqdxf::iotest {
namespace {

// The pattern lines a drawing defines (hatch_patterns.dxf): read as the file
// has them, unchanged on a save, and turned with a hatch that turns (the
// other hatches' tags stay as they were).
TEST(DxfHatchPattern, DefinitionLinesAreReadAndTurnWithTheirHatch) {
  const std::string original = readFile(fixture("hatch_patterns.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  const YqDbObjectId brick = db->objectIdFromHandle(YqDbHandle(0x2F));
  std::vector<YqDbHatch::PatternLine> before;
  {
    YqDbObjectPointer<YqDbHatch> h(brick, YqDb::kForRead);
    ASSERT_TRUE(h);
    before = h->patternLines();
  }
  ASSERT_EQ(before.size(), 3u);  // BRICK: courses and two sets of joints
  EXPECT_NEAR(before[0].angle, 30.0 * std::numbers::pi / 180.0, 1e-12);
  EXPECT_FALSE(before[1].dashes.empty());
  EXPECT_EQ(save(*db), original);

  {
    YqDbObjectPointer<YqDbHatch> h(brick, YqDb::kForWrite);
    ASSERT_EQ(h->transformBy(YqGeMatrix3d::rotation(std::numbers::pi / 2, YqGeVector3d::kZAxis,
                                                    YqGePoint3d(0, 0, 0))),
              Yqx::eOk);
  }
  const std::string saved = save(*db);
  auto again = load(saved);
  ASSERT_TRUE(again);
  YqDbObjectPointer<YqDbHatch> h(again->objectIdFromHandle(YqDbHandle(0x2F)), YqDb::kForRead);
  ASSERT_TRUE(h);
  const auto& after = h->patternLines();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    double turned = std::fmod(after[i].angle - before[i].angle + 2 * std::numbers::pi, 2 * std::numbers::pi);
    EXPECT_NEAR(turned, std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(after[i].base.x, -before[i].base.y, 1e-9);
    EXPECT_NEAR(after[i].base.y, before[i].base.x, 1e-9);
    EXPECT_NEAR(after[i].offset.x, -before[i].offset.y, 1e-9);
    EXPECT_NEAR(after[i].offset.y, before[i].offset.x, 1e-9);
    EXPECT_EQ(after[i].dashes, before[i].dashes);
  }
  // The other hatches write what they read.
  auto record = [](const std::string& file, const std::string& handle) {
    const size_t at = file.find("HATCH\n  5\n" + handle + "\n");
    return at == std::string::npos ? std::string() : file.substr(at, file.find("\n  0\n", at) - at);
  };
  for (const char* other : {"30", "31"}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(record(original, other).empty());
    EXPECT_EQ(record(saved, other), record(original, other));
  }
}

}  // namespace
}  // namespace yqdxf::iotest
