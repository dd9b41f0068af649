// Solids, traces and 3d faces of files that give three corners only: the
// fourth is the third, as the DXF reference has it, for extents and drawing.
#include <gtest/gtest.h>

#include <string>

#include "DxfIoTestUtil.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbFace.h"
#include "YqDbSolid.h"

namespace yqdxf::iotest {
namespace {

TEST(DxfCornerKinds, AMissingFourthCornerIsTheThird) {
  struct Case {
    const char* type;
    const char* marker;
  };
  const Case cases[] = {{"SOLID", "AcDbTrace"}, {"TRACE", "AcDbTrace"}, {"3DFACE", "AcDbFace"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string dxf = std::string("0\nSECTION\n2\nENTITIES\n0\n") + c.type + "\n5\n2A\n100\nAcDbEntity\n8\n0\n100\n" +
                            c.marker + "\n10\n10\n20\n10\n30\n0\n11\n20\n21\n10\n31\n0\n12\n15\n22\n18\n32\n0\n0\nENDSEC\n0\nEOF\n";
    auto db = load(dxf);
    ASSERT_TRUE(db);
    YqDbObjectPointer<YqDbEntity> ent(db->objectIdFromHandle(YqDbHandle(0x2A)), YqDb::kForRead);
    ASSERT_TRUE(ent);
    YqGePoint3d fourth;
    if (auto* solid = YqDbSolid::cast(ent.get())) {
      ASSERT_EQ(solid->getPointAt(3, fourth), Yqx::eOk);
    } else {
      ASSERT_TRUE(YqDbFace::cast(ent.get()));
      ASSERT_EQ(YqDbFace::cast(ent.get())->getVertexAt(3, fourth), Yqx::eOk);
    }
    EXPECT_TRUE(fourth.isEqualTo({15, 18, 0}));
    YqDbExtents ext;
    ASSERT_EQ(ent->getGeomExtents(ext), Yqx::eOk);
    EXPECT_TRUE(ext.minPoint().isEqualTo({10, 10, 0}));
    EXPECT_TRUE(ext.maxPoint().isEqualTo({20, 18, 0}));
  }
}

// Touched (written through its table) it keeps three corners; moved, the
// fourth it lacks is still the third.
TEST(DxfCornerKinds, AThreeCornerSolidWrittenAgainStaysSo) {
  const std::string dxf =
      "0\nSECTION\n2\nENTITIES\n0\nSOLID\n5\n2A\n100\nAcDbEntity\n8\n0\n100\nAcDbTrace\n"
      "10\n10\n20\n10\n30\n0\n11\n20\n21\n10\n31\n0\n12\n15\n22\n18\n32\n0\n0\nENDSEC\n0\nEOF\n";
  auto db = load(dxf);
  ASSERT_TRUE(db);
  const YqDbObjectId id = db->objectIdFromHandle(YqDbHandle(0x2A));
  { YqDbObjectPointer<YqDbSolid> solid(id, YqDb::kForWrite); }
  EXPECT_EQ(save(*db), dxf);
  {
    YqDbObjectPointer<YqDbSolid> solid(id, YqDb::kForWrite);
    ASSERT_TRUE(solid);
    ASSERT_EQ(solid->transformBy(YqGeMatrix3d::translation({1, 2, 0})), Yqx::eOk);
  }
  auto again = load(save(*db));
  ASSERT_TRUE(again);
  YqDbObjectPointer<YqDbSolid> solid(again->objectIdFromHandle(YqDbHandle(0x2A)), YqDb::kForRead);
  ASSERT_TRUE(solid);
  YqGePoint3d fourth;
  ASSERT_EQ(solid->getPointAt(3, fourth), Yqx::eOk);
  EXPECT_TRUE(fourth.isEqualTo({16, 20, 0}));
}

}  // namespace
}  // namespace yqdxf::iotest
