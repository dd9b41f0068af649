/*
 * Tests the number parsers parseDxfDouble and parseDxfInt against tables of accepted and refused
 * texts, and against the C library's strtod on thousands of generated decimals. It then checks the
 * typed accessors that turn a tag's value into a double, integer, flag, handle, byte string or raw
 * string. The accessors take the file format: ASCII values are parsed as text, while binary values
 * are read as little-endian bytes whose size must fit the group code. Each accessor refuses group
 * codes of the wrong type.
 */
#include "DxfTag.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace yqdxf {
namespace {

struct DoubleCase {
  const char* text;
  bool ok;
  double value;
};

class ParseDoubleTest : public testing::TestWithParam<DoubleCase> {};

TEST_P(ParseDoubleTest, AcceptsDxfNumbersOnly) {
  // Starts from a value no case expects, so a passing case shows the parser wrote it; what a
  // failed parse leaves behind is not checked.
  double v = -12345.0;
  EXPECT_EQ(parseDxfDouble(GetParam().text, v), GetParam().ok) << GetParam().text;
  if (GetParam().ok) {
    EXPECT_EQ(v, GetParam().value) << GetParam().text;
  }
}

// Blanks and tabs around a number are allowed, as are a leading sign and a point with digits on
// one side only. Words such as inf and nan, hex, commas, inner blanks and a value past the double
// range are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseDoubleTest,
    testing::Values(DoubleCase{"0.0", true, 0.0}, DoubleCase{"-0.5", true, -0.5},
                    DoubleCase{"+2.25", true, 2.25}, DoubleCase{".5", true, 0.5},
                    DoubleCase{"5.", true, 5.0}, DoubleCase{"12", true, 12.0},
                    DoubleCase{"1.0E+20", true, 1e20}, DoubleCase{"-2.5e-3", true, -2.5e-3},
                    DoubleCase{"  138.0681249415453  ", true, 138.0681249415453},
                    DoubleCase{"\t1\t", true, 1.0}, DoubleCase{"", false, 0},
                    DoubleCase{"   ", false, 0}, DoubleCase{"abc", false, 0},
                    DoubleCase{"1.5x", false, 0}, DoubleCase{"1 2", false, 0},
                    DoubleCase{"inf", false, 0}, DoubleCase{"nan", false, 0},
                    DoubleCase{"-", false, 0}, DoubleCase{"1e999", false, 0},
                    DoubleCase{"0x10", false, 0}, DoubleCase{"1,5", false, 0}));

// Numbers of few digits take a shorter road; they must read exactly as the
// C library reads them (correctly rounded), sign of zero included.
TEST(ParseDouble, ShortDecimalsReadAsTheCLibraryReadsThem) {
  // Includes halfway and near-halfway decimals, numbers around 2^53 and long fractions, where a
  // shortcut could round differently from a correctly rounded read.
  std::vector<std::string> texts = {"0.1", "0.3", "-0.0", "0.000000000000001", "123456789012345",
                                    "1234567890.12345", "99999999999999.9", "2.675", "1.005",
                                    "0.1000000000000000055511151231257827", "4503599627370497.5",
                                    "9007199254740993", "-16.15", "5.", ".5", "-.5",
                                    // 16 digits: at most 2^53 as an integer, and just above.
                                    "9007199254740992", "900719925474099.2", ".9007199254740992",
                                    "1234567.890123456", "939335.5630958027", "-0.9007199254740993"};
  // Many more: up to 19 digits (short ones and some that are not) with the
  // point anywhere.
  uint64_t state = 20261214;
  // A fixed seed and a multiply-add step give the same 20000 texts on every run, so a failure can
  // be reproduced.
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // Takes 1 to 19 leading digits of the state's decimal form; when that form is shorter, substr
    // stops at its end.
    const std::string digits = std::to_string(state >> 1).substr(0, 1 + (state >> 3) % 19);
    // The point goes anywhere from before the first digit to after the last, so texts like .5 and
    // 5. come up too. Bit 11 adds a minus sign about half the time.
    const size_t point = (state >> 7) % (digits.size() + 1);
    std::string text = (state >> 11) & 1 ? "-" : "";
    text.append(digits, 0, point).append(1, '.').append(digits, point, std::string::npos);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    double ours = 1.0;
    ASSERT_TRUE(parseDxfDouble(text, ours)) << text;
    const double theirs = std::strtod(text.c_str(), nullptr);
    // Bits are compared rather than values, because -0.0 == 0.0 would let a wrong sign of zero
    // pass.
    EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << text << ": " << ours << " against " << theirs;
  }
}

struct IntCase {
  const char* text;
  bool ok;
  int64_t value;
};

class ParseIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(ParseIntTest, AcceptsDecimalIntegersWithBlanks) {
  int64_t v = -777;
  EXPECT_EQ(parseDxfInt(GetParam().text, v), GetParam().ok) << GetParam().text;
  if (GetParam().ok) {
    EXPECT_EQ(v, GetParam().value) << GetParam().text;
  }
}

// INT64_MAX is the largest accepted value, and one more is refused rather than wrapped. Decimal
// points, inner blanks and a lone sign are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntTest,
    testing::Values(IntCase{"0", true, 0}, IntCase{"     0", true, 0},
                    IntCase{"      155", true, 155}, IntCase{"    -3", true, -3},
                    IntCase{"+7", true, 7}, IntCase{"9223372036854775807", true, INT64_MAX},
                    IntCase{"9223372036854775808", false, 0}, IntCase{"1.0", false, 0},
                    IntCase{"", false, 0}, IntCase{"x1", false, 0}, IntCase{"1 1", false, 0},
                    IntCase{"-", false, 0}));

// An ASCII tag needs only its code and value text for the accessors.
DxfTag asciiTag(int code, std::string_view value) { return DxfTag{code, value}; }

template <typename T>
std::string le(T v) {
  std::string s(sizeof(T), '\0');
  std::memcpy(s.data(), &v, sizeof(T));
  return s;
}

TEST(TagAccessors, AsciiValuesParseByGroupCodeType) {
  double d = 0;
  int64_t i = 0;
  bool b = false;
  EXPECT_TRUE(toDouble(asciiTag(10, "  1.5 "), DxfFormat::Ascii, d));
  EXPECT_EQ(d, 1.5);
  EXPECT_FALSE(toDouble(asciiTag(10, "abc"), DxfFormat::Ascii, d));
  EXPECT_TRUE(toDouble(asciiTag(70, "     3"), DxfFormat::Ascii, d));
  EXPECT_EQ(d, 3.0);
  EXPECT_FALSE(toDouble(asciiTag(1, "1.5"), DxfFormat::Ascii, d)) << "string code";

  EXPECT_TRUE(toInt(asciiTag(70, "     0"), DxfFormat::Ascii, i));
  EXPECT_EQ(i, 0);
  EXPECT_TRUE(toInt(asciiTag(90, "      155"), DxfFormat::Ascii, i));
  EXPECT_EQ(i, 155);
  EXPECT_TRUE(toInt(asciiTag(160, "                 -9"), DxfFormat::Ascii, i));
  EXPECT_EQ(i, -9);
  // toInt refuses a double group code even when its text is a whole number.
  EXPECT_FALSE(toInt(asciiTag(10, "1"), DxfFormat::Ascii, i)) << "double code";
  EXPECT_FALSE(toInt(asciiTag(70, "1.0"), DxfFormat::Ascii, i));

  EXPECT_TRUE(toBool(asciiTag(290, "     1"), DxfFormat::Ascii, b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(toBool(asciiTag(290, "0"), DxfFormat::Ascii, b));
  EXPECT_FALSE(b);
  EXPECT_FALSE(toBool(asciiTag(1, "1"), DxfFormat::Ascii, b));

  // rawString gives the value with its blanks kept.
  EXPECT_EQ(rawString(asciiTag(1, "  text  ")), "  text  ");
}

TEST(TagAccessors, BinaryValuesAreLittleEndianBytes) {
  const std::string d8 = le(-2.75), i16 = le<int16_t>(-2), i32 = le<int32_t>(100000),
                    i64 = le<int64_t>(-5000000000LL), flag(1, '\x01');
  double d = 0;
  int64_t i = 0;
  bool b = false;
  // A binary double must be exactly 8 bytes; the 4-byte prefix on the next line is refused.
  EXPECT_TRUE(toDouble(DxfTag{40, d8}, DxfFormat::Binary, d));
  EXPECT_EQ(d, -2.75);
  EXPECT_FALSE(toDouble(DxfTag{40, std::string_view(d8).substr(0, 4)}, DxfFormat::Binary, d));
  EXPECT_TRUE(toInt(DxfTag{70, i16}, DxfFormat::Binary, i));
  EXPECT_EQ(i, -2);
  EXPECT_TRUE(toInt(DxfTag{90, i32}, DxfFormat::Binary, i));
  EXPECT_EQ(i, 100000);
  EXPECT_TRUE(toInt(DxfTag{160, i64}, DxfFormat::Binary, i));
  EXPECT_EQ(i, -5000000000LL);
  // Integer codes need their own width: code 90 takes 4 bytes, so a 2-byte value is refused.
  EXPECT_FALSE(toInt(DxfTag{90, i16}, DxfFormat::Binary, i)) << "wrong size";
  EXPECT_TRUE(toBool(DxfTag{290, flag}, DxfFormat::Binary, b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(toDouble(DxfTag{70, i16}, DxfFormat::Binary, d));
  EXPECT_EQ(d, -2.0);
}

TEST(TagAccessors, HandlesAndBinaryChunks) {
  uint64_t h = 0;
  // Handles are hex text in either case, at most 16 digits, which fill all 64 bits. Seventeen
  // digits, a non-hex digit or a code that is not a handle code all fail.
  EXPECT_TRUE(toHandle(asciiTag(5, "1F"), DxfFormat::Ascii, h));
  EXPECT_EQ(h, 0x1Fu);
  EXPECT_TRUE(toHandle(asciiTag(330, "ffffffffffffffff"), DxfFormat::Ascii, h));
  EXPECT_EQ(h, UINT64_MAX);
  EXPECT_FALSE(toHandle(asciiTag(330, "1FFFFFFFFFFFFFFFF"), DxfFormat::Ascii, h)) << "17 digits";
  EXPECT_FALSE(toHandle(asciiTag(330, "G1"), DxfFormat::Ascii, h));
  EXPECT_FALSE(toHandle(asciiTag(10, "1"), DxfFormat::Ascii, h));

  std::string bytes;
  // ASCII chunks are hex pairs turned into bytes, so an odd digit count fails. Binary chunks are
  // already bytes and come back as they are. String code 1 is refused.
  EXPECT_TRUE(toBytes(asciiTag(310, "00FFa0"), DxfFormat::Ascii, bytes));
  EXPECT_EQ(bytes, std::string("\x00\xFF\xA0", 3));
  EXPECT_FALSE(toBytes(asciiTag(310, "0F0"), DxfFormat::Ascii, bytes)) << "odd digits";
  EXPECT_FALSE(toBytes(asciiTag(1004, "0G"), DxfFormat::Ascii, bytes));
  EXPECT_TRUE(toBytes(DxfTag{1004, std::string_view("\x01\x02", 2)}, DxfFormat::Binary, bytes));
  EXPECT_EQ(bytes, "\x01\x02");
  EXPECT_FALSE(toBytes(asciiTag(1, "00"), DxfFormat::Ascii, bytes));
}

}  // namespace
}  // namespace yqdxf
