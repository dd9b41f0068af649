/*
 * Tests DxfTagWriter: how formatCode pads a group code after a sample code text, and that
 * formatDouble writes the shortest text that reads back to the same double. It also checks what
 * the ASCII and binary writers append for new and read tags, and which values each format refuses.
 * Several tests feed the output back into DxfTagReader, so writer and reader must agree on
 * padding, line endings, code width and binary value sizes. A refused call leaves the output
 * string unchanged.
 */
#include "DxfTagWriter.h"

#include "DxfTagReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace yqdxf {
namespace {

using namespace std::string_literals;

struct CodeStyle {
  int code;
  const char* like;
  const char* expected;
};

class FormatCodeTest : public testing::TestWithParam<CodeStyle> {};

TEST_P(FormatCodeTest, FollowsTheSampleStyle) {
  EXPECT_EQ(DxfTagWriter::formatCode(GetParam().code, GetParam().like), GetParam().expected);
}

// A sample without blanks gives no padding; leading blanks right-align the code to the sample's
// width and trailing blanks left-align it. A longer code is written whole, and an empty sample
// gives right alignment to width 3.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatCodeTest,
    testing::Values(CodeStyle{0, "", "  0"}, CodeStyle{10, "", " 10"}, CodeStyle{100, "", "100"},
                    CodeStyle{1000, "", "1000"}, CodeStyle{10, "0", "10"},
                    CodeStyle{0, "10", "0"}, CodeStyle{0, "  10", "   0"},
                    CodeStyle{100, "  10", " 100"}, CodeStyle{1071, "  0", "1071"},
                    CodeStyle{5, "70  ", "5   "}));

TEST(TagWriter, FormatDoubleIsShortestRoundTrip) {
  // Whole numbers keep a .0, and large exponents use the e+NN form.
  EXPECT_EQ(DxfTagWriter::formatDouble(0.0), "0.0");
  EXPECT_EQ(DxfTagWriter::formatDouble(12.0), "12.0");
  EXPECT_EQ(DxfTagWriter::formatDouble(-0.1), "-0.1");
  EXPECT_EQ(DxfTagWriter::formatDouble(1e20), "1e+20");
  // Each value, down to the smallest denormal and up to the largest double, must read back exactly
  // through parseDxfDouble.
  for (double v : {0.1, 1.0 / 3.0, 138.0681249415453, -2.5e-300, 6.02214076e23,
                   std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()}) {
    double back = 0;
    ASSERT_TRUE(parseDxfDouble(DxfTagWriter::formatDouble(v), back)) << v;
    EXPECT_EQ(back, v);
  }
}

TEST(TagWriter, AsciiNewValuesUseAutoCadPadding) {
  std::string out;
  DxfTagWriter w(out, DxfFormat::Ascii);
  EXPECT_TRUE(w.writeTag(0, "LINE"));
  EXPECT_TRUE(w.writeDouble(10, 1.5));
  EXPECT_TRUE(w.writeInt(70, 3));
  EXPECT_TRUE(w.writeInt(90, 155));
  EXPECT_TRUE(w.writeInt(160, 0));
  // New integers are right-aligned to a width set by the group code: 6 for 70, 9 for 90 and 18 for
  // 160. The third argument is a sample code text; 1000 is wider than it and is written whole.
  EXPECT_TRUE(w.writeTag(1000, "x", "  0"));
  EXPECT_EQ(out,
            "  0\nLINE\n 10\n1.5\n 70\n     3\n 90\n      155\n160\n                 0\n"
            "1000\nx\n");
}

TEST(TagWriter, AsciiCrlfWriter) {
  std::string out;
  DxfTagWriter w(out, DxfFormat::Ascii, true);
  EXPECT_TRUE(w.writeTag(0, "EOF"));
  EXPECT_EQ(out, "  0\r\nEOF\r\n");
}

TEST(TagWriter, WriteTagReproducesTheLinesAsRead) {
  const std::string data = "0\r\nA\n 10\n  1.50 \r\n  1\nCR\r\r\n  0\nEOF\r";
  DxfTagReader reader(data);
  std::string out;
  // optionsLike takes the writer settings from the reader, and writeTag(tag) reuses each tag's
  // code text, value and line endings. The output therefore matches the input byte for byte, mixed
  // endings and the last line without LF included.
  DxfTagWriter w(out, DxfTagWriter::optionsLike(reader));
  DxfTag tag;
  while (reader.next(tag)) ASSERT_TRUE(w.writeTag(tag));
  ASSERT_FALSE(reader.failed()) << reader.error().describe();
  EXPECT_EQ(out, data);
}

TEST(TagWriter, RejectsValuesTheFormatCannotHold) {
  std::string out;
  DxfTagWriter ascii(out, DxfFormat::Ascii);
  // A value with an LF would split into two lines, and one ending in CR would read back as a CRLF
  // ending, so both are refused. Text values must also parse as their code's type.
  EXPECT_FALSE(ascii.writeTag(1, "two\nlines"));
  EXPECT_FALSE(ascii.writeTag(1, "ends in CR\r")) << "would read back as a CRLF ending";
  EXPECT_FALSE(ascii.writeTag(10, "abc"));
  EXPECT_FALSE(ascii.writeTag(70, "1.5"));
  EXPECT_FALSE(ascii.writeTag(-1, "x"));
  EXPECT_FALSE(ascii.writeDouble(10, std::nan("")));
  EXPECT_FALSE(ascii.writeDouble(10, INFINITY));
  EXPECT_FALSE(ascii.writeDouble(70, 1.0)) << "not a double code";
  EXPECT_FALSE(ascii.writeInt(10, 1)) << "not an integer code";
  EXPECT_FALSE(ascii.writeInt(70, 70000));
  EXPECT_EQ(out, "") << "a rejected tag writes nothing";

  DxfTagWriter binary(out, DxfFormat::Binary);
  // Binary strings end in NUL, so an inner NUL is refused. Chunks come from hex text and must fit
  // a one-byte length, and flags and integers must fit their binary width.
  EXPECT_FALSE(binary.writeTag(1, "nul\0inside"s));
  EXPECT_FALSE(binary.writeTag(5000, "x")) << "no DXF group code";
  EXPECT_FALSE(binary.writeTag(310, "ABC")) << "odd hex digits";
  EXPECT_FALSE(binary.writeTag(310, std::string(512, 'A'))) << "chunk over 255 bytes";
  EXPECT_FALSE(binary.writeTag(290, "2000"));
  EXPECT_FALSE(binary.writeInt(90, 5000000000LL));
  // A ready tag must already hold a binary value of the right size for its code.
  EXPECT_FALSE(binary.writeTag(DxfTag{10, "1234"})) << "double must be 8 bytes";
  // Both writers append to the same string, so this check covers the calls of both.
  EXPECT_EQ(out, "");
}

// New values written in binary read back equal, with 2-byte and R12 1-byte codes.
class BinaryNewValuesTest : public testing::TestWithParam<bool> {};

TEST_P(BinaryNewValuesTest, ReadBackEqual) {
  const bool oneByte = GetParam();
  std::string out;
  DxfTagWriter w(out, DxfWriterOptions{DxfFormat::Binary, false, oneByte});
  // The sentinel goes first so the reader sees binary data and can take the code width from the
  // first tag.
  w.writeSentinel();
  ASSERT_TRUE(w.writeTag(0, "SECTION"));
  ASSERT_TRUE(w.writeDouble(10, 0.1));
  ASSERT_TRUE(w.writeDouble(1041, -1e-300));
  // Text values given to a binary writer are parsed by group code and stored as binary: blanks are
  // dropped, hex becomes bytes, and the handle reads back through toHandle.
  ASSERT_TRUE(w.writeTag(20, "  -2.5 "));
  ASSERT_TRUE(w.writeInt(70, -32768));
  ASSERT_TRUE(w.writeInt(1071, 2147483647));
  ASSERT_TRUE(w.writeInt(160, INT64_MIN));
  ASSERT_TRUE(w.writeTag(290, "     1"));
  ASSERT_TRUE(w.writeTag(90, "      155"));
  ASSERT_TRUE(w.writeTag(310, "00ff10"));
  ASSERT_TRUE(w.writeTag(1004, ""));
  ASSERT_TRUE(w.writeTag(5, "1F"));
  ASSERT_TRUE(w.writeTag(0, "EOF"));

  DxfTagReader reader(out);
  EXPECT_EQ(reader.format(), DxfFormat::Binary);
  EXPECT_EQ(reader.oneByteCodes(), oneByte);
  std::vector<DxfTag> tags;
  DxfTag tag;
  while (reader.next(tag)) tags.push_back(tag);
  ASSERT_FALSE(reader.failed()) << reader.error().describe();
  ASSERT_EQ(tags.size(), 13u);
  double d = 0;
  int64_t i = 0;
  bool b = false;
  ASSERT_TRUE(toDouble(tags[1], DxfFormat::Binary, d));
  EXPECT_EQ(d, 0.1);
  EXPECT_EQ(tags[2].code, 1041);
  ASSERT_TRUE(toDouble(tags[2], DxfFormat::Binary, d));
  EXPECT_EQ(d, -1e-300);
  ASSERT_TRUE(toDouble(tags[3], DxfFormat::Binary, d));
  EXPECT_EQ(d, -2.5);
  ASSERT_TRUE(toInt(tags[4], DxfFormat::Binary, i));
  EXPECT_EQ(i, -32768);
  EXPECT_EQ(tags[5].code, 1071);
  ASSERT_TRUE(toInt(tags[5], DxfFormat::Binary, i));
  EXPECT_EQ(i, 2147483647);
  ASSERT_TRUE(toInt(tags[6], DxfFormat::Binary, i));
  EXPECT_EQ(i, INT64_MIN);
  ASSERT_TRUE(toBool(tags[7], DxfFormat::Binary, b));
  EXPECT_TRUE(b);
  ASSERT_TRUE(toInt(tags[8], DxfFormat::Binary, i));
  EXPECT_EQ(i, 155);
  EXPECT_EQ(tags[9].value, "\x00\xFF\x10"s);
  EXPECT_EQ(tags[10].code, 1004);
  EXPECT_EQ(tags[10].value, "");
  uint64_t h = 0;
  ASSERT_TRUE(toHandle(tags[11], DxfFormat::Binary, h));
  EXPECT_EQ(h, 0x1Fu);
  EXPECT_EQ(tags[12].value, "EOF");
}

// Names the two cases by code width instead of by index.
INSTANTIATE_TEST_SUITE_P(CodeWidths, BinaryNewValuesTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("OneByteCodes") : "TwoByteCodes";
                         });

TEST(TagWriter, OneByteCodesEscapeCodesAbove254) {
  std::string out;
  DxfTagWriter w(out, DxfWriterOptions{DxfFormat::Binary, false, true});
  ASSERT_TRUE(w.writeTag(1001, "ACAD"));
  ASSERT_TRUE(w.writeInt(70, 1));
  // 1001 is above 254, so it goes out as the 255 escape followed by a two-byte code; 70 takes one
  // code byte followed by its 2-byte integer.
  EXPECT_EQ(out, "\xFF\xE9\x03" "ACAD\0" "\x46\x01\x00"s);
}

TEST(TagWriter, ConvertsTagsBetweenFormats) {
  std::string ascii = " 10\n0.5\n 70\n     7\n310\n0A0B\n  1\ntext\n";
  DxfTagReader asciiReader(ascii);
  std::string binary;
  DxfTagWriter toBinary(binary, DxfFormat::Binary);
  toBinary.writeSentinel();
  DxfTag tag;
  while (asciiReader.next(tag)) ASSERT_TRUE(toBinary.writeTag(tag, DxfFormat::Ascii));

  DxfTagReader binaryReader(binary);
  std::string back;
  DxfTagWriter toAscii(back, DxfFormat::Ascii);
  while (binaryReader.next(tag)) ASSERT_TRUE(toAscii.writeTag(tag, DxfFormat::Binary));
  ASSERT_FALSE(binaryReader.failed()) << binaryReader.error().describe();
  EXPECT_EQ(back, ascii);
}

}  // namespace
}  // namespace yqdxf
