// Block references: the block transform, attributes owned through the
// database, extents through the block definition, arrays.
#include <cmath>
#include <memory>

#include "EntityTestSupport.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbCircle.h"
#include "YqDbLine.h"
#include "YqDbMInsertBlock.h"
#include "YqDbObjectIterator.h"

namespace {

// One row of the table: how the reference is set up (position, scale, rotation in degrees,
// normal), the block origin passed to blockTransform, a point in block coordinates and the world
// point it must map to.
struct TransformCase {
  const char* name;
  YqGePoint3d position;
  YqGeScale3d scale;
  double rotationDeg;
  YqGeVector3d normal;
  YqGePoint3d origin;
  YqGePoint3d blockPoint;
  YqGePoint3d expected;
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

class BlockTransform : public ::testing::TestWithParam<TransformCase> {};

// The reference has a null block id, so the origin is handed to blockTransform directly instead of
// being read from a block; each setter must succeed before the mapping is checked.
TEST_P(BlockTransform, MapsBlockPointsToWorld) {
  const TransformCase& c = GetParam();
  YqDbBlockReference ref(c.position, YqDbObjectId());
  ASSERT_EQ(ref.setScaleFactors(c.scale), Yqx::eOk);
  ASSERT_EQ(ref.setRotation(deg(c.rotationDeg)), Yqx::eOk);
  ASSERT_EQ(ref.setNormal(c.normal), Yqx::eOk);
  EXPECT_TRUE(pointNear(ref.blockTransform(c.origin) * c.blockPoint, c.expected)) << c.name;
  // The block's origin always lands on the position.
  EXPECT_TRUE(pointNear(ref.blockTransform(c.origin) * c.origin, c.position)) << c.name;
}

// Traces: with origin (1,1,0), (2,1,0) becomes (1,0,0) and lands at (11,20,0) beside position
// (10,20,0); scale (2,3,4) sends (1,1,1) to (2,3,4); the -Z normal sends (1,2,3) to (-1,2,-3),
// plus (5,0,0) gives (4,2,-3); sx of -1 sends (3,1,0) to (-3,1,0).
INSTANTIATE_TEST_SUITE_P(
    Table, BlockTransform,
    ::testing::Values(
        TransformCase{
            "identity", {0, 0, 0}, {}, 0, YqGeVector3d::kZAxis, {0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
        TransformCase{"origin and position",
                      {10, 20, 0},
                      {},
                      0,
                      YqGeVector3d::kZAxis,
                      {1, 1, 0},
                      {2, 1, 0},
                      {11, 20, 0}},
        // (2,1)-(1,1) = (1,0); scaled (2,0); turned 90 degrees: (0,2).
        TransformCase{"scale then rotate",
                      {10, 20, 0},
                      {2, 3, 1},
                      90,
                      YqGeVector3d::kZAxis,
                      {1, 1, 0},
                      {2, 1, 0},
                      {10, 22, 0}},
        TransformCase{"scale y",
                      {0, 0, 0},
                      {2, 3, 4},
                      0,
                      YqGeVector3d::kZAxis,
                      {0, 0, 0},
                      {1, 1, 1},
                      {2, 3, 4}},
        // OCS of -Z: x -> -X, y -> Y, z -> -Z.
        TransformCase{
            "flipped normal", {5, 0, 0}, {}, 0, {0, 0, -1}, {0, 0, 0}, {1, 2, 3}, {4, 2, -3}},
        TransformCase{"mirrored by a negative scale",
                      {0, 0, 0},
                      {-1, 1, 1},
                      0,
                      YqGeVector3d::kZAxis,
                      {0, 0, 0},
                      {3, 1, 0},
                      {-3, 1, 0}}));

// With no argument, blockTransform reads the origin (1,1,0) of block B from the database: (3,1,0)
// less the origin is (2,0,0), and adding the position (10,10,0) gives (12,10,0).
TEST(BlockTransformFromDatabase, ReadsTheOriginOfTheBlock) {
  YqDbDatabase db;
  const YqDbObjectId block = addBlock(db, u"B", {1, 1, 0}, {new YqDbLine({1, 1, 0}, {3, 1, 0})});
  YqDbBlockReference ref({10, 10, 0}, block);
  EXPECT_TRUE(ref.blockTransform().isEqualTo(ref.blockTransform({1, 1, 0})));
  EXPECT_TRUE(pointNear(ref.blockTransform() * YqGePoint3d(3, 1, 0), {12, 10, 0}));
}

// The box is built from the block's entities after the transform, so it is the tight union of the
// turned, doubled circle and line, not a transformed copy of the block's own box.
TEST(BlockReferenceExtents, FollowTheBlocksEntitiesExactly) {
  YqDbDatabase db;
  const YqDbObjectId block = addBlock(
      db, u"C", {0, 0, 0},
      {new YqDbCircle({0, 0, 0}, YqGeVector3d::kZAxis, 1.0), new YqDbLine({0, 0, 0}, {3, 0, 0})});
  YqDbBlockReference ref({10, 0, 0}, block);
  ref.setRotation(kPi / 2);
  ref.setScaleFactors(YqGeScale3d(2.0));
  // Circle radius 2 about (10,0); line from (10,0) to (10,6).
  EXPECT_TRUE(extentsNear(extentsOf(ref), {8, -2, 0}, {12, 6, 0}));
}

// Scale (3,1,1) stretches the unit circle into an ellipse with half-axes 3 and 1; the circle's box
// (-1,-1)-(1,1) stretched by 3 along X gives (-3,-1)-(3,1), which is also that ellipse's exact
// box.
TEST(BlockReferenceExtents, NonUniformScaleFallsBackToTransformedBoxes) {
  YqDbDatabase db;
  const YqDbObjectId block =
      addBlock(db, u"D", {0, 0, 0}, {new YqDbCircle({0, 0, 0}, YqGeVector3d::kZAxis, 1.0)});
  YqDbBlockReference ref({0, 0, 0}, block);
  ref.setScaleFactors({3, 1, 1});
  EXPECT_TRUE(extentsNear(extentsOf(ref), {-3, -1, 0}, {3, 1, 0}));
}

// The line (0,0)-(1,0) of INNER, turned 90 degrees and moved to (5,0,0) by the nested reference,
// becomes (5,0)-(5,1); the outer reference adds nothing, so only the definition at (100,100) could
// widen the box.
TEST(BlockReferenceExtents, NestedReferencesAndAttributeDefinitions) {
  YqDbDatabase db;
  auto* def = new YqDbAttributeDefinition({100, 100, 0}, u"X", u"TAG", u"Tag?");
  const YqDbObjectId inner =
      addBlock(db, u"INNER", {0, 0, 0}, {new YqDbLine({0, 0, 0}, {1, 0, 0}), def});
  auto* nested = new YqDbBlockReference({5, 0, 0}, inner);
  nested->setRotation(kPi / 2);
  const YqDbObjectId outer = addBlock(db, u"OUTER", {0, 0, 0}, {nested});
  YqDbBlockReference ref({0, 0, 0}, outer);
  // The attribute definition far away is not part of the reference's box.
  EXPECT_TRUE(extentsNear(extentsOf(ref), {5, 0, 0}, {5, 1, 0}));
}

// Appending needs the reference to be in a database and opened for write; each appended attribute
// gets the reference as its owner, and an erased attribute stays in attributeIds but is skipped by
// the iterator.
TEST(BlockReferenceAttributes, AppendedThroughTheDatabaseAndIterated) {
  YqDbDatabase db;
  const YqDbObjectId block = addBlock(db, u"A", {0, 0, 0}, {new YqDbLine({0, 0, 0}, {1, 0, 0})});
  auto* ref = new YqDbBlockReference({0, 0, 0}, block);
  YqDbAttribute detached({0, 0, 0}, u"v", u"T");
  EXPECT_EQ(ref->appendAttribute(&detached), Yqx::eNotInDatabase);
  const YqDbObjectId refId = addToModelSpace(db, ref);

  YqDbBlockReference* open = nullptr;
  ASSERT_EQ(yqdbOpenObject(open, refId, YqDb::kForWrite), Yqx::eOk);
  EXPECT_EQ(open->appendAttribute(nullptr), Yqx::eNullObjectPointer);
  YqDbObjectId ids[3];
  for (int i = 0; i < 3; ++i) {
    // The attributes sit at y = 5, 10 and 15 with the strings A, B and C, in the order appended.
    auto* attr = new YqDbAttribute({0, 5.0 * (i + 1), 0}, u"value",
                                   i == 0   ? u"A"
                                   : i == 1 ? u"B"
                                            : u"C");
    ASSERT_EQ(open->appendAttribute(ids[i], attr), Yqx::eOk);
    EXPECT_EQ(attr->ownerId(), refId);
    attr->close();
  }
  open->close();

  {
    // The scope closes the erased attribute before the reference is opened again for read.
    YqDbObjectPointer<YqDbAttribute> b(ids[1], YqDb::kForWrite);
    ASSERT_EQ(b.openStatus(), Yqx::eOk);
    b->erase();
  }
  YqDbObjectPointer<YqDbBlockReference> r(refId, YqDb::kForRead);
  // The erased id still counts here; only the iterator below leaves it out, forwards from start()
  // and backwards from start(false).
  ASSERT_EQ(r->attributeIds().size(), 3u);
  std::vector<YqDbObjectId> seen;
  std::unique_ptr<YqDbObjectIterator> it = r->attributeIterator();
  for (it->start(); !it->done(); it->step()) seen.push_back(it->objectId());
  EXPECT_EQ(seen, (std::vector<YqDbObjectId>{ids[0], ids[2]}));
  std::vector<YqDbObjectId> backwards;
  for (it->start(false); !it->done(); it->step(false)) backwards.push_back(it->objectId());
  EXPECT_EQ(backwards, (std::vector<YqDbObjectId>{ids[2], ids[0]}));
  // Attributes count in the extents (the third at y = 15, text one unit high).
  const YqDbExtents ext = extentsOf(*r.get());
  EXPECT_GE(ext.maxPoint().y, 15.0);
}

// transformBy on the reference reaches its attribute through the database: (2,3,0) moved by
// (10,0,0) ends at (12,3,0), read after the write pointer has closed at the end of the scope.
TEST(BlockReferenceAttributes, TransformByMovesTheAttributesToo) {
  YqDbDatabase db;
  const YqDbObjectId block = addBlock(db, u"M", {0, 0, 0}, {new YqDbLine({0, 0, 0}, {1, 0, 0})});
  const YqDbObjectId refId = addToModelSpace(db, new YqDbBlockReference({0, 0, 0}, block));
  YqDbObjectId attrId;
  {
    YqDbObjectPointer<YqDbBlockReference> ref(refId, YqDb::kForWrite);
    auto* attr = new YqDbAttribute({2, 3, 0}, u"v", u"T");
    ASSERT_EQ(ref->appendAttribute(attrId, attr), Yqx::eOk);
    attr->close();
    ASSERT_EQ(ref->transformBy(YqGeMatrix3d::translation({10, 0, 0})), Yqx::eOk);
  }
  YqDbObjectPointer<YqDbAttribute> attr(attrId, YqDb::kForRead);
  EXPECT_TRUE(pointNear(attr->position(), {12, 3, 0}));
}

// Mirroring flips handedness, which the reference keeps by making sx negative; its new
// blockTransform must equal m times the old one to 1e-9, and a later non-uniform scaling is
// refused.
TEST(BlockReferenceTransform, MirroringNegatesTheXScale) {
  YqDbBlockReference ref({1, 2, 0}, YqDbObjectId());
  ref.setRotation(deg(30));
  ref.setScaleFactors({2, 3, 4});
  const YqGePoint3d origin(0.5, 0.5, 0);
  const YqGeMatrix3d before = ref.blockTransform(origin);
  const YqGeMatrix3d m = YqGeMatrix3d::mirroring({7, 0, 0}, {1, 1, 0});
  ASSERT_EQ(ref.transformBy(m), Yqx::eOk);
  EXPECT_LT(ref.scaleFactors().sx, 0.0);
  EXPECT_TRUE(ref.blockTransform(origin).isEqualTo(m * before, YqGeTol(1e-9, 1e-9)));
  EXPECT_EQ(ref.transformBy(YqGeMatrix3d::scaling(1, 2, 1)), Yqx::eCannotScaleNonUniformly);
}

// Three columns 10 apart and two rows 5 apart of a unit circle: centres at x = 0, 10, 20 and y =
// 0, 5 give (-1,-1)-(21,6); turned, x runs to -6 and y to 21; scaled by 2, radius 2 with unchanged
// spacing gives (-2,-2)-(22,7).
TEST(MInsertBlock, ExtentsCoverEveryCell) {
  YqDbDatabase db;
  const YqDbObjectId block =
      addBlock(db, u"CELL", {0, 0, 0}, {new YqDbCircle({0, 0, 0}, YqGeVector3d::kZAxis, 1.0)});
  YqDbMInsertBlock array({0, 0, 0}, block, 3, 2, 10.0, 5.0);
  EXPECT_TRUE(extentsNear(extentsOf(array), {-1, -1, 0}, {21, 6, 0}));
  // Rotated 90 degrees: columns run along +Y, rows along -X.
  array.setRotation(kPi / 2);
  EXPECT_TRUE(extentsNear(extentsOf(array), {-6, -1, 0}, {1, 21, 0}));
  // Spacing is not scaled by the factors.
  array.setRotation(0);
  array.setScaleFactors(YqGeScale3d(2.0));
  EXPECT_TRUE(extentsNear(extentsOf(array), {-2, -2, 0}, {22, 7, 0}));
}

// Matching m times the old cell transform for cell (1,1) means the cell's offset is mirrored and
// doubled along with the block, not kept at 10 and 5.
TEST(MInsertBlock, TransformScalesTheSpacing) {
  YqDbMInsertBlock array({0, 0, 0}, YqDbObjectId(), 2, 2, 10.0, 5.0);
  const YqGePoint3d origin;
  const YqGeMatrix3d m =
      YqGeMatrix3d::mirroring({0, 0, 0}, YqGeVector3d::kXAxis) * YqGeMatrix3d::scaling(2.0);
  const YqGeMatrix3d cellBefore = array.cellTransform(1, 1, origin);
  ASSERT_EQ(array.transformBy(m), Yqx::eOk);
  EXPECT_TRUE(array.cellTransform(1, 1, origin).isEqualTo(m * cellBefore, YqGeTol(1e-9, 1e-9)));
}

}  // namespace
