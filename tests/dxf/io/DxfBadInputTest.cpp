// Bad input ends in one error that names the line (ASCII) or byte (binary)
// and the problem; nothing is loaded.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "DxfIoTestUtil.h"
#include "DxfReader.h"
#include "YqDbDatabase.h"

namespace yqdxf::iotest {
namespace {

// kHeader2018 is ten lines, which the expected line numbers of the cases built on it count in.
const std::string kHeader2018 = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1032\n0\nENDSEC\n";
const std::string kHeader2000Gbk = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_936\n0\nENDSEC\n";

struct BadCase {
  const char* name;
  std::string bytes;
  uint32_t line;     // expected line (ASCII), 0 for binary
  uint64_t offset;   // expected byte offset (binary)
  const char* says;  // part of the message
};

// The 22-byte sentinel holds a NUL, so its length is passed explicitly; built from the literal
// alone, the string would stop at that NUL.
std::string binary(std::string body) { return std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + body; }

// Running out of input names the line after the last: Truncated has 10 lines and expects 11, and
// MissingEof has 16 and expects 17. In BinaryTruncated the tags before the code-10 value take 30
// bytes, leaving 2 of the 8 a double needs, so the error is at byte 22 + 30 = 52. BinaryGarbage
// fails at 22, the first byte after the sentinel.
std::vector<BadCase> badCases() {
  return {
      {"Empty", "", 1, 0, "empty"},
      {"OnlyBlanks", "\n\n\n", 1, 0, ""},
      {"Truncated", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1.0\n", 11, 0, "ends inside the ENTITIES section"},
      {"OddLineCount", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\n", 7, 0, ""},
      {"CodeNotANumber", "0\nSECTION\n2\nHEADER\nxx\n$ACADVER\n0\nENDSEC\n0\nEOF\n", 5, 0, "xx"},
      {"ValueNotANumber", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\nabc\n0\nENDSEC\n0\nEOF\n", 10, 0, "abc"},
      {"InvalidUtf8", kHeader2018 + "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n1\n\xff\xfe bad\n0\nENDSEC\n0\nEOF\n", 19, 0,
       "UTF-8"},
      {"UnknownCodePage",
       "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_9999\n0\nENDSEC\n0\nEOF\n", 11, 0,
       "ANSI_9999"},
      {"PngFile", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 1, 0, ""},
      {"BinaryGarbage", binary(std::string("\xff\xfe\xfd\xfc\x01\x02\x03", 7)), 0, 22, ""},
      {"BinaryTruncated", binary(std::string("\0\0SECTION\0\2\0ENTITIES\0\0\0LINE\0\x0a\0\0\0", 32)), 0, 52, "truncated"},
      {"MissingEof", kHeader2018 + "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n", 17, 0, "EOF"},
      {"MissingEndsec", kHeader2018 + "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n0\nSECTION\n2\nOBJECTS\n0\nENDSEC\n0\nEOF\n", 19,
       0, "ENDSEC"},
      {"EntityOutsideSection", "0\nLINE\n8\n0\n0\nEOF\n", 1, 0, "LINE"},
      {"EndblkMissing",
       kHeader2018 + "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nLINE\n8\n0\n0\nENDSEC\n0\nEOF\n", 23, 0, "ENDBLK"},
      {"TableWithoutEndtab",
       kHeader2018 + "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nA\n70\n0\n0\nENDSEC\n0\nEOF\n", 25, 0,
       "ENDTAB"},
      {"GbkInvalidBytes", kHeader2000Gbk + "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n1\n\x81\n0\nENDSEC\n0\nEOF\n", 23, 0, "ANSI_936"},
  };
}

class DxfBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(DxfBadInput, FailsWithOneClearError) {
  const BadCase& c = GetParam();
  DxfError err;
  std::vector<std::string> warnings;
  auto db = readDxfBuffer(c.bytes, &err, &warnings);
  ASSERT_FALSE(db);
  EXPECT_FALSE(err.message.empty());
  RecordProperty("error", err.describe());
  EXPECT_EQ(err.line, c.line) << err.describe();
  // A line of 0 marks a binary case, for which the offset is compared as well.
  if (c.line == 0) {
    EXPECT_EQ(err.offset, c.offset) << err.describe();
  }
  EXPECT_NE(err.describe().find(c.says), std::string::npos) << err.describe();
  const std::string where = c.line ? "line " + std::to_string(c.line) : "byte " + std::to_string(c.offset);
  // rfind(where, 0) == 0 checks that describe() starts with the location.
  EXPECT_EQ(err.describe().rfind(where, 0), 0u) << err.describe();
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfBadInput, ::testing::ValuesIn(badCases()),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// A real drawing cut at many places never crashes and never loads.
TEST(DxfBadInput, EveryCutOfARealDrawingFails) {
  for (const char* name : {"ezdxf_bin_dxf_r2000.dxf", "ezdxf_Leica_Disto_S910.dxf"}) {
    const std::string whole = readFile(realDxf(name));
    // The step whole.size() / 97 + 1 gives about 97 cuts and is never 0, and each cut drops more
    // than 16 bytes from the end. Cut 0 tries the empty buffer.
    for (size_t cut = 0; cut + 16 < whole.size(); cut += whole.size() / 97 + 1) {
      DxfError err;
      EXPECT_FALSE(readDxfBuffer(whole.substr(0, cut), &err)) << name << " cut at " << cut;
      EXPECT_FALSE(err.message.empty());
    }
  }
}

// ru_maxrss is the process's peak resident size, in kilobytes on Linux, and never drops, so a
// difference taken around a call is how far that call raised the peak.
long maxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// A gigabyte of garbage fails after its first bytes: the file is not read
// into memory.
TEST(DxfBadInput, HugeGarbageFileFailsFast) {
  const std::string path = ::testing::TempDir() + "/yqdxf_garbage.dxf";
  {
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    const std::string head = "this is not DXF\nat all\n";
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    ASSERT_EQ(::ftruncate(fd, 1L << 30), 0);  // sparse: takes no disk
    ::close(fd);
  }
  const long before = maxRssKb();
  DxfError err;
  auto db = readDxfFile(path, &err);
  const long grown = maxRssKb() - before;
  // The file is removed before the assertions, because a failing ASSERT returns at once and would
  // leave it behind.
  std::remove(path.c_str());
  ASSERT_FALSE(db);
  EXPECT_EQ(err.line, 1u) << err.describe();
  // 64 * 1024 kB is 64 MB, far below the 1 GiB file.
  EXPECT_LT(grown, 64 * 1024) << "kB grown";
}

TEST(DxfBadInput, MissingFileSaysSo) {
  DxfError err;
  // The directory does not exist, so the open itself fails.
  EXPECT_FALSE(readDxfFile(::testing::TempDir() + "/no/such/file.dxf", &err));
  EXPECT_NE(err.message.find("cannot open"), std::string::npos) << err.message;
}

}  // namespace
}  // namespace yqdxf::iotest
