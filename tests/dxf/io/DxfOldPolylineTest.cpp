// Old-style polylines (POLYLINE, VERTEX .. SEQEND) read into their classes:
// the vertices and their values, an edit of their values written into the
// VERTEX records (ASCII and binary), vertices added and removed, and a new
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

// Looks an entity up by the handle the fixture gives it, so an entity read, written and read again
// is found under the same handle each time.
YqDbObjectId byHandle(const YqDbDatabase& db, uint64_t handle) { return db.objectIdFromHandle(YqDbHandle(handle)); }

// Counts the records of one type, such as VERTEX or SEQEND, in a DXF file's bytes.
int countOf(const std::string& bytes, const std::string& type) {
  int n = 0;
  const auto tags = tagsOf(bytes);
  // Only group-0 tags start a record, so the same word under another group code is not counted;
  // the comparison adds 1 or 0.
  for (size_t i = 0; i < tags.size(); ++i) n += tags[i].code == 0 && tags[i].value == type;
  return n;
}

TEST(DxfOldPolyline, ReadsTwoDimensionalOnesWithBulgesWidthsAndFlags) {
  auto db = load(readFile(fixture("kinds_r2018.dxf")));
  ASSERT_TRUE(db);
  // One polyline's expected state: its handle, a label shown on failure, its vertex count, flags,
  // normal, elevation and its second vertex, which is compared field by field.
  struct Want {
    uint64_t handle;
    const char* what;
    unsigned count;
    int flags;
    YqGeVector3d normal;
    double elevation;
    YqDb2dPolyline::Vertex second;
  };
  // The third row's second vertex carries kSplineFrame, so the frame vertices of a spline-fit
  // polyline must be read as vertices with that flag; they count among its 8.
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
    // Asserted before indexing [1], so a polyline read with too few vertices fails here instead of
    // reading past the end of its vertex list.
    ASSERT_GE(pl->numVerts(), 2u) << w.what;
    const YqDb2dPolyline::Vertex& v = pl->vertices()[1];
    EXPECT_EQ(v.pt.x, w.second.pt.x) << w.what;
    EXPECT_EQ(v.pt.y, w.second.pt.y) << w.what;
    EXPECT_EQ(v.bulge, w.second.bulge) << w.what;
    EXPECT_EQ(v.startWidth, w.second.startWidth) << w.what;
    EXPECT_EQ(v.endWidth, w.second.endWidth) << w.what;
    EXPECT_EQ(v.flags, w.second.flags) << w.what;
  }
  // The first and last bulges of the closed polyline; the last one is negative, so its sign must
  // survive the read.
  YqDbObjectPointer<YqDb2dPolyline> wide(byHandle(*db, 0x37), YqDb::kForRead);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->vertices()[0].bulge, 0.5);
  EXPECT_EQ(wide->vertices()[3].bulge, -0.4);

  // The 3d polyline keeps each vertex's z, 20 for the third vertex.
  YqDbObjectPointer<YqDb3dPolyline> spatial(byHandle(*db, 0x4C), YqDb::kForRead);
  ASSERT_TRUE(spatial);
  ASSERT_EQ(spatial->numVerts(), 3u);
  EXPECT_TRUE(spatial->vertices()[2].pt.isEqualTo({80, 70, 20}));
  EXPECT_EQ(spatial->vertices()[2].flags, 0);  // the 3d bit is the class's
}

// An R12 file's POLYLINE has no subclass markers, yet it must still become a YqDb2dPolyline and
// not an entity kept unmapped under its DXF name.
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
  // The fixture holds exactly one old-style polyline, and it must be found.
  EXPECT_EQ(polylines, 1);
}

TEST(DxfOldPolyline, AnEditedVertexIsWrittenIntoItsRecordAlone) {
  const std::string original = readFile(fixture("kinds_r2018.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  {
    YqDbObjectPointer<YqDb2dPolyline> pl(byHandle(*db, 0x37), YqDb::kForWrite);
    ASSERT_TRUE(pl);
    // A copy of vertex 2 is edited and set back, so only this vertex's record should differ in the
    // saved file.
    YqDb2dPolyline::Vertex v = pl->vertices()[2];
    v.pt.set(21.5, 80);
    v.bulge = 0.25;  // the record has no 42: added
    ASSERT_EQ(pl->setVertexAt(2, v), Yqx::eOk);
  }
  const std::string saved = save(*db);
  // The vertex's record with its x changed and a bulge added at its end.
  const TagDiff d = diffTags(tagsOf(original), tagsOf(saved));
  // Every tag removed comes back with the same code, and the only tag without a counterpart is the
  // added bulge.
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
  // The new 42 tag is the last added, so the bulge is appended after the record's other tags.
  EXPECT_EQ(d.added.back(), (TagText{42, "0.25"}));
  auto again = load(saved);
  ASSERT_TRUE(again);
  YqDbObjectPointer<YqDb2dPolyline> pl(byHandle(*again, 0x37), YqDb::kForRead);
  ASSERT_TRUE(pl);
  EXPECT_EQ(pl->vertices()[2].pt.x, 21.5);
  EXPECT_EQ(pl->vertices()[2].bulge, 0.25);
  // The start width was not edited; reading 1.0 back shows that the rewritten record kept it.
  EXPECT_EQ(pl->vertices()[2].startWidth, 1.0);
}

// Vertex i goes into the i-th VERTEX record: one added gets a new record
// before the SEQEND, one removed takes the last record with it.
TEST(DxfOldPolyline, VerticesAddedOrRemovedAreWritten) {
  const std::string original = readFile(fixture("kinds_r2018.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  {
    YqDbObjectPointer<YqDb3dPolyline> pl(byHandle(*db, 0x4C), YqDb::kForWrite);
    ASSERT_TRUE(pl);
    // Appended with flags 0 to the three-vertex 3d polyline, which then has four vertices.
    ASSERT_EQ(pl->appendVertex({{90, 70, 0}, 0}), Yqx::eOk);
    YqDbObjectPointer<YqDb2dPolyline> fitted(byHandle(*db, 0x42), YqDb::kForWrite);
    ASSERT_TRUE(fitted);
    // The spline-fit polyline drops from 8 vertices to 7.
    ASSERT_EQ(fitted->removeVertexAt(0), Yqx::eOk);  // the first frame vertex
  }
  std::string out, err;
  std::vector<std::string> warnings;
  ASSERT_EQ(writeDxfBuffer(*db, out, &err, &warnings), Yqx::eOk) << err;
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  // One VERTEX record added and one removed leave the total unchanged.
  EXPECT_EQ(countOf(out, "VERTEX"), countOf(original, "VERTEX"));  // one more, one less
  // No polyline was added or removed, so each still ends in exactly one SEQEND.
  EXPECT_EQ(countOf(out, "SEQEND"), countOf(original, "SEQEND"));
  auto again = load(out);
  ASSERT_TRUE(again);
  YqDbObjectPointer<YqDb3dPolyline> pl(byHandle(*again, 0x4C), YqDb::kForRead);
  ASSERT_TRUE(pl);
  ASSERT_EQ(pl->numVerts(), 4u);
  EXPECT_TRUE(pl->vertices()[2].pt.isEqualTo({80, 70, 20}));
  EXPECT_TRUE(pl->vertices()[3].pt.isEqualTo({90, 70, 0}));
  // The 2d polyline's vertices moved up a record, flags with them.
  YqDbObjectPointer<YqDb2dPolyline> fitted(byHandle(*again, 0x42), YqDb::kForRead);
  // The edited polyline in memory, not the fixture, is what the read-back one must equal.
  YqDbObjectPointer<YqDb2dPolyline> before(byHandle(*db, 0x42), YqDb::kForRead);
  ASSERT_TRUE(fitted && before);
  ASSERT_EQ(fitted->numVerts(), 7u);
  for (unsigned i = 0; i < 7; ++i) {
    EXPECT_EQ(fitted->vertices()[i].pt.x, before->vertices()[i].pt.x) << i;
    EXPECT_EQ(fitted->vertices()[i].pt.y, before->vertices()[i].pt.y) << i;
    EXPECT_EQ(fitted->vertices()[i].flags, before->vertices()[i].flags) << i;
  }
  // After removing index 0, a frame vertex sits at index 2 and a spline vertex at index 3, which
  // shows that each flag moved with its point.
  EXPECT_EQ(fitted->vertices()[2].flags, YqDb2dPolyline::kSplineFrame);
  EXPECT_EQ(fitted->vertices()[3].flags, YqDb2dPolyline::kSplineVertex);
}

TEST(DxfOldPolyline, ANewPolylineIsWrittenWholeWithItsVerticesAndSeqend) {
  const std::string original = readFile(fixture("kinds_r2018.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  std::vector<YqDbObjectId> copies;
  // Copies the 4-vertex 2d polyline and the 3-vertex 3d polyline, each moved 200 up in y.
  for (uint64_t handle : {0x37u, 0x4Cu}) {
    YqDbObjectPointer<YqDbEntity> src(byHandle(*db, handle), YqDb::kForRead);
    ASSERT_TRUE(src);
    YqDbEntity* copy = nullptr;
    ASSERT_EQ(src->getTransformedCopy(YqGeMatrix3d::translation({0, 200, 0}), copy), Yqx::eOk);
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForWrite);
    ASSERT_TRUE(ms);
    YqDbObjectId id;
    ASSERT_EQ(ms->appendYqDbEntity(id, copy), Yqx::eOk);
    // The copy is closed once it belongs to model space; the handle recorded from id is then used
    // to find it after the reload.
    copy->close();
    copies.push_back(id);
  }
  std::string out, err;
  std::vector<std::string> warnings;
  ASSERT_EQ(writeDxfBuffer(*db, out, &err, &warnings), Yqx::eOk) << err;
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  // Each copy is written with all its vertices (4 and 3 VERTEX records) and one SEQEND of its own.
  EXPECT_EQ(countOf(out, "VERTEX"), countOf(original, "VERTEX") + 4 + 3);
  EXPECT_EQ(countOf(out, "SEQEND"), countOf(original, "SEQEND") + 2);
  auto again = load(out);
  ASSERT_TRUE(again);
  YqDbObjectPointer<YqDb2dPolyline> wide(copies[0], YqDb::kForRead);
  // The handle each copy got when appended is looked up in the reloaded database.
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
  // The source's third vertex (80, 70, 20) moved 200 in y gives (80, 270, 20).
  EXPECT_TRUE(spatial->vertices()[2].pt.isEqualTo({80, 270, 20}));
}

TEST(DxfOldPolyline, ANewPolylineInAnR12FileIsWrittenTheR12Way) {
  const std::string original = readFile(fixture("r12_simple.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  YqDbObjectId source;
  // The fixture has one 2d polyline, so the loop leaves source on it.
  for (YqDbObjectId id : allEntities(*db)) {
    YqDbObjectPointer<YqDb2dPolyline> pl(id, YqDb::kForRead);
    if (pl) source = id;
  }
  ASSERT_FALSE(source.isNull());
  unsigned count = 0;
  {
    YqDbObjectPointer<YqDb2dPolyline> pl(source, YqDb::kForRead);
    count = pl->numVerts();
    YqDbEntity* copy = nullptr;
    // The copy is moved 100 in y, so it does not lie on the original.
    ASSERT_EQ(pl->getTransformedCopy(YqGeMatrix3d::translation({0, 100, 0}), copy), Yqx::eOk);
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForWrite);
    ASSERT_TRUE(ms);
    YqDbObjectId id;
    ASSERT_EQ(ms->appendYqDbEntity(id, copy), Yqx::eOk);
    copy->close();
  }
  std::string out, err;
  std::vector<std::string> warnings;
  ASSERT_EQ(writeDxfBuffer(*db, out, &err, &warnings), Yqx::eOk) << err;
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(countOf(out, "VERTEX"), countOf(original, "VERTEX") + static_cast<int>(count));
  // No subclass marker, for the copy or for anything else, may appear anywhere in the R12 output.
  EXPECT_EQ(out.find("AcDb"), std::string::npos);  // R12 has no subclass markers
  auto again = load(out);
  ASSERT_TRUE(again);
  std::vector<unsigned> counts;
  for (YqDbObjectId id : allEntities(*again)) {
    YqDbObjectPointer<YqDb2dPolyline> pl(id, YqDb::kForRead);
    if (pl) counts.push_back(pl->numVerts());
  }
  // Both the original and its copy read back with the source's vertex count.
  EXPECT_EQ(counts, (std::vector<unsigned>{count, count}));
}

// Every old-style polyline of binary files moved: each reads back from the
// saved file with its vertices moved (binary values rewritten in place).
TEST(DxfOldPolyline, MovedPolylinesOfBinaryFilesReadBackMoved) {
  // A rotation of 0.5 radians about z combined with a shift, so that both x and y of every vertex
  // change.
  const YqGeMatrix3d move = YqGeMatrix3d::translation({100, -50, 0}) * YqGeMatrix3d::rotation(0.5, YqGeVector3d::kZAxis);
  // Each binary file is loaded, edited, saved and reloaded on its own; SCOPED_TRACE names the file
  // in any failure.
  for (const char* name : {"acadsharp_sample_AC1009_binary.dxf", "acadsharp_sample_AC1032_binary.dxf"}) {
    SCOPED_TRACE(name);
    auto db = load(readFile(realDxf(name)));
    ASSERT_TRUE(db);
    std::vector<std::pair<YqDbObjectId, std::vector<YqGePoint3d>>> moved;
    for (YqDbObjectId id : allEntities(*db)) {
      YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForWrite);
      // Only 2d and 3d polylines are moved; every other entity is skipped and stays as read.
      if (!ent || !(YqDb2dPolyline::cast(ent.get()) || YqDb3dPolyline::cast(ent.get()))) continue;
      ASSERT_EQ(ent->transformBy(move), Yqx::eOk);
      std::vector<YqGePoint3d> pts;
      // The 2d polyline's points are taken through getPointAt, and the 3d polyline's straight from
      // its vertices; the same two ways are used after the reload.
      if (auto* p2 = YqDb2dPolyline::cast(ent.get()))
        for (unsigned i = 0; i < p2->numVerts(); ++i) p2->getPointAt(i, pts.emplace_back());
      else
        for (const auto& v : YqDb3dPolyline::cast(ent.get())->vertices()) pts.push_back(v.pt);
      // The expected points are taken in memory after the move, so the comparison below checks
      // only the write and the read.
      moved.emplace_back(id, pts);
    }
    // At least one polyline must be found, or the test would pass while checking nothing.
    ASSERT_FALSE(moved.empty());
    std::string out, err;
    std::vector<std::string> warnings;
    ASSERT_EQ(writeDxfBuffer(*db, out, &err, &warnings), Yqx::eOk) << err;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    auto again = load(out);
    ASSERT_TRUE(again);
    for (const auto& [id, pts] : moved) {
      // Each moved entity is found under the same handle in the reloaded drawing.
      YqDbObjectPointer<YqDbEntity> ent(byHandle(*again, id.handle().value()), YqDb::kForRead);
      ASSERT_TRUE(ent) << id.handle().toString();
      std::vector<YqGePoint3d> got;
      if (auto* p2 = YqDb2dPolyline::cast(ent.get()))
        for (unsigned i = 0; i < p2->numVerts(); ++i) p2->getPointAt(i, got.emplace_back());
      else if (auto* p3 = YqDb3dPolyline::cast(ent.get()))
        for (const auto& v : p3->vertices()) got.push_back(v.pt);
      // Same vertex count first, so the loop below indexes pts only within its size; each distance
      // must then stay under 1e-9, leaving room only for rounding.
      ASSERT_EQ(got.size(), pts.size()) << id.handle().toString();
      for (size_t i = 0; i < got.size(); ++i)
        EXPECT_LT(got[i].distanceTo(pts[i]), 1e-9) << id.handle().toString() << " vertex " << i;
    }
  }
}

}  // namespace
}  // namespace yqdxf::iotest
