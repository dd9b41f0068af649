// The atomic save under the Nth failing file operation, for every N until
// none fails: the drawing and its older backup survive every failure, no
// temporary file is left, and a save that succeeds leaves the new drawing
// and the previous one as NAME.bak.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "DxfFailingFileEnv.h"
#include "DxfFileEnv.h"
#include "DxfIoTestUtil.h"
#include "DxfSave.h"
#include "DxfWriter.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqDbLine.h"

namespace yqdxf::iotest {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Per process: two checkouts may run the same case at once.
fs::path freshDir(const std::string& name) {
  const fs::path dir = fs::path(::testing::TempDir()) / (name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

struct SaveCase {
  const char* name;
  bool targetExists;
  bool backupExists;
};

class DxfSaveFaults : public ::testing::TestWithParam<SaveCase> {};

TEST_P(DxfSaveFaults, NothingIsLostWhicheverOperationFails) {
  const SaveCase& c = GetParam();
  const std::string newBytes = readFile(fixture("crlf_r2018.dxf"));
  auto db = load(newBytes);
  ASSERT_TRUE(db);
  int failures = 0;
  for (int n = 1;; ++n) {
    const fs::path dir = freshDir(std::string("yqdxf_save_") + c.name);
    const fs::path target = dir / "drawing.dxf";
    const fs::path bak = dir / "drawing.dxf.bak";
    if (c.targetExists) writeFile(target, "OLD DRAWING");
    if (c.backupExists) writeFile(bak, "OLDER DRAWING");
    const auto before = namesIn(dir);

    FailingEnv env(n);
    std::string err;
    const Yqx::ErrorStatus es = writeDxfFile(*db, target.string(), &err, env);
    if (es != Yqx::eOk) {
      ++failures;
      EXPECT_TRUE(env.fired());
      EXPECT_EQ(es, Yqx::eFileAccessErr);
      EXPECT_FALSE(err.empty());
      // As before the save: same files, same contents.
      EXPECT_EQ(namesIn(dir), before) << "failing call " << n << ": " << err;
      if (c.targetExists) {
        EXPECT_EQ(readFile(target), "OLD DRAWING") << n;
      }
      if (c.backupExists) {
        EXPECT_EQ(readFile(bak), "OLDER DRAWING") << n;
      }
      continue;
    }
    // Saved (a failing folder sync is not reported).
    EXPECT_EQ(readFile(target), newBytes) << n;
    if (c.targetExists) {
      EXPECT_EQ(readFile(bak), "OLD DRAWING") << n;
    }
    std::vector<std::string> expected = {"drawing.dxf"};
    if (c.targetExists || c.backupExists) expected.push_back("drawing.dxf.bak");
    if (!c.targetExists && c.backupExists) {
      EXPECT_EQ(readFile(bak), "OLDER DRAWING");
    }
    EXPECT_EQ(namesIn(dir), expected) << n;
    if (!env.fired()) break;
  }
  EXPECT_GE(failures, 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfSaveFaults,
                         ::testing::Values(SaveCase{"New", false, false}, SaveCase{"Replace", true, false},
                                           SaveCase{"ReplaceKeepsOneBackup", true, true},
                                           SaveCase{"OnlyABackup", false, true}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST(DxfSave, KeepsTheFileModeAndRefusesAFolder) {
  const fs::path dir = freshDir("yqdxf_save_mode");
  const fs::path target = dir / "d.dxf";
  writeFile(target, "OLD");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string err;
  ASSERT_EQ(saveFileAtomically(target.string(), "NEW", DxfFileEnv::posix(), &err), Yqx::eOk) << err;
  EXPECT_EQ(readFile(target), "NEW");
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(saveFileAtomically(dir.string(), "X", DxfFileEnv::posix(), &err), Yqx::eFileAccessErr);
  EXPECT_FALSE(err.empty());
}

// What the user's file is stays: a read-only file is refused, a link keeps
// being a link to the saved file, a long name saves, the owner stays.
TEST(DxfSave, ReadOnlyFilesLinksLongNamesAndOwnersAreRespected) {
  const fs::path dir = freshDir("yqdxf_save_targets");
  std::string err;
  auto save = [&](const fs::path& p) { return saveFileAtomically(p.string(), "NEW", DxfFileEnv::posix(), &err); };

  const fs::path readOnly = dir / "read_only.dxf";
  writeFile(readOnly, "OLD");
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(save(readOnly), Yqx::eFileAccessErr);
  EXPECT_NE(err.find("read-only"), std::string::npos) << err;
  EXPECT_EQ(readFile(readOnly), "OLD");

  fs::create_directories(dir / "real");
  const fs::path target = dir / "real" / "d.dxf", link = dir / "link.dxf";
  writeFile(target, "OLD");
  fs::create_symlink(fs::path("real") / "d.dxf", link);
  ASSERT_EQ(save(link), Yqx::eOk) << err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFile(target), "NEW");
  EXPECT_EQ(readFile(dir / "real" / "d.dxf.bak"), "OLD");
  EXPECT_FALSE(fs::exists(dir / "link.dxf.bak"));

  const fs::path dangling = dir / "dangling.dxf";
  fs::create_symlink(dir / "nowhere" / "x.dxf", dangling);
  EXPECT_EQ(save(dangling), Yqx::eFileAccessErr);
  EXPECT_FALSE(fs::exists(dir / "nowhere"));

  const fs::path fifo = dir / "pipe.dxf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(save(fifo), Yqx::eFileAccessErr);
  EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;

  for (size_t length : {250u, 253u, 255u}) {
    const fs::path longName = dir / (std::string(length - 4, 'n') + ".dxf");
    writeFile(longName, "OLD");
    ASSERT_EQ(save(longName), Yqx::eOk) << length << ": " << err;
    EXPECT_EQ(readFile(longName), "NEW");
    std::error_code tooLong;
    EXPECT_EQ(fs::exists(longName.string() + ".bak", tooLong), length + 4 <= 255) << length;
  }
  const std::vector<std::string> left = namesIn(dir);
  for (const std::string& name : left) EXPECT_NE(name[0], '.') << "temporary file left: " << name;

  if (geteuid() == 0) {  // only root may give a file away
    const fs::path owned = dir / "users.dxf";
    writeFile(owned, "OLD");
    ASSERT_EQ(chown(owned.c_str(), 4321, 4321), 0);
    ASSERT_EQ(save(owned), Yqx::eOk) << err;
    struct stat st {};
    ASSERT_EQ(::stat(owned.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4321u);
  }
  fs::remove_all(dir);
}

// Saving an edited R12 drawing. An R12 file has no OBJECTS section: an
// object added to an R12 drawing (an entity's new extension dictionary) is
// saved without, and the save says so instead of dropping it silently.
// Whatever the edit, the rest of the drawing is saved, the file stays R12,
// and saving the drawing read back says nothing.
struct R12Edit {
  const char* name;
  std::function<void(YqDbDatabase& db, YqDbObjectId firstEntity)> edit;
  int newEntities;
  std::vector<std::string> leftOut;  // words of the one warning; empty: none
};

class DxfSaveR12 : public ::testing::TestWithParam<R12Edit> {};

TEST_P(DxfSaveR12, SavesWhatItCanAndNamesWhatItCannot) {
  const R12Edit& c = GetParam();
  const fs::path dir = freshDir(std::string("dxf_save_r12_") + c.name);
  const fs::path path = dir / "r12.dxf";
  fs::copy_file(fixture("r12_simple.dxf"), path);
  auto db = load(readFile(path));
  ASSERT_TRUE(db);
  const std::vector<YqDbObjectId> entities = allEntities(*db);
  ASSERT_FALSE(entities.empty());
  c.edit(*db, entities.front());

  std::string err;
  std::vector<std::string> leftOut;
  ASSERT_EQ(writeDxfFile(*db, path.string(), &err, &leftOut), Yqx::eOk) << err;
  ASSERT_EQ(leftOut.size(), c.leftOut.empty() ? 0u : 1u);
  for (const std::string& word : c.leftOut) EXPECT_NE(leftOut[0].find(word), std::string::npos) << leftOut[0];

  auto back = load(readFile(path));
  ASSERT_TRUE(back);
  EXPECT_EQ(allEntities(*back).size(), entities.size() + c.newEntities);
  EXPECT_NE(readFile(path).find("AC1009"), std::string::npos);

  leftOut.clear();
  ASSERT_EQ(writeDxfFile(*back, path.string(), &err, &leftOut), Yqx::eOk) << err;
  EXPECT_TRUE(leftOut.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, DxfSaveR12,
    ::testing::Values(
        R12Edit{"NewExtensionDictionary",
                [](YqDbDatabase&, YqDbObjectId first) {
                  YqDbObjectPointer<YqDbEntity> e(first, YqDb::kForWrite);
                  ASSERT_TRUE(e);
                  ASSERT_EQ(e->createExtensionDictionary(), Yqx::eOk);
                },
                0, {"cannot be written to an R12 file", "Dictionary"}},
        R12Edit{"NewLine",
                [](YqDbDatabase& db, YqDbObjectId) {
                  YqDbObjectPointer<YqDbBlockTableRecord> ms(db.modelSpaceId(), YqDb::kForWrite);
                  ASSERT_TRUE(ms);
                  YqDbObjectId id;
                  auto* line = new YqDbLine(YqGePoint3d(1, 2, 0), YqGePoint3d(3, 4, 0));
                  ASSERT_EQ(ms->appendYqDbEntity(id, line), Yqx::eOk);
                  line->close();
                },
                1, {}},
        R12Edit{"Unchanged", [](YqDbDatabase&, YqDbObjectId) {}, 0, {}}),
    [](const ::testing::TestParamInfo<R12Edit>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yqdxf::iotest
