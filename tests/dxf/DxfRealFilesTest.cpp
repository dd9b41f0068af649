// The tag layer over the drawings in tests/realdxf (made by AutoCAD,
// BricsCAD, QCAD, LibreCAD, ArchiCAD, ...).
#include "DxfGroupCodeType.h"
#include "DxfTagReader.h"
#include "DxfTagWriter.h"
#include "DxfTestFiles.h"
#include "DxfTextCodec.h"
#include "YqTestPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cmath>
#include <optional>

namespace yqdxf {
namespace {

std::string fileName(const testing::TestParamInfo<std::filesystem::path>& info) {
  std::string name = info.param.stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class RealFileTest : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(RealFileTest, WritingEveryTagBackReproducesTheFile) {
  const std::string data = test::readFile(GetParam());
  ASSERT_FALSE(data.empty());
  DxfTagReader reader(data);
  std::string out;
  DxfTagWriter writer(out, DxfTagWriter::optionsLike(reader));
  writer.writeRaw(reader.preamble());
  DxfTag tag;
  DxfTag last;
  while (reader.next(tag)) {
    ASSERT_TRUE(writer.writeTag(tag)) << "tag " << tag.code << " at byte " << tag.offset;
    last = tag;
  }
  ASSERT_FALSE(reader.failed()) << reader.error().describe();
  EXPECT_EQ(last.code, 0);
  EXPECT_EQ(last.value, "EOF");
  writer.writeRaw(reader.rest());
  ASSERT_EQ(out.size(), data.size());
  EXPECT_TRUE(out == data) << "first difference at byte "
                           << (std::mismatch(out.begin(), out.end(), data.begin()).first -
                               out.begin());
}

TEST_P(RealFileTest, EveryStringDecodesAndRoundTripsThroughTheCodec) {
  const std::string data = test::readFile(GetParam());
  DxfError error;
  size_t strings = 0;
  const bool ok = scanAll(data, &error, [&](const DxfTag& tag, const YqString& text,
                                            const DxfTextCodec& codec) {
    ++strings;
    YqString back;
    std::string message;
    ASSERT_TRUE(codec.decode(codec.encode(text), back, &message)) << message;
    ASSERT_EQ(back, text) << "tag at byte " << tag.offset;
  });
  EXPECT_TRUE(ok) << error.describe();
  EXPECT_GT(strings, 0u);
}

INSTANTIATE_TEST_SUITE_P(RealDxf, RealFileTest, testing::ValuesIn(test::realDxfFiles()),
                         fileName);

// Runs whenever the program starts (every test case is a process of its own):
// it reads only the head of each file.
std::vector<std::filesystem::path> binaryFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& path : yqtest::allDrawingsIn({yqtest::realDxfPath()}))
    if (test::readHead(path, kDxfBinarySentinel.size()) == kDxfBinarySentinel) files.push_back(path);
  return yqtest::drawingSample(std::move(files));
}

// The codec of a file's header ($ACADVER, $DWGCODEPAGE) for `format`.
DxfTextCodec headerCodec(std::string_view data, DxfFormat format) {
  DxfTagReader reader(data);
  DxfTag tag;
  std::string_view variable, acadver, codepage;
  while (reader.next(tag) && !(tag.code == 0 && tag.value == "ENDSEC")) {
    if (variable == "$ACADVER") acadver = tag.value;
    if (variable == "$DWGCODEPAGE") codepage = tag.value;
    variable = tag.code == 9 ? tag.value : std::string_view();
  }
  std::string error;
  std::optional<DxfTextCodec> codec = DxfTextCodec::forHeader(acadver, codepage, &error, format);
  EXPECT_TRUE(codec) << error;
  return codec ? std::move(*codec) : DxfTextCodec::utf8(format);
}

// Writes `tag` read from a file of `from` to `writer`, re-encoding strings the
// writer cannot copy (control characters, carets) from `source` to `target`.
bool convertTag(DxfTagWriter& writer, const DxfTag& tag, DxfFormat from,
                const DxfTextCodec& source, const DxfTextCodec& target) {
  if (writer.writeTag(tag, from)) return true;
  if (dxfValueType(tag.code) != DxfValueType::String) return false;
  YqString text;
  std::string error;
  return source.decode(tag.value, text, &error) && writer.writeTag(tag.code, target.encode(text));
}

class RealBinaryFileTest : public testing::TestWithParam<std::filesystem::path> {};

// Binary -> ASCII -> binary gives the original bytes: every value survives the
// text form (shortest round-trip doubles, hex chunks, caret notation).
TEST_P(RealBinaryFileTest, ConvertsToAsciiAndBackUnchanged) {
  const std::string data = test::readFile(GetParam());
  const DxfTextCodec binaryCodec = headerCodec(data, DxfFormat::Binary);
  const DxfTextCodec asciiCodec = headerCodec(data, DxfFormat::Ascii);
  DxfTagReader binary(data);
  std::string ascii;
  DxfTagWriter toAscii(ascii, DxfFormat::Ascii);
  DxfTag tag;
  while (binary.next(tag))
    ASSERT_TRUE(convertTag(toAscii, tag, DxfFormat::Binary, binaryCodec, asciiCodec)) << tag.offset;
  ASSERT_FALSE(binary.failed()) << binary.error().describe();

  DxfTagReader text(ascii);
  std::string back;
  DxfTagWriter toBinary(back, DxfWriterOptions{DxfFormat::Binary, false, binary.oneByteCodes()});
  toBinary.writeSentinel();
  while (text.next(tag))
    ASSERT_TRUE(convertTag(toBinary, tag, DxfFormat::Ascii, asciiCodec, binaryCodec)) << tag.line;
  ASSERT_FALSE(text.failed()) << text.error().describe();
  ASSERT_EQ(back.size(), data.size());
  EXPECT_TRUE(back == data);
}

INSTANTIATE_TEST_SUITE_P(RealDxf, RealBinaryFileTest, testing::ValuesIn(binaryFiles()), fileName);

// Half a unit in the last place of a number as printed ("62.8993": 0.00005),
// a little more for AutoCAD's own rounding.
double printedPrecision(std::string_view text) {
  const size_t point = text.find('.');
  const size_t exponent = text.find_first_of("eE");
  int decimals = 0;
  if (point != std::string_view::npos)
    for (size_t i = point + 1; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
         ++i)
      ++decimals;
  int power = 0;
  if (exponent != std::string_view::npos) power = std::atoi(std::string(text.substr(exponent + 1)).c_str());
  return 0.6 * std::pow(10.0, power - decimals);
}

// AutoCAD saved the same R12 drawing as ASCII and as binary: both read as the
// same tags with the same strings (but for handles, which each export numbers
// afresh) and, in the ENTITIES section, the same numbers (the header and tables
// differ in time stamps and table sizes).
TEST(RealFiles, R12BinaryAndAsciiTwinsHoldTheSameTags) {
  const std::string asciiData = test::readFile(test::realDxf("acadsharp_sample_AC1009_ascii.dxf"));
  const std::string binaryData =
      test::readFile(test::realDxf("acadsharp_sample_AC1009_binary.dxf"));
  DxfTagReader ascii(asciiData);
  DxfTagReader binary(binaryData);
  DxfTag a, b;
  size_t count = 0, numbersCompared = 0;
  bool inEntities = false;
  while (ascii.next(a)) {
    ASSERT_TRUE(binary.next(b)) << "binary ends early at tag " << count;
    ++count;
    ASSERT_EQ(a.code, b.code) << "line " << a.line;
    if (a.code == 2 && a.value == "ENTITIES") inEntities = true;
    if (a.code == 0 && a.value == "ENDSEC") inEntities = false;
    const DxfValueType type = dxfValueType(a.code);
    if (type == DxfValueType::Double) {
      double x = 0, y = 0;
      ASSERT_TRUE(toDouble(a, DxfFormat::Ascii, x));
      ASSERT_TRUE(toDouble(b, DxfFormat::Binary, y));
      if (inEntities) {
        ASSERT_LE(std::fabs(x - y), printedPrecision(a.value) + 2e-15 * std::fabs(y))
            << "line " << a.line;
        ++numbersCompared;
      }
    } else if (isIntegerType(type)) {
      int64_t x = 0, y = 0;
      ASSERT_TRUE(toInt(a, DxfFormat::Ascii, x));
      ASSERT_TRUE(toInt(b, DxfFormat::Binary, y));
      if (inEntities) {
        ASSERT_EQ(x, y) << "line " << a.line;
        ++numbersCompared;
      }
    } else if (a.code != 5) {
      ASSERT_EQ(a.value, b.value) << "line " << a.line;
    }
  }
  EXPECT_FALSE(ascii.failed()) << ascii.error().describe();
  EXPECT_FALSE(binary.next(b));
  EXPECT_FALSE(binary.failed()) << binary.error().describe();
  EXPECT_GT(count, 40000u);
  EXPECT_GT(numbersCompared, 5000u);
}

}  // namespace
}  // namespace yqdxf
