// External references read from the fixtures of tests/fixtures/xref
// (make_xrefs.py): where their files are found, what is loaded (nested, with
// the cycle and the missing and DWG ones reported), that their entities are
// never written nor opened for write, and that the host drawing saves as it
// would without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "DxfIoTestUtil.h"
#include "DxfReader.h"
#include "DxfXrefLoader.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbLine.h"
#include "YqDbText.h"
#include "YqHostRunner.h"
#include "YqTestDrawing.h"

namespace fs = std::filesystem;
using Status = YqDbBlockTableRecord::XrefStatus;

namespace yqdxf::iotest {
namespace {

// Fixture names are relative to the xref fixture folder, so "host.dxf" becomes the path of
// xref/host.dxf under the test fixtures.
std::string xrefFixture(const std::string& name) { return fixture("xref/" + name).string(); }

// A failed read records a non-fatal failure with the reader's error text but still returns the
// null pointer, so each caller follows with ASSERT_TRUE to stop the test.
std::unique_ptr<YqDbDatabase> open(const std::string& path) {
  DxfError err;
  std::unique_ptr<YqDbDatabase> db = readDxfFile(path, &err);
  EXPECT_TRUE(db) << err.describe();
  return db;
}

// The id stays default-constructed when the block table cannot be opened or has no record of that
// name, and callers treat that id as "no block".
YqDbObjectId blockNamed(const YqDbDatabase& db, YqStringView name) {
  YqDbObjectId id;
  YqDbObjectPointer<YqDbBlockTable> table(db.blockTableId(), YqDb::kForRead);
  if (table) table->getAt(name, id);
  return id;
}

// A missing block reads as kXrefNone, so a misspelled name makes the expectation fail instead of
// dereferencing an empty pointer.
Status statusOf(const YqDbDatabase& db, YqStringView name) {
  YqDbObjectPointer<YqDbBlockTableRecord> block(blockNamed(db, name), YqDb::kForRead);
  return block ? block->xrefStatus() : YqDbBlockTableRecord::kXrefNone;
}

// Returns null when the block is missing; otherwise it returns whatever the block record holds as
// its reference's drawing.
const YqDbDatabase* xrefDatabaseOf(const YqDbDatabase& db, YqStringView name) {
  YqDbObjectPointer<YqDbBlockTableRecord> block(blockNamed(db, name), YqDb::kForRead);
  return block ? block->xrefDatabase() : nullptr;
}

// The texts of a block's entities, in order.
std::vector<std::string> textsIn(const YqDbDatabase& db, YqDbObjectId block) {
  std::vector<std::string> texts;
  // Entities that do not open as YqDbText leave the pointer empty and are skipped, so a block
  // holding a line and one text yields a single string.
  for (YqDbObjectId id : entitiesOf(db, block)) {
    YqDbObjectPointer<YqDbText> text(id, YqDb::kForRead);
    if (text) texts.push_back(yq::toUtf8(text->textString()));
  }
  return texts;
}

// A file of some bytes at rel in dir, its folders made.
std::string putFile(const fs::path& dir, const std::string& rel) {
  // Only the path's existence matters to the cases that use it; the byte "x" just makes the file
  // non-empty.
  const fs::path p = dir / rel;
  // Every missing parent folder is created, so "host/sub/rel.dxf" can be made in a fresh scratch
  // folder.
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << "x";
  return p.string();
}

TEST(DxfXref, PathsAreLookedForAsCadProgramsDo) {
  const yqtest::ScratchDir s("yq_xref_paths");
  // The host's folder is the base for relative stored paths; no host drawing is written into it.
  const std::string host = (s / "host").string();
  const std::string elsewhere = putFile(s.path(), "elsewhere/abs.dxf");
  const std::string relative = putFile(s.path(), "host/sub/rel.dxf");
  const std::string byName = putFile(s.path(), "host/byname.dxf");
  // Writing a file inside "folder.dxf" makes that name an existing directory, which the "a folder
  // is no drawing" case must not accept.
  putFile(s.path(), "host/folder.dxf/keep");
  struct Case {
    const char* what;
    std::string stored;
    std::string found;
  };
  // Traced: "..\\host\\sub\\rel.dxf" from host goes up to the scratch root and back down to
  // sub/rel.dxf. Stored paths that lead nowhere fall back to their file name in the host folder,
  // so "C:\\projects\\old\\byname.dxf" finds host/byname.dxf. "missing.dxf" has no such file and
  // yields "".
  const Case cases[] = {
      {"stored absolute path", elsewhere, elsewhere},
      {"relative to the host's folder", "sub/rel.dxf", relative},
      {"relative with backslashes", "sub\\rel.dxf", relative},
      {"relative going up and down", "..\\host\\sub\\rel.dxf", relative},
      {"absolute path moved: by name", (s / "gone" / "byname.dxf").string(), byName},
      {"Windows path: by name", "C:\\projects\\old\\byname.dxf", byName},
      {"relative path missing: by name", "nowhere/byname.dxf", byName},
      {"not found", "C:\\projects\\missing.dxf", ""},
      {"a folder is no drawing", "folder.dxf", ""},
      {"empty path", "", ""},
  };
  // Both sides are canonicalized so separators and ".." compare equal, but only when non-empty,
  // because fs::canonical throws for a path that does not exist.
  for (const Case& c : cases) {
    const std::string got = resolveXrefPath(c.stored, host);
    EXPECT_EQ(got.empty() ? "" : fs::canonical(got).string(),
              c.found.empty() ? "" : fs::canonical(c.found).string())
        << c.what << ": " << c.stored;
  }
}

TEST(DxfXref, NestedReferencesLoadAndTheMissingAndDwgOnesAreReported) {
  std::unique_ptr<YqDbDatabase> host = open(xrefFixture("host.dxf"));
  ASSERT_TRUE(host);
  // Reading the host does not follow its references: PLAN starts unloaded.
  EXPECT_EQ(statusOf(*host, u"PLAN"), YqDbBlockTableRecord::kXrefUnloaded);

  // The expected order below is depth first: PLAN's nested references are listed right after PLAN,
  // and their names are "PLAN > CHILD".
  const std::vector<XrefLoadNote> notes = loadExternalReferences(*host);
  struct Expected {
    const char* name;
    const char* stored;
    const char* file;  // file name found, "" for none
    Status status;
    bool dwg;
  };
  // DETAIL is stored under a Windows path and found by name; OVERLAY points at the same detail.dxf
  // but stays unloaded inside the host; the .dwg one is flagged dwg with no file and
  // kXrefNotLoadable.
  const Expected expected[] = {
      {"PLAN", "plan.dxf", "plan.dxf", YqDbBlockTableRecord::kXrefResolved, false},
      {"PLAN > DETAIL", "C:\\projects\\old\\detail.dxf", "detail.dxf", YqDbBlockTableRecord::kXrefResolved, false},
      {"PLAN > OVERLAY", "detail.dxf", "detail.dxf", YqDbBlockTableRecord::kXrefUnloaded, false},
      {"GONE", "missing/gone.dxf", "", YqDbBlockTableRecord::kXrefFileNotFound, false},
      {"SURVEY", "survey.dwg", "", YqDbBlockTableRecord::kXrefNotLoadable, true},
  };
  ASSERT_EQ(notes.size(), std::size(expected));
  for (size_t i = 0; i < notes.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(notes[i].name, expected[i].name);
    EXPECT_EQ(notes[i].storedPath, expected[i].stored);
    // Only the file name is compared, because the full path depends on where the fixtures sit.
    EXPECT_EQ(fs::path(notes[i].file).filename().string(), expected[i].file);
    EXPECT_EQ(notes[i].status, expected[i].status);
    EXPECT_EQ(notes[i].dwg, expected[i].dwg);
    EXPECT_EQ(notes[i].reason, "");
  }
  // Loading writes each status back into the host's block records as well as into the notes.
  EXPECT_EQ(statusOf(*host, u"PLAN"), YqDbBlockTableRecord::kXrefResolved);
  EXPECT_EQ(statusOf(*host, u"GONE"), YqDbBlockTableRecord::kXrefFileNotFound);
  EXPECT_EQ(statusOf(*host, u"SURVEY"), YqDbBlockTableRecord::kXrefNotLoadable);

  // The reference's block lists its drawing's model space, which is another,
  // read-only drawing; the nested one the same, one level down.
  const YqDbDatabase* plan = xrefDatabaseOf(*host, u"PLAN");
  ASSERT_NE(plan, nullptr);
  EXPECT_TRUE(plan->isReadOnly());
  EXPECT_FALSE(host->isReadOnly());
  EXPECT_EQ(textsIn(*host, blockNamed(*host, u"PLAN")), std::vector<std::string>{"plan text 客厅"});
  // Every entity the host's PLAN block lists belongs to the plan database, so the block shows the
  // referenced drawing's own entities rather than copies in the host.
  for (YqDbObjectId id : entitiesOf(*host, blockNamed(*host, u"PLAN"))) EXPECT_EQ(id.database(), plan);
  EXPECT_EQ(statusOf(*plan, u"DETAIL"), YqDbBlockTableRecord::kXrefResolved);
  EXPECT_EQ(textsIn(*plan, blockNamed(*plan, u"DETAIL")), std::vector<std::string>{"detail text"});
  // An overlay shows only in the drawing it is overlaid on.
  EXPECT_EQ(statusOf(*plan, u"OVERLAY"), YqDbBlockTableRecord::kXrefUnloaded);
  // An unloaded overlay lists no entities at all.
  EXPECT_TRUE(entitiesOf(*plan, blockNamed(*plan, u"OVERLAY")).empty());
  // Read on its own, plan.dxf does load its overlay, which shows that the overlay is skipped only
  // when plan is itself referenced.
  std::unique_ptr<YqDbDatabase> planAlone = open(xrefFixture("plan.dxf"));
  ASSERT_TRUE(planAlone);
  // The notes are not needed here; only the statuses and contents that result are checked.
  loadExternalReferences(*planAlone);
  EXPECT_EQ(statusOf(*planAlone, u"OVERLAY"), YqDbBlockTableRecord::kXrefResolved);
  EXPECT_EQ(textsIn(*planAlone, blockNamed(*planAlone, u"OVERLAY")), std::vector<std::string>{"detail text"});
  // A file met twice is read once.
  EXPECT_EQ(xrefDatabaseOf(*planAlone, u"OVERLAY"), xrefDatabaseOf(*planAlone, u"DETAIL"));
}

// The extents of the host's INSERT of a block, or nothing when it has none.
std::optional<YqDbExtents> insertExtents(const YqDbDatabase& db, YqStringView block) {
  // The first INSERT in model space that refers to the block and has extents gives the result.
  // Entities of other kinds or blocks are skipped, and so is an insert whose getGeomExtents fails,
  // which is how an empty, unloaded reference yields nullopt.
  for (YqDbObjectId id : entitiesOf(db, db.modelSpaceId())) {
    YqDbObjectPointer<YqDbBlockReference> ref(id, YqDb::kForRead);
    if (!ref || ref->blockTableRecord() != blockNamed(db, block)) continue;
    YqDbExtents box;
    if (ref->getGeomExtents(box) == Yqx::eOk) return box;
  }
  return std::nullopt;
}

TEST(DxfXref, AReferenceHasTheExtentsOfItsDrawingAndLeavesTheHostUntouched) {
  std::unique_ptr<YqDbDatabase> host = open(xrefFixture("host.dxf"));
  ASSERT_TRUE(host);
  // While unloaded, PLAN's block is empty, so its insert has no extents.
  EXPECT_FALSE(insertExtents(*host, u"PLAN")) << "an unloaded reference is empty";
  // The count is taken before loading so it can be shown afterwards that loading adds no undo
  // step.
  const int steps = host->undoStepCount();
  loadExternalReferences(*host);
  // PLAN lies at (1000, 0): its texts from x 1000 on, DETAIL's at (2000, 0).
  const std::optional<YqDbExtents> box = insertExtents(*host, u"PLAN");
  ASSERT_TRUE(box);
  // Traced: the insert lies at x 1000 and the texts start there; DETAIL's contents sit beyond x
  // 2000, which pushes the maximum past it.
  EXPECT_NEAR(box->minPoint().x, 1000, 1e-6);
  EXPECT_GT(box->maxPoint().x, 2000);
  EXPECT_EQ(host->undoStepCount(), steps);
  // Even the block records whose xref status changed must report no modification since load, so
  // setting those statuses is not treated as an edit.
  for (YqDbObjectId id : host->objectIds()) {
    YqDbObjectPointer<YqDbObject> obj(id, YqDb::kForRead);
    ASSERT_TRUE(obj);
    EXPECT_FALSE(obj->isModifiedSinceLoad()) << id.handle().toString();
  }
}

TEST(DxfXref, ACycleLoadsEachDrawingOnceAndIsReported) {
  std::unique_ptr<YqDbDatabase> a = open(xrefFixture("cycle_a.dxf"));
  ASSERT_TRUE(a);
  const std::vector<XrefLoadNote> notes = loadExternalReferences(*a);
  // B loads, and B's reference back to A is marked kXrefCycle instead of reading cycle_a.dxf a
  // second time.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].name, "B");
  EXPECT_EQ(notes[0].status, YqDbBlockTableRecord::kXrefResolved);
  EXPECT_EQ(notes[1].name, "B > A");
  EXPECT_EQ(notes[1].status, YqDbBlockTableRecord::kXrefCycle);
  // The cycle note's reason is the canonical path of the file that closes the loop, here the
  // starting drawing itself.
  EXPECT_EQ(notes[1].reason, fs::canonical(xrefFixture("cycle_a.dxf")).string());
  const YqDbDatabase* b = xrefDatabaseOf(*a, u"B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(textsIn(*a, blockNamed(*a, u"B")), std::vector<std::string>{"cycle b"});
  EXPECT_EQ(statusOf(*b, u"A"), YqDbBlockTableRecord::kXrefCycle);
  // The block of the reference that closes the cycle stays empty, which keeps the loading finite.
  EXPECT_TRUE(entitiesOf(*b, blockNamed(*b, u"A")).empty());
}

// The same edits on the host drawing opened with and without its references.
void editHost(YqDbDatabase& db) {
  // Model space holds the host's own texts and inserts, not PLAN's texts, so only host texts are
  // rewritten. The same calls on both databases must give saves with the same tags.
  for (YqDbObjectId id : entitiesOf(db, db.modelSpaceId())) {
    YqDbObjectPointer<YqDbText> text(id, YqDb::kForWrite);
    if (text) text->setTextString(u"host text, edited");
  }
  yqtest::append(db.modelSpaceId(), new YqDbLine(YqGePoint3d(0, 0, 0), YqGePoint3d(50, 50, 0)));
}

TEST(DxfXref, TheHostSavesAsItWouldWithoutItsReferences) {
  const std::string path = xrefFixture("host.dxf");
  // The same file is opened twice, and only the first copy gets its references loaded.
  std::unique_ptr<YqDbDatabase> with = open(path);
  std::unique_ptr<YqDbDatabase> without = open(path);
  ASSERT_TRUE(with && without);
  loadExternalReferences(*with);
  // Unedited and with its references loaded, the host must save byte for byte as it was read.
  EXPECT_EQ(save(*with), readFile(path)) << "an unedited drawing comes out as it was read";

  editHost(*with);
  editHost(*without);
  const std::string saved = save(*with);
  // The two saves are compared as tag lists, and neither may hold a tag the other lacks.
  const TagDiff diff = diffTags(tagsOf(save(*without)), tagsOf(saved));
  EXPECT_TRUE(diff.removed.empty() && diff.added.empty())
      << diff.removed.size() << " tags only without, " << diff.added.size() << " only with the references";
  EXPECT_EQ(saved.find("plan room"), std::string::npos);
  // The per-type entity counts must match, so no referenced entity joins the host's output.
  EXPECT_EQ(scanFile(saved).entityCounts, scanFile(save(*without)).entityCounts);
}

// The host fixture with its references loaded, and the entities of PLAN.
struct LoadedHost {
  // This default member initializer runs before the constructor body, which is why the body can
  // test db.
  std::unique_ptr<YqDbDatabase> db = open(xrefFixture("host.dxf"));
  std::vector<YqDbObjectId> plan;
  LoadedHost() {
    // On a failed read, plan stays empty and each test's ASSERT_FALSE(plan.empty()) stops it.
    if (!db) return;
    loadExternalReferences(*db);
    plan = entitiesOf(*db, blockNamed(*db, u"PLAN"));
  }
};

TEST(DxfXref, EntitiesOfAReferenceNeverOpenForWrite) {
  const LoadedHost loaded;
  ASSERT_FALSE(loaded.plan.empty());
  YqDbDatabase* host = loaded.db.get();
  const std::vector<YqDbObjectId>& ids = loaded.plan;
  const int steps = host->undoStepCount();
  for (YqDbObjectId id : ids) {
    YqDbEntity* ent = nullptr;
    // Opening for write is refused with eReadOnlyDatabase and leaves the out pointer null.
    EXPECT_EQ(yqdbOpenObject(ent, id, YqDb::kForWrite), Yqx::eReadOnlyDatabase);
    EXPECT_EQ(ent, nullptr);
    // A reader cannot upgrade either, and stays a reader.
    ASSERT_EQ(yqdbOpenObject(ent, id, YqDb::kForRead), Yqx::eOk);
    EXPECT_EQ(ent->upgradeOpen(), Yqx::eReadOnlyDatabase);
    EXPECT_TRUE(ent->isReadEnabled());
    EXPECT_FALSE(ent->isWriteEnabled());
    // Each entity is closed before the next iteration reuses ent.
    EXPECT_EQ(ent->close(), Yqx::eOk);
  }
  // Nor does anything join the referenced drawing.
  YqDbDatabase* plan = ids.front().database();
  auto* line = new YqDbLine(YqGePoint3d(0, 0, 0), YqGePoint3d(1, 1, 0));
  YqDbObjectId added;
  // The add is refused, so the line still belongs to the test and is deleted here.
  EXPECT_EQ(plan->addYqDbObject(added, line, plan->modelSpaceId()), Yqx::eReadOnlyDatabase);
  delete line;
  YqDbObjectId forward;
  // Asking for an id with the flag set is refused in the same way.
  EXPECT_EQ(plan->getYqDbObjectId(forward, true, YqDbHandle(0xFFFFF)), Yqx::eReadOnlyDatabase);

  EXPECT_EQ(host->undoStepCount(), steps);
  // After all these refused attempts, the host still saves exactly as read.
  EXPECT_EQ(save(*host), readFile(xrefFixture("host.dxf")));
}

TEST(DxfXref, AnotherThreadReadsAReferenceUnderTheHostsLockAlone) {
  const LoadedHost loaded;
  ASSERT_FALSE(loaded.plan.empty());
  const std::vector<YqDbObjectId>& ids = loaded.plan;
  std::vector<Yqx::ErrorStatus> reads, writes;
  std::thread reader([&] {
    // The lock is taken on the host database alone, and the test expects that to be enough to open
    // the referenced drawing's entities from this thread.
    YqDbReadLock lock(loaded.db.get());
    for (YqDbObjectId id : ids) {
      YqDbEntity* ent = nullptr;
      reads.push_back(yqdbOpenObject(ent, id, YqDb::kForRead));
      if (ent) ent->close();
      writes.push_back(yqdbOpenObject(ent, id, YqDb::kForWrite));
    }
  });
  // The vectors are read only after join, so they are complete and not shared while the thread
  // runs.
  reader.join();
  for (Yqx::ErrorStatus es : reads) EXPECT_EQ(es, Yqx::eOk);
  for (Yqx::ErrorStatus es : writes) EXPECT_EQ(es, Yqx::eReadOnlyDatabase);
}

}  // namespace
}  // namespace yqdxf::iotest
