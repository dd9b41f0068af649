/*
 * Tests the codec that turns DXF string values into UTF-16 text and back. forHeader picks the
 * encoding from $ACADVER and $DWGCODEPAGE. decode reports failures through an error string. encode
 * writes what the code page cannot hold as \U+ escapes, and the format argument decides whether
 * control characters use caret notation. The last tests run scanAll over small in-memory files and
 * check that a header value switches the codec for later strings and that errors carry a line
 * number.
 */
#include "DxfTextCodec.h"

#include "DxfTag.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace yqdxf {
namespace {

using namespace std::string_literals;

// A rejected header fails the current test but still yields a UTF-8 codec, so the caller keeps
// running and reports its own mismatches instead of dereferencing an empty optional.
DxfTextCodec codecFor(std::string_view acadver, std::string_view codepage) {
  std::string error;
  std::optional<DxfTextCodec> codec = DxfTextCodec::forHeader(acadver, codepage, &error);
  EXPECT_TRUE(codec.has_value()) << error;
  if (!codec) return DxfTextCodec::utf8();
  return std::move(*codec);
}

// Whatever decode left in out is returned even on failure; the failure itself is recorded by the
// EXPECT together with the codec's message.
YqString decoded(const DxfTextCodec& codec, std::string_view raw) {
  YqString out;
  std::string error;
  EXPECT_TRUE(codec.decode(raw, out, &error)) << error;
  return out;
}

// From AC1021 on the code page is ignored and UTF-8 is used. Older versions take the code page: an
// empty one gives ANSI_1252, and the match ignores case while the name comes back upper case. An
// empty $ACADVER falls back to the code page alone.
TEST(TextCodec, HeaderSelectsTheEncoding) {
  EXPECT_TRUE(codecFor("AC1021", "ANSI_936").isUtf8()) << "R2007 and later are UTF-8";
  EXPECT_TRUE(codecFor("AC1032", "").isUtf8());
  EXPECT_EQ(codecFor("AC1018", "ANSI_936").name(), "ANSI_936");
  EXPECT_EQ(codecFor("AC1015", "").name(), "ANSI_1252") << "missing code page";
  EXPECT_EQ(codecFor("AC1012", "ansi_1252").name(), "ANSI_1252") << "case-insensitive";
  EXPECT_EQ(codecFor("", "DOS437").name(), "DOS437") << "headerless file";
}

// An unrecognised version string is rejected even when its code page is valid, and either failure
// gives an empty optional plus a quoted message.
TEST(TextCodec, UnknownCodePageOrVersionIsRejected) {
  std::string error;
  EXPECT_FALSE(DxfTextCodec::forHeader("AC1015", "ANSI_99999", &error));
  EXPECT_EQ(error, "unknown code page \"ANSI_99999\"");
  EXPECT_FALSE(DxfTextCodec::forHeader("R2000", "ANSI_1252", &error));
  EXPECT_EQ(error, "unknown $ACADVER \"R2000\"");
}

TEST(TextCodec, Ansi936BytesDecodeAndEncodeBack) {
  const DxfTextCodec codec = codecFor("AC1015", "ANSI_936");
  const std::string gbk = "\xBF\xCD\xCC\xFC";  // 客厅
  EXPECT_EQ(decoded(codec, gbk), u"客厅");
  EXPECT_EQ(codec.encode(u"客厅"), gbk);
  EXPECT_EQ(codec.encode(u"客厅 A-1"), gbk + " A-1");
}

// name labels the generated test, acadver and codepage pick the codec through codecFor, raw is the
// value's bytes and text the expected UTF-16 result.
struct EscapeCase {
  const char* name;
  const char* acadver;
  const char* codepage;
  std::string raw;
  std::u16string text;
};

class TextCodecEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(TextCodecEscapeTest, Decodes) {
  EXPECT_EQ(decoded(codecFor(GetParam().acadver, GetParam().codepage), GetParam().raw),
            GetParam().text);
}

// \U+ takes exactly four hex digits in either case, two escapes can form a surrogate pair, and \M+
// is read whatever the file's code page. NotEscapes keeps short, lowercase-u and out-of-range
// forms literal. In a Shift-JIS file a trail byte equal to the ASCII backslash must not start an
// escape. ^I, ^J and ^@ become tab, newline and NUL, "^ " becomes one caret, and other carets
// stay.
INSTANTIATE_TEST_SUITE_P(
    Table, TextCodecEscapeTest,
    testing::Values(
        EscapeCase{"UnicodeEscape", "AC1015", "ANSI_1252", "\\U+5BA2\\U+5385", u"客厅"},
        EscapeCase{"UnicodeEscapeLowerHex", "AC1015", "ANSI_1252", "x\\U+5ba2y", u"x客y"},
        EscapeCase{"UnicodeEscapeInUtf8File", "AC1032", "ANSI_1252", "\\U+00B0 \xC2\xB0",
                   u"° °"},
        EscapeCase{"SurrogatePair", "AC1015", "ANSI_1252", "\\U+D83D\\U+DE00", u"\U0001F600"},
        EscapeCase{"GbkEscape", "AC1015", "ANSI_1252", "\\M+5BFCD\\M+5CCFC", u"客厅"},
        EscapeCase{"ShiftJisEscape", "AC1015", "ANSI_1252", "\\M+193FA\\M+1967B", u"日本"},
        EscapeCase{"Big5Escape", "AC1015", "ANSI_1252", "\\M+2A4A4", u"中"},
        EscapeCase{"WansungEscape", "AC1015", "ANSI_1252", "\\M+3C7D1", u"한"},
        EscapeCase{"NotEscapes", "AC1015", "ANSI_1252", "\\U+5BA \\u+5BA2 \\M+6BFCD \\P \\\\",
                   u"\\U+5BA \\u+5BA2 \\M+6BFCD \\P \\\\"},
        EscapeCase{"ShiftJisTrailByte5C", "AC1015", "ANSI_932", "\x95\x5C\\U+0041", u"表A"},
        EscapeCase{"Latin1252", "AC1015", "ANSI_1252", "caf\xE9", u"café"},
        EscapeCase{"Carets", "AC1032", "", "a^Ib^Jc^ d^@e", YqString(u"a\tb\nc^d") + u'\0' + u"e"},
        EscapeCase{"LiteralCarets", "AC1032", "", "\\S1^2; x^ ^a ^", u"\\S1^2; x^^a ^"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

// Positions are zero-based byte offsets: the bad byte in "ab\xFF" is at 2. In the five-byte input
// the first three bytes are one whole sequence, so the cut-off one starting at 3 is reported. The
// literal is split so the hex escape does not swallow "cd".
TEST(TextCodec, InvalidUtf8InAnR2018FileIsReportedWithItsByte) {
  const DxfTextCodec codec = codecFor("AC1032", "ANSI_1252");
  YqString out;
  std::string error;
  EXPECT_FALSE(codec.decode("ab\xFF" "cd", out, &error));
  EXPECT_EQ(error, "invalid UTF-8 byte sequence at byte 2 of the text");
  EXPECT_FALSE(codec.decode("\xE5\xAE\xA2\xE5\x8E", out, &error)) << "truncated sequence";
  EXPECT_EQ(error, "invalid UTF-8 byte sequence at byte 3 of the text");
}

// A lead byte with no trail byte fails at its offset, 2, while a \M+ escape that maps to nothing
// is reported by character index, not byte.
TEST(TextCodec, InvalidMultiByteInputIsReported) {
  const DxfTextCodec codec = codecFor("AC1015", "ANSI_936");
  YqString out;
  std::string error;
  EXPECT_FALSE(codec.decode("ok\xBF", out, &error));
  EXPECT_EQ(error, "invalid ANSI_936 byte sequence at byte 2 of the text");
  EXPECT_FALSE(codec.decode("\\M+5FFFF", out, &error));
  EXPECT_EQ(error, "\\M+5 escape at character 0 names no single character");
}

// Under ANSI_1252 every non-ASCII character is escaped, even ones the code page has, and decoding
// that output restores the original text.
TEST(TextCodec, ChineseInAnAnsi1252FileBecomesUnicodeEscapes) {
  const DxfTextCodec codec = codecFor("AC1015", "ANSI_1252");
  EXPECT_EQ(codec.encode(u"客厅"), "\\U+5BA2\\U+5385");
  EXPECT_EQ(codec.encode(u"café"), "caf\\U+00E9") << "every non-ASCII character, as AutoCAD";
  EXPECT_EQ(decoded(codec, codec.encode(u"客厅 café")), u"客厅 café");
}

// Only characters the code page lacks are escaped; one beyond the BMP becomes one \U+ escape per
// surrogate half, and a UTF-8 codec escapes nothing.
TEST(TextCodec, CharactersTheCodePageLacksBecomeUnicodeEscapes) {
  const DxfTextCodec cp1250 = codecFor("AC1015", "ANSI_1250");
  EXPECT_EQ(cp1250.encode(u"ł客"), "\xB3\\U+5BA2");
  const DxfTextCodec gbk = codecFor("AC1015", "ANSI_936");
  EXPECT_EQ(gbk.encode(u"客\U0001F600"), "\xBF\xCD\\U+D83D\\U+DE00");
  const DxfTextCodec utf8 = DxfTextCodec::utf8();
  EXPECT_EQ(utf8.encode(u"客"), "\xE5\xAE\xA2");
}

// A backslash followed by U+ or M+ would decode as an escape, so encode writes the backslash
// itself as \U+005C; backslashes before anything else stay as they are.
TEST(TextCodec, BackslashesThatWouldReadAsEscapesAreEscaped) {
  const DxfTextCodec codec = DxfTextCodec::utf8();
  EXPECT_EQ(codec.encode(u"\\U+0041"), "\\U+005CU+0041");
  EXPECT_EQ(codec.encode(u"\\M+5BFCD"), "\\U+005CM+5BFCD");
  EXPECT_EQ(codec.encode(u"\\P\\\\"), "\\P\\\\") << "other backslashes stay";
}

// In ASCII output tab, newline and NUL become ^I, ^J and ^@ and a real caret becomes "^ ". Binary
// output keeps them raw except NUL, which becomes \U+0000, and binary decoding leaves caret
// sequences alone.
TEST(TextCodec, ControlCharactersByFormat) {
  const YqString text = YqString(u"a\tb\nc^d") + u'\0';
  EXPECT_EQ(DxfTextCodec::utf8(DxfFormat::Ascii).encode(text), "a^Ib^Jc^ d^@");
  const DxfTextCodec binary = DxfTextCodec::utf8(DxfFormat::Binary);
  EXPECT_EQ(binary.encode(text), "a\tb\nc^d\\U+0000");
  EXPECT_EQ(decoded(binary, "a^Jb\n"), u"a^Jb\n") << "binary files hold no carets";
}

// decode(encode(s)) == s for every codec and text.
TEST(TextCodec, RoundTrip) {
  const std::vector<std::pair<const char*, const char*>> headers = {
      {"AC1032", ""},         {"AC1015", "ANSI_1252"}, {"AC1015", "ANSI_936"},
      {"AC1015", "ANSI_932"}, {"AC1015", "ANSI_950"},  {"AC1015", "ANSI_949"},
      {"AC1015", "ANSI_1251"}, {"AC1009", "DOS864"},   {"AC1009", "DOS437"}};
  // The texts include the empty string, literal look-alikes of escapes, MTEXT codes, an emoji, a
  // lone surrogate, control characters next to carets, and characters most of these code pages
  // lack.
  const std::vector<YqString> texts = {
      u"",
      u"plain ASCII 100%",
      u"客厅 卧室 厨房",
      u"日本語 表示",
      u"Привет, ł, é, ß",
      u"\\U+0041 and \\M+5BFCD stay literal",
      u"\\\\U+0041",
      u"{\\fSimSun|b0;\\P客厅}",
      u"😀 and a lone \xD800 surrogate",
      YqString(u"ctl\n\r\t") + u'\0' + u"end ^ ^J ^^",
      u"%%c100 ±0.5 ∅"};
  for (const DxfFormat format : {DxfFormat::Ascii, DxfFormat::Binary}) {
    for (const auto& [acadver, codepage] : headers) {
      std::string error;
      std::optional<DxfTextCodec> codec = DxfTextCodec::forHeader(acadver, codepage, &error, format);
      ASSERT_TRUE(codec) << error;
      EXPECT_EQ(codec->format(), format);
      for (const YqString& text : texts) {
        const std::string bytes = codec->encode(text);
        // No encoded value may hold a NUL, and in ASCII none may hold CR or LF, so the value can
        // never end early.
        EXPECT_EQ(bytes.find('\0'), std::string::npos);
        if (format == DxfFormat::Ascii) {
          EXPECT_EQ(bytes.find('\n'), std::string::npos);
          EXPECT_EQ(bytes.find('\r'), std::string::npos);
        }
        EXPECT_EQ(decoded(*codec, bytes), text) << codec->name() << ": " << bytes;
      }
    }
  }
}

// Every group-1 value is collected: the $ACADVER string and the TEXT value. The TEXT value is
// decoded as ANSI_936 because $DWGCODEPAGE came before it; the code page itself is group 3 and is
// not collected.
TEST(ScanAll, DecodesStringsWithTheHeaderCodePage) {
  const std::string file =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_936\n"
      "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n 10\n0.0\n  1\n\xBF\xCD\xCC\xFC\n"
      "  0\nENDSEC\n  0\nEOF\n";
  std::vector<YqString> texts;
  DxfError error;
  ASSERT_TRUE(scanAll(file, &error, [&](const DxfTag& tag, const YqString& text,
                                        const DxfTextCodec&) {
    if (tag.code == 1) texts.push_back(text);
  })) << error.describe();
  EXPECT_EQ(texts, (std::vector<YqString>{u"AC1015", u"客厅"}));
}

struct ScanError {
  const char* name;
  std::string file;
  std::string described;
};

class ScanAllErrorTest : public testing::TestWithParam<ScanError> {};

TEST_P(ScanAllErrorTest, ReportsWhere) {
  DxfError error;
  EXPECT_FALSE(scanAll(GetParam().file, &error));
  EXPECT_EQ(error.describe(), GetParam().described);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScanAllErrorTest,
    testing::Values(
        ScanError{"UnknownCodePage",
                  "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n"
                  "  3\nANSI_99999\n  0\nENDSEC\n  0\nEOF\n",
                  "line 11: unknown code page \"ANSI_99999\""},
        ScanError{"InvalidUtf8",
                  "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1032\n  0\nENDSEC\n"
                  "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  1\nbad \xC3(\n  0\nEOF\n",
                  "line 17: text of group code 1: invalid UTF-8 byte sequence at byte 4 of "
                  "the text"},
        ScanError{"TagError", "  0\nSECTION\n 10\nx\n", "line 4: value \"x\" of group code 10 is "
                                                        "not a number"}),
    [](const testing::TestParamInfo<ScanError>& info) { return info.param.name; });

}  // namespace
}  // namespace yqdxf
