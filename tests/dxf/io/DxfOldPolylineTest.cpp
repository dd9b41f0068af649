// Old-style polylines (POLYLINE, VERTEX .. SEQEND) read into their classes:
// the vertices and their values, an edit of their values written into the
// VERTEX records, vertices added reported and kept as read, and a new
// polyline written whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "DxfIoTestUtil.h"
#include "DxfWriter.h"
#include "YqDb2dPolyline.h"
#include "YqDb3dPolyline.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbUnmappedEntity.h"

namespace yqdxf::iotest {
namespace {

YqDbObjectId byHandle(const YqDbDatabase& db, uint64_t handle) { return db.objectIdFromHandle(YqDbHandle(handle)); }

int countOf(const std::string& bytes, const std::string& type) {
  int n = 0;
  const auto tags = tagsOf(bytes);
  for (size_t i = 0; i < tags.size(); ++i) n += tags[i].code == 0 && tags[i].value == type;
  return n;
}

TEST(DxfOldPolyline, ReadsTwoDimensionalOnesWithBulgesWidthsAndFlags) {
  auto db = load(readFile(fixture("kinds_r2018.dxf")));
  ASSERT_TRUE(db);
  struct Want {
    uint64_t handle;
    const char* what;
    unsigned count;
    int flags;
    YqGeVector3d normal;
    double elevation;
    YqDb2dPolyline::Vertex second;
  };
  const Want wants[] = {
      {0x37, "closed, bulged and wide", 4, YqDb2dPolyline::kClosed, YqGeVector3d::kZAxis, 0,
       {{20, 60}, 0.0, 2.0, 0.5, 0}},
      {0x3D, "mirrored OCS at elevation 2", 3, 0, YqGeVector3d(0, 0, -1), 2, {{40, 60}, 0.0, 0.0, 0.0, 0}},
      {0x42, "spline-fit with its frame", 8, YqDb2dPolyline::kSplineFit, YqGeVector3d::kZAxis, 0,
       {{55, 70}, 0.0, 0.0, 0.0, YqDb2dPolyline::kSplineFrame}},
  };
  for (const Want& w : wants) {
    YqDbObjectPointer<YqDb2dPolyline> pl(byHandle(*db, w.handle), YqDb::kForRead);
    ASSERT_TRUE(pl) << w.what;
    EXPECT_EQ(pl->numVerts(), w.count) << w.what;
    EXPECT_EQ(pl->polylineFlags(), w.flags) << w.what;
    EXPECT_TRUE(pl->normal().isEqualTo(w.normal)) << w.what;
    EXPECT_EQ(pl->elevation(), w.elevation) << w.what;
    ASSERT_GE(pl->numVerts(), 2u) << w.what;
    const YqDb2dPolyline::Vertex& v = pl->vertices()[1];
    EXPECT_EQ(v.pt.x, w.second.pt.x) << w.what;
    EXPECT_EQ(v.pt.y, w.second.pt.y) << w.what;
    EXPECT_EQ(v.bulge, w.second.bulge) << w.what;
    EXPECT_EQ(v.startWidth, w.second.startWidth) << w.what;
    EXPECT_EQ(v.endWidth, w.second.endWidth) << w.what;
    EXPECT_EQ(v.flags, w.second.flags) << w.what;
  }
  YqDbObjectPointer<YqDb2dPolyline> wide(byHandle(*db, 0x37), YqDb::kForRead);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->vertices()[0].bulge, 0.5);
  EXPECT_EQ(wide->vertices()[3].bulge, -0.4);

  YqDbObjectPointer<YqDb3dPolyline> spatial(byHandle(*db, 0x4C), YqDb::kForRead);
  ASSERT_TRUE(spatial);
  ASSERT_EQ(spatial->numVerts(), 3u);
  EXPECT_TRUE(spatial->vertices()[2].pt.isEqualTo({80, 70, 20}));
  EXPECT_EQ(spatial->vertices()[2].flags, 0);  // the 3d bit is the class's
}

TEST(DxfOldPolyline, AnR12PolylineWithoutMarkersIsRead) {
  auto db = load(readFile(fixture("r12_simple.dxf")));
  ASSERT_TRUE(db);
  int polylines = 0;
  for (YqDbObjectId id : allEntities(*db)) {
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    ASSERT_TRUE(ent);
    EXPECT_FALSE(YqDbUnmappedEntity::cast(ent.get()) &&
                 YqDbUnmappedEntity::cast(ent.get())->dxfName() == u"POLYLINE");
    if (auto* pl = YqDb2dPolyline::cast(ent.get())) {
      ++polylines;
      EXPECT_TRUE(pl->isClosed());
      EXPECT_GE(pl->numVerts(), 3u);
    }
  }
  EXPECT_EQ(polylines, 1);
}

TEST(DxfOldPolyline, AnEditedVertexIsWrittenIntoItsRecordAlone) {
  const std::string original = readFile(fixture("kinds_r2018.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  {
    YqDbObjectPointer<YqDb2dPolyline> pl(byHandle(*db, 0x37), YqDb::kForWrite);
    ASSERT_TRUE(pl);
    YqDb2dPolyline::Vertex v = pl->vertices()[2];
    v.pt.set(21.5, 80);
    v.bulge = 0.25;  // the record has no 42: added
    ASSERT_EQ(pl->setVertexAt(2, v), Yqx::eOk);
  }
  const std::string saved = save(*db);
  // The vertex's record with its x changed and a bulge added at its end.
  const TagDiff d = diffTags(tagsOf(original), tagsOf(saved));
  ASSERT_EQ(d.added.size(), d.removed.size() + 1);
  for (size_t i = 0; i < d.removed.size(); ++i) {
    EXPECT_EQ(d.added[i].code, d.removed[i].code) << i;
    if (d.removed[i].code == 10) {
      EXPECT_EQ(d.removed[i].value, "20.0");
      EXPECT_EQ(d.added[i].value, "21.5");
    } else {
      EXPECT_EQ(d.added[i].value, d.removed[i].value) << i;
    }
  }
  EXPECT_EQ(d.added.back(), (TagText{42, "0.25"}));
  auto again = load(saved);
  ASSERT_TRUE(again);
  YqDbObjectPointer<YqDb2dPolyline> pl(byHandle(*again, 0x37), YqDb::kForRead);
  ASSERT_TRUE(pl);
  EXPECT_EQ(pl->vertices()[2].pt.x, 21.5);
  EXPECT_EQ(pl->vertices()[2].bulge, 0.25);
  EXPECT_EQ(pl->vertices()[2].startWidth, 1.0);
}

TEST(DxfOldPolyline, VerticesAddedAreReportedAndTheRecordsKept) {
  const std::string original = readFile(fixture("kinds_r2018.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  {
    YqDbObjectPointer<YqDb3dPolyline> pl(byHandle(*db, 0x4C), YqDb::kForWrite);
    ASSERT_TRUE(pl);
    ASSERT_EQ(pl->appendVertex({{90, 70, 0}, 0}), Yqx::eOk);
  }
  std::string out, err;
  std::vector<std::string> warnings;
  ASSERT_EQ(writeDxfBuffer(*db, out, &err, &warnings), Yqx::eOk) << err;
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("POLYLINE 4C"), std::string::npos) << warnings[0];
  EXPECT_EQ(out, original);
  auto again = load(out);
  YqDbObjectPointer<YqDb3dPolyline> pl(byHandle(*again, 0x4C), YqDb::kForRead);
  ASSERT_TRUE(pl);
  EXPECT_EQ(pl->numVerts(), 3u);
}

TEST(DxfOldPolyline, ANewPolylineIsWrittenWholeWithItsVerticesAndSeqend) {
  const std::string original = readFile(fixture("kinds_r2018.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  std::vector<YqDbObjectId> copies;
  for (uint64_t handle : {0x37u, 0x4Cu}) {
    YqDbObjectPointer<YqDbEntity> src(byHandle(*db, handle), YqDb::kForRead);
    ASSERT_TRUE(src);
    YqDbEntity* copy = nullptr;
    ASSERT_EQ(src->getTransformedCopy(YqGeMatrix3d::translation({0, 200, 0}), copy), Yqx::eOk);
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForWrite);
    ASSERT_TRUE(ms);
    YqDbObjectId id;
    ASSERT_EQ(ms->appendYqDbEntity(id, copy), Yqx::eOk);
    copy->close();
    copies.push_back(id);
  }
  std::string out, err;
  std::vector<std::string> warnings;
  ASSERT_EQ(writeDxfBuffer(*db, out, &err, &warnings), Yqx::eOk) << err;
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(countOf(out, "VERTEX"), countOf(original, "VERTEX") + 4 + 3);
  EXPECT_EQ(countOf(out, "SEQEND"), countOf(original, "SEQEND") + 2);
  auto again = load(out);
  ASSERT_TRUE(again);
  YqDbObjectPointer<YqDb2dPolyline> wide(copies[0], YqDb::kForRead);
  YqDbObjectPointer<YqDb2dPolyline> wideAgain(byHandle(*again, copies[0].handle().value()), YqDb::kForRead);
  ASSERT_TRUE(wide && wideAgain);
  ASSERT_EQ(wideAgain->numVerts(), 4u);
  EXPECT_TRUE(wideAgain->isClosed());
  for (unsigned i = 0; i < 4; ++i) {
    EXPECT_EQ(wideAgain->vertices()[i].pt.x, wide->vertices()[i].pt.x) << i;
    EXPECT_EQ(wideAgain->vertices()[i].pt.y, wide->vertices()[i].pt.y) << i;
    EXPECT_EQ(wideAgain->vertices()[i].bulge, wide->vertices()[i].bulge) << i;
    EXPECT_EQ(wideAgain->vertices()[i].startWidth, wide->vertices()[i].startWidth) << i;
  }
  YqDbObjectPointer<YqDb3dPolyline> spatial(byHandle(*again, copies[1].handle().value()), YqDb::kForRead);
  ASSERT_TRUE(spatial);
  ASSERT_EQ(spatial->numVerts(), 3u);
  EXPECT_TRUE(spatial->vertices()[2].pt.isEqualTo({80, 270, 20}));
}

}  // namespace
}  // namespace yqdxf::iotest
