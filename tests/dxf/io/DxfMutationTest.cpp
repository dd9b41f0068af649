// Damaged drawings (bytes flipped, lines dropped or repeated, cut short)
// never crash the reader or the writer: each either fails with an error or
// loads, and a drawing that loads saves and loads again as saved.
#include <gtest/gtest.h>

#include <random>

#include "DxfIoTestUtil.h"
#include "DxfReader.h"
#include "DxfWriter.h"
#include "YqDbDatabase.h"
#include "YqDbObject.h"

namespace yqdxf::iotest {
namespace {

std::string mutate(const std::string& in, std::mt19937& rng) {
  std::string s = in;
  std::uniform_int_distribution<int> kind(0, 4);
  auto pos = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n ? n - 1 : 0)(rng); };
  switch (kind(rng)) {
    case 0:  // flip a few bytes
      for (int i = 0; i < 3 && !s.empty(); ++i) s[pos(s.size())] ^= static_cast<char>(1 + pos(255));
      break;
    case 1: {  // drop a line
      const size_t a = s.find('\n', pos(s.size()));
      const size_t b = a == std::string::npos ? a : s.find('\n', a + 1);
      if (b != std::string::npos) s.erase(a, b - a);
      break;
    }
    case 2: {  // repeat a chunk
      const size_t a = pos(s.size());
      s.insert(a, s.substr(a, 1 + pos(200)));
      break;
    }
    case 3:  // cut short
      s.resize(pos(s.size()));
      break;
    default: {  // swap two chunks
      const size_t a = pos(s.size()), b = pos(s.size());
      if (a != b) std::swap(s[a], s[b]);
      break;
    }
  }
  return s;
}

TEST(DxfMutation, DamagedDrawingsFailCleanlyOrRoundTrip) {
  std::mt19937 rng(20240115);
  int loaded = 0, failed = 0;
  for (const char* name : {"r12_simple.dxf", "binary_r2018.dxf", "crlf_r2018.dxf", "chinese_r2000_ansi936.dxf"}) {
    const std::string original = readFile(fixture(name));
    for (int i = 0; i < 120; ++i) {
      const std::string damaged = mutate(original, rng);
      DxfError err;
      auto db = readDxfBuffer(damaged, &err);
      if (!db) {
        ++failed;
        EXPECT_FALSE(err.message.empty());
        continue;
      }
      ++loaded;
      // Every object touched: the writer patches each record.
      for (YqDbObjectId id : db->objectIds()) {
        YqDbObject* obj = nullptr;
        if (yqdbOpenObject(obj, id, YqDb::kForWrite) == Yqx::eOk) obj->close();
      }
      std::string saved, why;
      ASSERT_EQ(writeDxfBuffer(*db, saved, &why), Yqx::eOk) << why;
      auto again = readDxfBuffer(saved, &err);
      ASSERT_TRUE(again) << name << " #" << i << ": " << err.describe();
      std::string twice;
      ASSERT_EQ(writeDxfBuffer(*again, twice, &why), Yqx::eOk) << why;
      EXPECT_TRUE(twice == saved) << name << " #" << i;
    }
  }
  EXPECT_GT(loaded, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace yqdxf::iotest
