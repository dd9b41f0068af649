// A drawing file of many megabytes (read into memory of its own, its objects
// into its database's arena) reads and saves as a small one does, and a
// closed drawing gives its memory back: loading the same drawing again and
// again does not make the process grow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "DxfIoTestUtil.h"
#include "DxfReader.h"
#include "YqDbDatabase.h"

namespace yqdxf::iotest {
namespace {

// The fixture's tables with `count` lines, texts and multi-line texts.
std::string drawingOf(int count) {
  std::string text = readFile(fixture("all_entities_r2018.dxf"));
  std::string ents;
  for (int i = 0; i < count; ++i) {
    char head[64];
    static const char* kinds[] = {"LINE", "TEXT", "MTEXT"};
    std::snprintf(head, sizeof head, "  0\n%s\n  5\n%X\n100\nAcDbEntity\n  8\n0\n", kinds[i % 3], 0x10000 + i);
    ents += head;
    const std::string x = std::to_string(i) + ".5", y = std::to_string(i % 89) + ".25";
    switch (i % 3) {
      case 0:
        ents += "100\nAcDbLine\n 10\n" + x + "\n 20\n" + y + "\n 30\n0.0\n 11\n" + y + "\n 21\n" + x + "\n 31\n0.0\n";
        break;
      case 1:
        ents += "100\nAcDbText\n 10\n" + x + "\n 20\n" + y + "\n 30\n0.0\n 40\n2.5\n  1\n客厅 " + std::to_string(i) +
                "\n100\nAcDbText\n";
        break;
      default:
        ents += "100\nAcDbMText\n 10\n" + x + "\n 20\n" + y + "\n 30\n0.0\n 40\n2.5\n 41\n30.0\n  1\n{\\fSimSun;主卧}\\P面积 " +
                std::to_string(i) + "m²\n";
        break;
    }
  }
  const size_t entities = text.find("\nENTITIES\n");
  text.insert(text.find("  0\nENDSEC\n", entities), ents);
  return text;
}

size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

// The sanitizers' allocators hold freed memory in quarantine, so resident
// memory tells nothing about what a closed drawing gave back there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kResidentMemoryTells = false;
#else
constexpr bool kResidentMemoryTells = true;
#endif

TEST(DxfLargeFile, ReadsSavesAndGivesItsMemoryBack) {
  const std::string bytes = drawingOf(90000);
  ASSERT_GT(bytes.size(), size_t{10} << 20);
  const std::string path = ::testing::TempDir() + "/yqdxf_large_" + std::to_string(::getpid()) + ".dxf";
  writeFile(path, bytes);
  struct Remove {
    std::string path;
    ~Remove() { std::remove(path.c_str()); }
  } remove{path};

  const size_t ownEntities = allEntities(*load(readFile(fixture("all_entities_r2018.dxf")))).size();

  for (unsigned threads : {1u, 2u}) {
    SCOPED_TRACE(threads);
    DxfReadOptions options;
    options.threads = threads;
    options.runBytes = 256 * 1024;
    size_t footprint = 0;
    size_t afterSecond = 0;
    for (int round = 0; round < 5; ++round) {
      const size_t before = residentBytes();
      DxfError err;
      auto db = readDxfFile(path, &err, nullptr, {}, options);
      ASSERT_TRUE(db) << err.describe();
      if (round == 0) {
        footprint = residentBytes() - before;
        EXPECT_EQ(allEntities(*db).size(), ownEntities + 90000);
        EXPECT_TRUE(save(*db) == bytes) << "an unchanged large drawing saves to other bytes";
      }
      db.reset();
      if (round == 1) afterSecond = residentBytes();
    }
    // Each round's drawing takes its footprint; kept after its close, three
    // more rounds would add three footprints.
    if (kResidentMemoryTells) {
      EXPECT_LT(residentBytes(), afterSecond + footprint / 2)
          << "grew by " << (residentBytes() - afterSecond) << " bytes over three loads of a drawing of " << footprint;
    }
  }
}

}  // namespace
}  // namespace yqdxf::iotest
