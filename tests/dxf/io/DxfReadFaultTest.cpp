// The reader under the Nth failing file operation, for every N that a clean
// load of the same file makes: each failure gives no drawing, one error that
// names the file and the system's error, and leaves no descriptor open; a
// failing close (of a file already read) and a load without fault give the
// whole drawing. Short reads and interrupted calls are read on and
// repeated; a file that shrinks while read, a failing open, and memory for
// the bytes that cannot be had fail cleanly. A file of 8 MiB or more (read
// into memory mapped for it) goes through the same.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "DxfFailingFileEnv.h"
#include "DxfIoTestUtil.h"
#include "DxfReader.h"
#include "YqDbDatabase.h"

namespace yqdxf::iotest {
namespace {

namespace fs = std::filesystem;

size_t openDescriptors() {
  size_t n = 0;
  for (auto it = fs::directory_iterator("/proc/self/fd"); it != fs::directory_iterator(); ++it) ++n;
  return n;
}

// Per process: two checkouts may run the same case at once.
fs::path freshDir(const std::string& name) {
  const fs::path dir = fs::path(::testing::TempDir()) / (name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A file's bytes and the entities a load of them from memory finds.
struct Whole {
  std::string bytes;
  size_t entities = 0;
};

Whole wholeOf(const fs::path& file) {
  Whole w{readFile(file)};
  auto db = load(w.bytes);
  if (db) w.entities = allEntities(*db).size();
  return w;
}

// All of the file was read: the drawing has what a load of its bytes from
// memory has, and, unedited, saves back to those bytes.
void expectWholeDrawing(const YqDbDatabase* db, const DxfError& err, const Whole& whole, const std::string& what) {
  ASSERT_TRUE(db) << what << ": " << err.describe();
  EXPECT_EQ(allEntities(*db).size(), whole.entities) << what;
  EXPECT_TRUE(save(*db) == whole.bytes) << what << ": the drawing saves to other bytes than the file's";
}

// A failed load: no drawing, nothing else filled in, one error naming the
// file and the cause.
void expectCleanFailure(const YqDbDatabase* db, const DxfError& err, const std::vector<std::string>& warnings,
                        const std::string& path, const std::string& cause, const std::string& what) {
  EXPECT_FALSE(db) << what;
  EXPECT_TRUE(warnings.empty()) << what;
  EXPECT_FALSE(err.located) << what << ": " << err.describe();
  EXPECT_NE(err.message.find(path), std::string::npos) << what << ": " << err.message;
  EXPECT_NE(err.message.find(cause), std::string::npos) << what << ": " << err.message << " (wanted: " << cause << ")";
}

struct ReadCase {
  const char* name;
  fs::path file;
  size_t readCap;  // bytes a read call gives at most (0: all asked)
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

std::vector<ReadCase> readCases() {
  return {
      // Over the first 64 KiB: its head and its rest are read apart.
      {"Fixture", fixture("all_entities_r2018.dxf"), 0},
      // A binary real drawing read 256 KiB a call: failures mid-file.
      {"RealBinaryInPieces", realDxf("acadsharp_sample_AC1018_binary.dxf"), 256 * 1024},
  };
}

class DxfReadFaults : public ::testing::TestWithParam<ReadCase> {};

// Every call of a clean load, in turn, fails with EIO.
TEST_P(DxfReadFaults, EveryFailingCallFailsTheLoadCleanly) {
  const ReadCase& c = GetParam();
  const std::string path = c.file.string();
  const Whole whole = wholeOf(c.file);
  ASSERT_GT(whole.entities, 0u);

  FailingEnv clean(0);
  clean.readCap = c.readCap;
  DxfError err;
  const size_t descriptors = openDescriptors();
  auto db = readDxfFile(path, &err, clean);
  expectWholeDrawing(db.get(), err, whole, "no fault");
  db.reset();
  EXPECT_EQ(openDescriptors(), descriptors);
  const std::vector<std::string> calls = clean.log();
  ASSERT_GE(calls.size(), 5u);  // open, fstat, two reads at least, close
  EXPECT_EQ(calls.front(), "openRead");
  EXPECT_EQ(calls.back(), "close");
  if (c.readCap) {
    EXPECT_GE(static_cast<size_t>(std::count(calls.begin(), calls.end(), "readAt")), whole.bytes.size() / c.readCap);
  }

  int failures = 0;
  for (size_t n = 1; n <= calls.size(); ++n) {
    const std::string what = "call " + std::to_string(n) + " (" + calls[n - 1] + ") failing";
    FailingEnv env(static_cast<int>(n));
    env.readCap = c.readCap;
    DxfError failed;
    std::vector<std::string> warnings;
    auto got = readDxfFile(path, &failed, env, &warnings);
    EXPECT_TRUE(env.fired()) << what;
    EXPECT_EQ(openDescriptors(), descriptors) << what << ": a descriptor was left open";
    if (calls[n - 1] == "close") {
      // The file was read: closing it loses nothing.
      expectWholeDrawing(got.get(), failed, whole, what);
      continue;
    }
    ++failures;
    expectCleanFailure(got.get(), failed, warnings, path, std::strerror(EIO), what);
    // Nothing more was asked of the file after the failure but to close it.
    const std::vector<std::string> expected(calls.begin(), calls.begin() + static_cast<long>(n));
    std::vector<std::string> made = env.log();
    if (n > 1) {
      ASSERT_FALSE(made.empty());
      EXPECT_EQ(made.back(), "close") << what;
      made.pop_back();
    }
    EXPECT_EQ(made, expected) << what;
  }
  EXPECT_EQ(failures, static_cast<int>(calls.size()) - 1);
}

// A read that gives fewer bytes than asked, or one interrupted by a signal
// (and an interrupted open), is followed by the rest: the whole drawing.
TEST_P(DxfReadFaults, ShortAndInterruptedReadsReadOn) {
  const ReadCase& c = GetParam();
  const std::string path = c.file.string();
  const Whole whole = wholeOf(c.file);
  FailingEnv clean(0);
  clean.readCap = c.readCap;
  DxfError err;
  ASSERT_TRUE(readDxfFile(path, &err, clean)) << err.describe();
  const std::vector<std::string> calls = clean.log();

  int reads = 0;
  for (size_t n = 1; n <= calls.size(); ++n) {
    if (calls[n - 1] != "readAt" && calls[n - 1] != "openRead") continue;
    const std::string at = "call " + std::to_string(n) + " (" + calls[n - 1] + ")";
    const size_t descriptors = openDescriptors();
    {
      FailingEnv env(static_cast<int>(n), EINTR);
      env.readCap = c.readCap;
      DxfError e;
      auto db = readDxfFile(path, &e, env);
      EXPECT_TRUE(env.fired());
      expectWholeDrawing(db.get(), e, whole, at + " interrupted");
      EXPECT_EQ(env.calls(), static_cast<int>(calls.size()) + 1) << at << ": the interrupted call is repeated once";
    }
    if (calls[n - 1] == "readAt") {
      ++reads;
      FailingEnv env(static_cast<int>(n), FailingEnv::Fault::ShortRead);
      env.readCap = c.readCap;
      DxfError e;
      auto db = readDxfFile(path, &e, env);
      EXPECT_TRUE(env.fired());
      expectWholeDrawing(db.get(), e, whole, at + " short");
    }
    EXPECT_EQ(openDescriptors(), descriptors) << at;
  }
  EXPECT_GE(reads, 2);
}

INSTANTIATE_TEST_SUITE_P(Files, DxfReadFaults, ::testing::ValuesIn(readCases()),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Every read giving a few bytes at a time still reads the whole drawing.
TEST(DxfReadFault, TinyReadsReadTheWholeDrawing) {
  const fs::path file = fixture("all_entities_r2018.dxf");
  FailingEnv env(0);
  env.readCap = 1000;
  DxfError err;
  auto db = readDxfFile(file.string(), &err, env);
  expectWholeDrawing(db.get(), err, wholeOf(file), "reads of 1000 bytes");
  EXPECT_GT(env.calls(), 70);
}

// An open that fails says why, in the words it always had: a missing file,
// one that may not be read, a folder.
TEST(DxfReadFault, FailingOpensSayWhy) {
  const fs::path dir = freshDir("yqdxf_read_open");
  const std::string drawing = (dir / "d.dxf").string();
  writeFile(drawing, readFile(fixture("all_entities_r2018.dxf")));

  for (int error : {EACCES, ENOENT, EISDIR, EMFILE}) {
    FailingEnv env(1, error);
    DxfError err;
    std::vector<std::string> warnings;
    auto db = readDxfFile(drawing, &err, env, &warnings);
    expectCleanFailure(db.get(), err, warnings, drawing, std::strerror(error), std::strerror(error));
    EXPECT_EQ(err.message, "cannot open " + drawing + ": " + std::strerror(error));
    EXPECT_EQ(env.calls(), 1);
  }

  DxfError err;
  const std::string missing = (dir / "missing.dxf").string();
  EXPECT_FALSE(readDxfFile(missing, &err));
  EXPECT_EQ(err.message, "cannot open " + missing + ": " + std::strerror(ENOENT));
  EXPECT_FALSE(readDxfFile(dir.string(), &err));
  EXPECT_EQ(err.message, dir.string() + " is a folder, not a drawing");
  const std::string fifo = (dir / "pipe.dxf").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(readDxfFile(fifo, &err));
  EXPECT_EQ(err.message, fifo + " is not a regular file");
  ASSERT_EQ(::chmod(drawing.c_str(), 0), 0);
  if (::access(drawing.c_str(), R_OK) != 0) {  // root reads it anyway
    EXPECT_FALSE(readDxfFile(drawing, &err));
    EXPECT_EQ(err.message, "cannot open " + drawing + ": " + std::strerror(EACCES));
  }
  fs::remove_all(dir);
}

// A file cut short between its size being taken and its end being read.
TEST(DxfReadFault, AFileThatShrinksWhileReadFails) {
  const fs::path dir = freshDir("yqdxf_read_shrink");
  const std::string drawing = (dir / "d.dxf").string();
  const std::string bytes = readFile(fixture("all_entities_r2018.dxf"));
  writeFile(drawing, bytes);
  FailingEnv env(0);
  env.readCap = 16 * 1024;
  bool cut = false;
  env.after = [&](const std::string& call) {
    if (call == "readAt" && !cut) cut = ::truncate(drawing.c_str(), 40 * 1024) == 0;
  };
  DxfError err;
  std::vector<std::string> warnings;
  auto db = readDxfFile(drawing, &err, env, &warnings);
  ASSERT_TRUE(cut);
  expectCleanFailure(db.get(), err, warnings, drawing, "the file got shorter", "cut to 40 KiB");
  EXPECT_EQ(err.message, "cannot read " + drawing + ": the file got shorter");
  EXPECT_EQ(env.log().back(), "close");
  fs::remove_all(dir);
}

// fstat telling more bytes than memory can be had for: the memory mapped
// for a large file's bytes is refused, and the load says so.
TEST(DxfReadFault, NoMemoryForTheBytesFailsCleanly) {
  const std::string path = fixture("all_entities_r2018.dxf").string();
  for (uint64_t size : {uint64_t{1} << 50, UINT64_MAX - 1}) {
    const size_t descriptors = openDescriptors();
    FailingEnv env(0);
    env.claimedSize = size;
    DxfError err;
    std::vector<std::string> warnings;
    auto db = readDxfFile(path, &err, env, &warnings);
    expectCleanFailure(db.get(), err, warnings, path, "not enough memory for " + std::to_string(size) + " bytes",
                       std::to_string(size));
    EXPECT_EQ(env.log(), (std::vector<std::string>{"openRead", "fstat", "close"}));
    EXPECT_EQ(openDescriptors(), descriptors);
  }
}

// A drawing over 8 MiB (its bytes in memory mapped for them): every call
// failing, then one read interrupted and one short, as for a small file.
TEST(DxfReadFault, ALargeFileFailsAndReadsOnAsASmallOne) {
  Whole whole = wholeOf(fixture("all_entities_r2018.dxf"));
  std::string& bytes = whole.bytes;
  std::string lines;
  for (int i = 0; lines.size() < (size_t{9} << 20); ++i, ++whole.entities) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "  0\nLINE\n  5\n%X\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n%d.5\n 20\n%d.25\n 30\n0.0\n"
                  " 11\n%d.0\n 21\n%d.0\n 31\n0.0\n",
                  0x10000 + i, i, i % 97, i % 89, i);
    lines += line;
  }
  const size_t entities = bytes.find("\nENTITIES\n");
  ASSERT_NE(entities, std::string::npos);
  bytes.insert(bytes.find("  0\nENDSEC\n", entities), lines);
  const fs::path dir = freshDir("yqdxf_read_large");
  const std::string drawing = (dir / "large.dxf").string();
  writeFile(drawing, bytes);

  FailingEnv clean(0);
  clean.readCap = size_t{4} << 20;
  DxfError err;
  const size_t descriptors = openDescriptors();
  ASSERT_TRUE(readDxfFile(drawing, &err, clean)) << err.describe();
  const std::vector<std::string> calls = clean.log();
  ASSERT_GE(calls.size(), 6u);  // open, fstat, the head and three more reads, close
  for (size_t n = 1; n < calls.size(); ++n) {  // the last, close, fails after the read
    const std::string what = "call " + std::to_string(n) + " (" + calls[n - 1] + ") failing";
    FailingEnv env(static_cast<int>(n));
    env.readCap = clean.readCap;
    DxfError failed;
    std::vector<std::string> warnings;
    auto db = readDxfFile(drawing, &failed, env, &warnings);
    expectCleanFailure(db.get(), failed, warnings, drawing, std::strerror(EIO), what);
    EXPECT_EQ(openDescriptors(), descriptors) << what;
  }
  const int lastRead = static_cast<int>(calls.size()) - 1;
  ASSERT_EQ(calls[lastRead - 1], "readAt");
  FailingEnv interrupted(lastRead, EINTR);
  interrupted.readCap = clean.readCap;
  auto db = readDxfFile(drawing, &err, interrupted);
  expectWholeDrawing(db.get(), err, whole, "last read interrupted");
  db.reset();
  FailingEnv shortRead(lastRead, FailingEnv::Fault::ShortRead);
  shortRead.readCap = clean.readCap;
  db = readDxfFile(drawing, &err, shortRead);
  ASSERT_TRUE(db) << err.describe();
  EXPECT_EQ(allEntities(*db).size(), whole.entities);
  EXPECT_EQ(shortRead.calls(), static_cast<int>(calls.size()) + 1);
  db.reset();
  EXPECT_EQ(openDescriptors(), descriptors);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace yqdxf::iotest
