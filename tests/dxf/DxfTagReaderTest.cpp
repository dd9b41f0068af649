/*
 * Drives DxfTagReader over hand-built ASCII and binary byte strings, a set of real binary DXF
 * files and a table of broken inputs. It checks the tags' codes, values, code texts, offsets,
 * lines and line endings, along with the reader's format, preamble, position and error state. The
 * helpers build inputs and collect results: bin puts the binary sentinel in front of tag bytes, le
 * gives a value's raw bytes, and readAll pulls tags with next until it returns false. Binary
 * offsets count the sentinel, so a first binary tag sits at byte 22.
 */
#include "DxfTagReader.h"

#include "DxfTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace yqdxf {
namespace {

using namespace std::string_literals;

// Everything one pass of readAll collects: the tags, and whether the pass stopped on an error
// rather than at the end.
struct ReadAll {
  std::vector<DxfTag> tags;
  bool failed = false;
  DxfError error;
};

// Calls next until it returns false, which happens both at a clean end and on an error. That is
// why failed() and error() are read afterwards, to tell the two apart.
ReadAll readAll(DxfTagReader& reader) {
  ReadAll r;
  DxfTag tag;
  while (reader.next(tag)) r.tags.push_back(tag);
  r.failed = reader.failed();
  r.error = reader.error();
  return r;
}

// Binary input as the reader expects it: the sentinel comes first, so tag bytes passed here start
// at byte 22 of the result.
std::string bin(std::string_view tagsBytes) { return std::string(kDxfBinarySentinel) + std::string(tagsBytes); }

template <typename T>
std::string le(T v) {
  // Copies the value's bytes in host order; they match the little-endian layout of binary DXF only
  // on a little-endian host.
  std::string s(sizeof(T), '\0');
  std::memcpy(s.data(), &v, sizeof(T));
  return s;
}

TEST(TagReaderAscii, ReadsPaddedCodesValuesOffsetsAndLines) {
  // Codes are padded on either side and values keep their blanks, so code text and value come back
  // untrimmed while code is the parsed number.
  const std::string data = "  0\nSECTION\n  2\nHEADER\n 10\n1.5\n 70\n     0\n1000\n  x  \n  0\nEOF\n";
  DxfTagReader reader(data);
  EXPECT_EQ(reader.format(), DxfFormat::Ascii);
  EXPECT_FALSE(reader.crlf());
  ReadAll r = readAll(reader);
  ASSERT_FALSE(r.failed) << r.error.describe();
  ASSERT_EQ(r.tags.size(), 6u);
  const int codes[] = {0, 2, 10, 70, 1000, 0};
  const char* values[] = {"SECTION", "HEADER", "1.5", "     0", "  x  ", "EOF"};
  const char* codeTexts[] = {"  0", "  2", " 10", " 70", "1000", "  0"};
  uint64_t offset = 0;
  for (size_t i = 0; i < r.tags.size(); ++i) {
    EXPECT_EQ(r.tags[i].code, codes[i]);
    EXPECT_EQ(r.tags[i].value, values[i]);
    EXPECT_EQ(r.tags[i].codeText, codeTexts[i]);
    EXPECT_EQ(r.tags[i].line, 2 * i + 1);
    EXPECT_EQ(r.tags[i].offset, offset);
    EXPECT_EQ(r.tags[i].codeEnd, DxfLineEnd::Lf);
    EXPECT_EQ(r.tags[i].valueEnd, DxfLineEnd::Lf);
    // The next offset is both lines plus their two LFs; the first tag gives 3 + 7 + 2 = 12, where
    // the second tag must start.
    offset += r.tags[i].codeText.size() + r.tags[i].value.size() + 2;
  }
  // After the last tag the position equals the data size, so nothing is left unread.
  EXPECT_EQ(reader.position(), data.size());
  EXPECT_TRUE(reader.atEnd());
}

TEST(TagReaderAscii, CrlfLinesKeepTheirEndingsOutOfValues) {
  const std::string data = "  0\r\nSECTION\r\n 40\r\n2.0\r\n  0\r\nEOF\r\n";
  DxfTagReader reader(data);
  // The reader reports CRLF before any tag has been read.
  EXPECT_TRUE(reader.crlf());
  ReadAll r = readAll(reader);
  ASSERT_FALSE(r.failed) << r.error.describe();
  ASSERT_EQ(r.tags.size(), 3u);
  EXPECT_EQ(r.tags[0].value, "SECTION");
  EXPECT_EQ(r.tags[1].value, "2.0");
  EXPECT_EQ(r.tags[1].codeText, " 40");
  // CRLF endings count two bytes each: 3 + 2 + 7 + 2 = 14.
  EXPECT_EQ(r.tags[1].offset, 14u);
  EXPECT_EQ(r.tags[1].line, 3u);
  EXPECT_EQ(r.tags[1].codeEnd, DxfLineEnd::CrLf);
  EXPECT_EQ(r.tags[1].valueEnd, DxfLineEnd::CrLf);
}

TEST(TagReaderAscii, MixedLineEndingsAreRecordedPerLine) {
  // The two lines of one tag can end differently, and each tag records the ending of each of its
  // own lines.
  const std::string data = "0\r\nA\n0\nB\r\n";
  DxfTagReader reader(data);
  ReadAll r = readAll(reader);
  ASSERT_EQ(r.tags.size(), 2u);
  EXPECT_EQ(r.tags[0].codeEnd, DxfLineEnd::CrLf);
  EXPECT_EQ(r.tags[0].valueEnd, DxfLineEnd::Lf);
  EXPECT_EQ(r.tags[1].codeEnd, DxfLineEnd::Lf);
  EXPECT_EQ(r.tags[1].valueEnd, DxfLineEnd::CrLf);
}

TEST(TagReaderAscii, FinalEofWithoutLineEnding) {
  // The last value has no LF; it still reads, with valueEnd None, and the reader is then at its
  // end.
  const std::string data = "0\nSECTION\n0\nEOF";
  DxfTagReader reader(data);
  ReadAll r = readAll(reader);
  ASSERT_FALSE(r.failed) << r.error.describe();
  ASSERT_EQ(r.tags.size(), 2u);
  EXPECT_EQ(r.tags[1].value, "EOF");
  EXPECT_EQ(r.tags[1].valueEnd, DxfLineEnd::None);
  EXPECT_TRUE(reader.atEnd());
}

TEST(TagReaderAscii, BlanksAroundGroupCodeNumbers) {
  // Spaces and tabs around the code number are allowed; codeText keeps them as read.
  const std::string data = " 10 \n1.0\n\t0\t\nEOF\n";
  DxfTagReader reader(data);
  ReadAll r = readAll(reader);
  ASSERT_FALSE(r.failed) << r.error.describe();
  ASSERT_EQ(r.tags.size(), 2u);
  EXPECT_EQ(r.tags[0].code, 10);
  EXPECT_EQ(r.tags[0].codeText, " 10 ");
  EXPECT_EQ(r.tags[1].code, 0);
}

TEST(TagReaderAscii, ByteOrderMarkIsThePreamble) {
  // The three bytes before the first code are the preamble, not part of a tag, yet tag offsets
  // still count from the data's first byte, so the first tag sits at 3.
  const std::string data = "\xEF\xBB\xBF  0\nEOF\n";
  DxfTagReader reader(data);
  EXPECT_EQ(reader.preamble(), "\xEF\xBB\xBF");
  DxfTag tag;
  ASSERT_TRUE(reader.next(tag));
  EXPECT_EQ(tag.value, "EOF");
  EXPECT_EQ(tag.offset, 3u);
}

TEST(TagReaderAscii, PeekDoesNotConsume) {
  const std::string data = "0\nA\n0\nB\n";
  DxfTagReader reader(data);
  DxfTag tag;
  // peek returns the next tag without advancing, so repeated peeks and the following next give the
  // same tag. After that next, lineNumber is 3, the line of the second tag's code. Once the tags
  // run out, peek returns false without setting failed.
  ASSERT_TRUE(reader.peek(tag));
  EXPECT_EQ(tag.value, "A");
  ASSERT_TRUE(reader.peek(tag));
  EXPECT_EQ(tag.value, "A");
  ASSERT_TRUE(reader.next(tag));
  EXPECT_EQ(tag.value, "A");
  EXPECT_EQ(reader.lineNumber(), 3u);
  ASSERT_TRUE(reader.next(tag));
  EXPECT_EQ(tag.value, "B");
  EXPECT_FALSE(reader.peek(tag));
  EXPECT_FALSE(reader.failed());
}

TEST(TagReaderAscii, BytesAfterEofAreLeftForTheCaller) {
  // Bytes after the EOF tag are not read as tags; rest() returns them untouched.
  const std::string data = "  0\nEOF\n\x1A\x1A";
  DxfTagReader reader(data);
  DxfTag tag;
  ASSERT_TRUE(reader.next(tag));
  EXPECT_EQ(tag.value, "EOF");
  EXPECT_EQ(reader.rest(), "\x1A\x1A");
}

TEST(TagReaderBinary, TwoByteCodes) {
  // Each value is as wide as its group code needs: a NUL-ended string, 8 bytes for the double, 2
  // and 4 bytes for the integers and one byte for the flag. For group code 310 it is a length byte
  // followed by that many bytes.
  const std::string data = bin("\0\0SECTION\0"s + "\x0A\0"s + le(1.25) + "\x46\0"s + le<int16_t>(-3) +
                               "\x5A\0"s + le<int32_t>(70000) + "\x22\x01"s + "\x01" +
                               "\x36\x01"s + "\x03\xAB\xCD\xEF"s + "\0\0EOF\0"s);
  DxfTagReader reader(data);
  EXPECT_EQ(reader.format(), DxfFormat::Binary);
  EXPECT_FALSE(reader.oneByteCodes());
  EXPECT_EQ(reader.preamble(), kDxfBinarySentinel);
  ReadAll r = readAll(reader);
  ASSERT_FALSE(r.failed) << r.error.describe();
  ASSERT_EQ(r.tags.size(), 7u);
  EXPECT_EQ(r.tags[0].code, 0);
  EXPECT_EQ(r.tags[0].value, "SECTION");
  // Offset 22 is just past the sentinel; binary tags have no line number and no code text.
  EXPECT_EQ(r.tags[0].offset, 22u);
  EXPECT_EQ(r.tags[0].line, 0u);
  EXPECT_TRUE(r.tags[0].codeText.empty());
  double d = 0;
  int64_t i = 0;
  bool b = false;
  // The typed accessors read the raw little-endian bytes that the tags carry.
  ASSERT_TRUE(toDouble(r.tags[1], DxfFormat::Binary, d));
  EXPECT_EQ(d, 1.25);
  ASSERT_TRUE(toInt(r.tags[2], DxfFormat::Binary, i));
  EXPECT_EQ(i, -3);
  ASSERT_TRUE(toInt(r.tags[3], DxfFormat::Binary, i));
  EXPECT_EQ(i, 70000);
  EXPECT_EQ(r.tags[4].code, 290);
  ASSERT_TRUE(toBool(r.tags[4], DxfFormat::Binary, b));
  EXPECT_TRUE(b);
  EXPECT_EQ(r.tags[5].code, 310);
  EXPECT_EQ(r.tags[5].value, "\xAB\xCD\xEF");
  EXPECT_EQ(r.tags[6].value, "EOF");
  EXPECT_TRUE(reader.atEnd());
}

TEST(TagReaderBinary, OneByteCodesOfR12WithEscapedLargeCodes) {
  // With one-byte codes each code is a single byte, and after the byte 255 a two-byte code
  // follows, here 1001.
  const std::string data =
      bin("\0SECTION\0"s + "\x0A"s + le(2.5) + "\xFF\xE9\x03"s + "ACAD\0"s + "\0EOF\0"s);
  DxfTagReader reader(data);
  EXPECT_TRUE(reader.oneByteCodes());
  ReadAll r = readAll(reader);
  ASSERT_FALSE(r.failed) << r.error.describe();
  ASSERT_EQ(r.tags.size(), 4u);
  EXPECT_EQ(r.tags[1].code, 10);
  // The second tag starts after the 22-byte sentinel and the first tag's 9 bytes: one code byte, 7
  // letters and the NUL.
  EXPECT_EQ(r.tags[1].offset, 22u + 9u);
  EXPECT_EQ(r.tags[2].code, 1001);
  EXPECT_EQ(r.tags[2].value, "ACAD");
  EXPECT_EQ(r.tags[3].value, "EOF");
}

TEST(TagReaderBinary, FirstTagCommentDecidesCodeWidth) {
  // The two inputs differ only in the escape byte before the first code, so the reader must decide
  // the code width from the first tag alone; both then read the same tags.
  const std::string twoByteData = bin("\xE7\x03hello\0"s + "\0\0EOF\0"s);
  const std::string oneByteData = bin("\xFF\xE7\x03hello\0"s + "\0EOF\0"s);
  DxfTagReader twoByte(twoByteData);
  EXPECT_FALSE(twoByte.oneByteCodes());
  DxfTagReader oneByte(oneByteData);
  EXPECT_TRUE(oneByte.oneByteCodes());
  for (DxfTagReader* reader : {&twoByte, &oneByte}) {
    ReadAll r = readAll(*reader);
    ASSERT_FALSE(r.failed) << r.error.describe();
    ASSERT_EQ(r.tags.size(), 2u);
    EXPECT_EQ(r.tags[0].code, 999);
    EXPECT_EQ(r.tags[0].value, "hello");
  }
}

// One real file and what it must give: its code width and the value after $ACADVER.
struct RealBinary {
  const char* file;
  bool oneByteCodes;
  const char* acadver;
};

class TagReaderRealBinaryTest : public testing::TestWithParam<RealBinary> {};

TEST_P(TagReaderRealBinaryTest, DetectsCodeWidthAndReadsToEof) {
  // An empty string stops the test before the reader sees it.
  const std::string data = test::readFile(test::realDxf(GetParam().file));
  ASSERT_FALSE(data.empty());
  DxfTagReader reader(data);
  EXPECT_EQ(reader.format(), DxfFormat::Binary);
  EXPECT_EQ(reader.oneByteCodes(), GetParam().oneByteCodes);
  ReadAll r = readAll(reader);
  ASSERT_FALSE(r.failed) << r.error.describe();
  // The first four tags are the HEADER opening and its version variable, and the last is EOF.
  ASSERT_GE(r.tags.size(), 5u);
  EXPECT_EQ(r.tags[0].code, 0);
  EXPECT_EQ(r.tags[0].value, "SECTION");
  EXPECT_EQ(r.tags[1].value, "HEADER");
  EXPECT_EQ(r.tags[2].code, 9);
  EXPECT_EQ(r.tags[2].value, "$ACADVER");
  EXPECT_EQ(r.tags[3].value, GetParam().acadver);
  EXPECT_EQ(r.tags.back().code, 0);
  EXPECT_EQ(r.tags.back().value, "EOF");
  // Every entity or object type name is an upper-case word, which a reading
  // with the wrong code width or value sizes would not produce.
  for (const DxfTag& tag : r.tags) {
    if (tag.code != 0) continue;
    ASSERT_FALSE(tag.value.empty());
    for (char c : tag.value)
      ASSERT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
          << "0/" << tag.value << " at byte " << tag.offset;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, TagReaderRealBinaryTest,
    testing::Values(RealBinary{"acadsharp_sample_AC1009_binary.dxf", true, "AC1009"},
                    RealBinary{"ezdxf_bin_dxf_r13.dxf", false, "AC1012"},
                    RealBinary{"ezdxf_bin_dxf_r14.dxf", false, "AC1014"},
                    RealBinary{"ezdxf_bin_dxf_r2000.dxf", false, "AC1015"},
                    RealBinary{"acadsharp_sample_AC1018_binary.dxf", false, "AC1018"},
                    RealBinary{"acadsharp_sample_AC1032_binary.dxf", false, "AC1032"}));

// One broken input: how many tags must read before the failure, and the exact message of its one
// error.
struct BadInput {
  const char* name;
  std::string data;
  size_t goodTags;       // tags read before the error
  std::string described;  // DxfError::describe()
};

class TagReaderBadInputTest : public testing::TestWithParam<BadInput> {};

TEST_P(TagReaderBadInputTest, GivesOneClearError) {
  DxfTagReader reader(GetParam().data);
  ReadAll r = readAll(reader);
  EXPECT_EQ(r.tags.size(), GetParam().goodTags);
  ASSERT_TRUE(r.failed);
  EXPECT_EQ(r.error.describe(), GetParam().described);
  // The reader stays failed with the same error.
  DxfTag tag;
  EXPECT_FALSE(reader.next(tag));
  EXPECT_EQ(reader.error().describe(), GetParam().described);
}

// Text errors name a line, binary errors a byte offset. In the binary rows the sentinel takes 22
// bytes, and the two-byte code 0 with SECTION and its NUL takes 10 more. A failing second tag
// therefore starts at 32 and its value at 34, where the truncated double has only 3 of its 8
// bytes. The R12 row uses one-byte codes, putting its failure at 22 + 9 = 31. Each name becomes
// the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Table, TagReaderBadInputTest,
    testing::Values(
        BadInput{"Empty", "", 0, "byte 0: the file is empty"},
        BadInput{"TruncatedValue", "  0\nSECTION\n  2\n", 1,
                 "line 3: group code 2 has no value: the file ends"},
        BadInput{"OddLines", "  0\nSECTION\n  2", 1,
                 "line 3: group code 2 has no value: the file ends"},
        BadInput{"CodeNotANumber", "  0\nSECTION\n1x\nfoo\n", 1,
                 "line 3: group code \"1x\" is not a number"},
        BadInput{"EmptyCodeLine", "  0\nSECTION\n\nfoo\n", 1,
                 "line 3: group code \"\" is not a number"},
        BadInput{"CodeOutOfRange", "70000\nx\n", 0,
                 "line 1: group code \"70000\" is out of range (0..65535)"},
        BadInput{"DoubleNotANumber", "  0\nLINE\n 10\nabc\n", 1,
                 "line 4: value \"abc\" of group code 10 is not a number"},
        BadInput{"IntegerNotAnInteger", " 70\n1.5\n", 0,
                 "line 2: value \"1.5\" of group code 70 is not an integer"},
        BadInput{"NulInAscii", "  0\nSEC\0TION\n"s, 0, "line 2: NUL byte in an ASCII DXF file"},
        BadInput{"SentinelOnly", std::string(kDxfBinarySentinel), 0,
                 "byte 22: no tags after the binary DXF sentinel"},
        BadInput{"SentinelThenGarbage", bin("\x07\x07garbage"), 0,
                 "byte 22: binary group code 1799 is not a DXF group code"},
        BadInput{"TruncatedBinaryDouble", bin("\0\0SECTION\0"s + "\x0A\0\x01\x02\x03"s), 1,
                 "byte 34: truncated binary value: group code 10 needs 8 bytes, 3 left"},
        BadInput{"UnterminatedBinaryString", bin("\0\0SECTION\0"s + "\x02\0HEAD"s), 1,
                 "byte 34: truncated binary value: the string of group code 2 has no "
                 "terminating NUL"},
        BadInput{"TruncatedBinaryChunk", bin("\0\0SECTION\0"s + "\x36\x01\x05\x01\x02"s), 1,
                 "byte 34: truncated binary value: group code 310 needs 5 bytes, 2 left"},
        BadInput{"TruncatedBinaryCode", bin("\0\0SECTION\0"s + "\x0A"s), 1,
                 "byte 32: truncated binary group code"},
        BadInput{"EscapedSmallR12Code", bin("\0SECTION\0"s + "\xFF\x0A\0"s + "12345678"), 1,
                 "byte 31: binary group code 10 written with the 255 escape of larger codes"}),
    [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });

TEST(TagReaderAscii, ErrorMessageShowsControlBytesEscaped) {
  // Bytes outside printable ASCII appear in the message as upper-case \xNN escapes, while
  // printable ones stay as they are.
  DxfTagReader reader(std::string_view("\x01\xFFz\nx\n"));
  DxfTag tag;
  EXPECT_FALSE(reader.next(tag));
  EXPECT_EQ(reader.error().describe(), "line 1: group code \"\\x01\\xFFz\" is not a number");
}

}  // namespace
}  // namespace yqdxf
