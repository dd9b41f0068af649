// An unedited drawing saves byte for byte as it was read: every generated
// fixture and every drawing of the real-file collection.
#include <gtest/gtest.h>

#include "DxfIoTestUtil.h"
#include "DxfReader.h"
#include "YqDbDatabase.h"
#include "YqDbObject.h"
#include "YqTestPaths.h"

namespace yqdxf::iotest {
namespace {

std::vector<std::filesystem::path> allDrawings();

}  // namespace

namespace {

std::vector<std::filesystem::path> allDrawings() {
  return yqtest::drawingsIn({yqtest::fixturePath(), yqtest::realDxfPath()});
}

class DxfRoundTrip : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(DxfRoundTrip, UneditedDrawingSavesByteForByte) {
  const std::string original = readFile(GetParam());
  ASSERT_FALSE(original.empty());
  auto db = load(original);
  ASSERT_TRUE(db);
  const std::string saved = save(*db);
  if (saved != original) {
    const TagDiff d = diffTags(tagsOf(original), tagsOf(saved));
    ADD_FAILURE() << "differs; first removed tag: "
                  << (d.removed.empty() ? std::string("-") : std::to_string(d.removed[0].code) + " " + d.removed[0].value)
                  << "; first added tag: "
                  << (d.added.empty() ? std::string("-") : std::to_string(d.added[0].code) + " " + d.added[0].value)
                  << "; sizes " << original.size() << " -> " << saved.size();
  }
}

INSTANTIATE_TEST_SUITE_P(AllDrawings, DxfRoundTrip, ::testing::ValuesIn(allDrawings()),
                         [](const ::testing::TestParamInfo<std::filesystem::path>& info) {
                           std::string name = info.param.stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace yqdxf::iotest

namespace yqdxf::iotest {
namespace {

// Every object opened for write and closed unchanged: each record is then
// rewritten through its attribute table, which must give back every value as
// read. Differences show fields that do not survive the table.
class DxfTouchedRoundTrip : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(DxfTouchedRoundTrip, TouchedDrawingSavesTagForTag) {
  const std::string original = readFile(GetParam());
  auto db = load(original);
  ASSERT_TRUE(db);
  int touched = 0;
  for (YqDbObjectId id : db->objectIds()) {
    YqDbObject* obj = nullptr;
    if (yqdbOpenObject(obj, id, YqDb::kForWrite) != Yqx::eOk) continue;
    obj->close();
    ++touched;
  }
  EXPECT_GT(touched, 0);
  const std::string saved = save(*db);
  const TagDiff d = diffTags(tagsOf(original), tagsOf(saved));
  std::string shown;
  for (size_t i = 0; i < d.removed.size() && i < 6; ++i)
    shown += " -[" + std::to_string(d.removed[i].code) + " " + d.removed[i].value + "]";
  for (size_t i = 0; i < d.added.size() && i < 6; ++i)
    shown += " +[" + std::to_string(d.added[i].code) + " " + d.added[i].value + "]";
  EXPECT_TRUE(d.removed.empty() && d.added.empty()) << d.removed.size() << " tags differ:" << shown;
}

INSTANTIATE_TEST_SUITE_P(AllDrawings, DxfTouchedRoundTrip, ::testing::ValuesIn(allDrawings()),
                         [](const ::testing::TestParamInfo<std::filesystem::path>& info) {
                           std::string name = info.param.stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace yqdxf::iotest

namespace {
// Reading tells how far it has come: rising byte counts of the file's size,
// about a hundred of them, the last near the end.
TEST(DxfReadProgress, RisesThroughTheFileInAboutAHundredSteps) {
  const std::filesystem::path path = yqtest::fixturePath("all_entities_r2018.dxf");
  const uint64_t size = std::filesystem::file_size(path);
  std::vector<std::pair<uint64_t, uint64_t>> seen;
  yqdxf::DxfError err;
  auto db = yqdxf::readDxfFile(path.string(), &err, nullptr,
                               [&](uint64_t done, uint64_t total) { seen.emplace_back(done, total); });
  ASSERT_TRUE(db) << err.describe();
  ASSERT_GE(seen.size(), 20u);
  EXPECT_LE(seen.size(), 102u);
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].second, size);
    if (i > 0) {
      EXPECT_GT(seen[i].first, seen[i - 1].first);
    }
  }
  EXPECT_GT(seen.back().first, size * 9 / 10);
}
}  // namespace
