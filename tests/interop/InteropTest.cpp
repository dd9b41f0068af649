// Interop: every fixture, the example and every real drawing is read by our
// reader, edited (one text replaced, a line added where the file has
// handles), saved by our writer, and read again by ezdxf, an independent DXF
// library, which must find the same entities and texts apart from the edits.
// And every entity our reader places has the world extents ezdxf gives it
// (ezdxf_extents.py says what is compared and what is skipped, and why).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DxfError.h"
#include "DxfReader.h"
#include "DxfWriter.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbLine.h"
#include "YqDbMText.h"
#include "YqDbTable.h"
#include "YqDbText.h"
#include "YqDbUnmappedEntity.h"
#include "YqGeMatrix3d.h"
#include "InteropDrawings.h"
#include "YqHostRunner.h"
#include "YqTestDrawing.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;

namespace {

struct Edit {
  std::string handle;  // empty when model space holds no text
  std::string oldText;
};

// Replaces the text of the first TEXT or MTEXT of model space.
Edit editFirstText(YqDbDatabase& db, const YqString& text) {
  YqDbObjectPointer<YqDbBlockTableRecord> ms(db.modelSpaceId(), YqDb::kForRead);
  if (!ms) return {};
  for (YqDbObjectId id : ms->entityIds()) {
    if (id.isErased()) continue;
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForWrite);
    if (!ent) continue;  // locked layer and the like: try the next one
    if (auto* t = YqDbText::cast(ent.get())) {
      Edit e{id.handle().toString(), yq::toUtf8(t->textString())};
      t->setTextString(text);
      return e;
    }
    if (auto* m = YqDbMText::cast(ent.get())) {
      Edit e{id.handle().toString(), yq::toUtf8(m->contents())};
      m->setContents(text);
      return e;
    }
  }
  return {};
}

// A folder of this process's own under the temporary folder: test runs of
// other checkouts on the machine write files of the same names.
fs::path scratchDir(const char* name) {
  return fs::path(testing::TempDir()) / (std::string(name) + "_" + std::to_string(::getpid()));
}

class Interop : public ::testing::TestWithParam<std::string> {};

TEST_P(Interop, EzdxfReadsOurSavedDrawing) {
  const std::string original = GetParam();
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(original, &err);
  ASSERT_TRUE(db) << err.describe();

  const YqString newText = u"互操作 interop 测试";
  const Edit edit = editFirstText(*db, newText);
  // Files written without handles get none for new entities either way;
  // adding is checked where handles identify what was added.
  const bool add =
      db->dxfVersion() >= "AC1015" &&
      !yqtest::append(db->modelSpaceId(), new YqDbLine(YqGePoint3d(1, 2, 0), YqGePoint3d(30, 40, 0)))
           .isNull();

  const fs::path dir = scratchDir("yq_interop");
  fs::create_directories(dir);
  const fs::path saved = dir / fs::path(original).filename();
  std::string saveErr;
  ASSERT_EQ(yqdxf::writeDxfFile(*db, saved.string(), &saveErr), Yqx::eOk) << saveErr;

  using yqtest::shellQuote;
  std::string args = shellQuote(original) + " " + shellQuote(saved.string());
  if (!edit.handle.empty())
    args += " --text " + shellQuote(edit.handle + "=" + yq::toUtf8(newText)) + " --old " + shellQuote(edit.oldText);
  if (add) args += " --added LINE";
  const yqtest::HostRun r = yqtest::runEzdxfScript("ezdxf_compare.py", args);
  if (r.status == 3) GTEST_SKIP() << "ezdxf cannot read the original: " << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
}

// One line per entity: handle, DXF type, and the world extents (texts and
// block references: their insertion point), or "none".
void writeExtentsLine(std::ofstream& out, const YqDbEntity& ent) {
  const auto* unmapped = YqDbUnmappedEntity::cast(&ent);
  out << ent.objectId().handle().toString() << ' '
      << yq::toUtf8(unmapped ? unmapped->dxfName() : ent.isA()->dxfName()) << ' ';
  YqDbExtents ext;
  bool ok = true;
  YqGePoint3d at;
  if (const auto* t = YqDbText::cast(&ent)) {
    at = t->position();
  } else if (const auto* m = YqDbMText::cast(&ent)) {
    at = m->location();
  } else if (const auto* r = YqDbBlockReference::cast(&ent); r && !YqDbTable::cast(&ent)) {
    at = r->position();
  } else {
    ok = ent.getGeomExtents(ext) == Yqx::eOk && ext.isValid();
    if (ok) at = ext.minPoint();
  }
  if (!ok) {
    out << "none\n";
    return;
  }
  const YqGePoint3d to = ext.isValid() ? ext.maxPoint() : at;
  char buf[160];
  std::snprintf(buf, sizeof buf, "%.17g %.17g %.17g %.17g %.17g %.17g\n", at.x, at.y, at.z, to.x, to.y, to.z);
  out << buf;
}

// Every entity of every block (spaces and definitions) and their attributes.
void writeExtents(YqDbDatabase& db, const fs::path& path) {
  std::ofstream out(path);
  YqDbObjectPointer<YqDbBlockTable> table(db.blockTableId(), YqDb::kForRead);
  ASSERT_TRUE(table);
  for (YqDbObjectId blockId : table->recordIds()) {
    YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForRead);
    if (!block) continue;
    for (YqDbObjectId id : block->entityIds()) {
      if (id.isErased()) continue;
      YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
      if (!ent) continue;
      writeExtentsLine(out, *ent.get());
      if (const auto* ref = YqDbBlockReference::cast(ent.get()))
        for (YqDbObjectId a : ref->attributeIds()) {
          YqDbObjectPointer<YqDbEntity> attribute(a, YqDb::kForRead);
          if (attribute && !a.isErased()) writeExtentsLine(out, *attribute.get());
        }
    }
  }
}

// Our extents of db's entities against ezdxf's of `drawing` (status 3: ezdxf
// cannot match them; the first line of output is the summary).
yqtest::HostRun compareExtents(YqDbDatabase& db, const std::string& drawing) {
  const fs::path dir = scratchDir("yq_interop_extents");
  fs::create_directories(dir);
  const fs::path ours = dir / (fs::path(drawing).filename().string() + ".txt");
  writeExtents(db, ours);
  using yqtest::shellQuote;
  return yqtest::runEzdxfScript("ezdxf_extents.py", shellQuote(drawing) + " " + shellQuote(ours.string()));
}

TEST_P(Interop, WorldExtentsAreEzdxfs) {
  const std::string original = GetParam();
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(original, &err);
  ASSERT_TRUE(db) << err.describe();
  const yqtest::HostRun r = compareExtents(*db, original);
  if (r.status == 3) GTEST_SKIP() << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
  RecordProperty("ezdxf_extents", r.out.substr(0, r.out.find('\n')));
}

// Every model-space entity of a fixture turned and moved, saved by our
// writer: our reader finds each where it was moved to in the saved file, and
// ezdxf finds it there too. The object-coordinate fixture (every kind whose
// points are OCS, mirrored) and the one of points, solids, faces, splines,
// old-style polylines and image frames.
class InteropMoved : public ::testing::TestWithParam<const char*> {};

TEST_P(InteropMoved, MovedEntitiesSaveWhereEzdxfFindsThem) {
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(yqtest::fixturePath(GetParam()).string(), &err);
  ASSERT_TRUE(db) << err.describe();
  const YqGeMatrix3d move = YqGeMatrix3d::translation(YqGeVector3d(25, -40, 2)) *
                            YqGeMatrix3d::rotation(0.7, YqGeVector3d::kZAxis, YqGePoint3d(3, 4, 0));
  std::vector<std::pair<YqDbHandle, YqDbExtents>> moved;
  int entities = 0;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForRead);
    ASSERT_TRUE(ms);
    for (YqDbObjectId id : ms->entityIds()) {
      ++entities;
      YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForWrite);
      YqDbExtents ext;
      if (ent && ent->transformBy(move) == Yqx::eOk && ent->getGeomExtents(ext) == Yqx::eOk)
        moved.emplace_back(id.handle(), ext);
    }
  }
  EXPECT_EQ(static_cast<int>(moved.size()), entities);
  const fs::path dir = scratchDir("yq_interop_moved");
  fs::create_directories(dir);
  const fs::path saved = dir / (std::string("moved_") + GetParam());
  std::string saveErr;
  std::vector<std::string> warnings;
  ASSERT_EQ(yqdxf::writeDxfFile(*db, saved.string(), &saveErr, &warnings), Yqx::eOk) << saveErr;
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  std::unique_ptr<YqDbDatabase> again = yqdxf::readDxfFile(saved.string(), &err);
  ASSERT_TRUE(again) << err.describe();
  for (const auto& [handle, ext] : moved) {
    YqDbObjectPointer<YqDbEntity> ent(again->objectIdFromHandle(handle), YqDb::kForRead);
    ASSERT_TRUE(ent) << handle.toString();
    YqDbExtents read;
    ASSERT_EQ(ent->getGeomExtents(read), Yqx::eOk) << handle.toString();
    EXPECT_LT(read.minPoint().distanceTo(ext.minPoint()) + read.maxPoint().distanceTo(ext.maxPoint()), 1e-9)
        << handle.toString() << " " << yq::toUtf8(ent->isA()->dxfName());
  }
  const yqtest::HostRun r = compareExtents(*again, saved.string());
  EXPECT_EQ(r.status, 0) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, InteropMoved, ::testing::Values("ocs_r2018.dxf", "kinds_r2018.dxf"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return fs::path(info.param).stem().string();
                         });

INSTANTIATE_TEST_SUITE_P(Drawings, Interop, ::testing::ValuesIn(yqtest::interopDrawings()), yqtest::drawingTestName);

}  // namespace
