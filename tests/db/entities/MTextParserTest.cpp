// The MTEXT format-code parser: plain text, tokens with spans, the map back
// into the raw contents, replacement and escaping, and every MTEXT of the
// real drawings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "YqDbMText.h"
#include "YqMTextParser.h"
#include "YqTestPaths.h"

namespace {

using Kind = YqMTextParser::TokenKind;

// One row of the plain-text table: raw MTEXT contents and the text the parser is expected to
// render, with \P, \N, \X and ^J each becoming CR LF.
struct PlainCase {
  const char16_t* contents;
  const char16_t* plain;
};

// Rows cover codes that vanish with their arguments up to ';', stacks whose separators stay as
// text, and Unicode and %% escapes. They also cover malformed input: an unknown code drops only
// itself, a trailing backslash stays, and a code with no ';' swallows the rest.
const PlainCase kPlainCases[] = {
    {u"", u""},
    {u"plain", u"plain"},
    {u"a\\Pb", u"a\r\nb"},
    {u"Line 1\\NLine 2", u"Line 1\r\nLine 2"},
    {u"above\\Xbelow", u"above\r\nbelow"},
    {u"{\\fArial|b1|i0|c0|p34;Bold} text", u"Bold text"},
    {u"\\A1;7.0711", u"7.0711"},
    {u"{\\H1.4x;\\C1;red}{\\W0.8;\\Q15;\\T1.1;x}", u"redx"},
    {u"\\pxi-3,l3,t3;item", u"item"},
    {u"\\Lunder\\l \\Oover\\o \\Kstrike\\k", u"under over strike"},
    {u"4'-0{\\H1x;\\S1#4;}\"", u"4'-01/4\""},
    {u"\\S1/2;", u"1/2"},
    {u"\\S+0.1^-0.2;", u"+0.1^-0.2"},
    {u"B\\S^ 1;", u"B^ 1"},
    {u"\\Sa\\/b/c;", u"a/b/c"},
    {u"\\S1/2", u"1/2"},
    {u"94\\U+00B0", u"94\u00B0"},
    {u"\\U+4E2D\\U+6587", u"\u4E2D\u6587"},
    {u"%%c10 %%D %%p0.1 %%%", u"\u220510 \u00B0 \u00B10.1 %"},
    {u"%%x stays", u"%%x stays"},
    {u"back\\\\slash \\{braces\\}", u"back\\slash {braces}"},
    {u"a^Ib^Jc^ d", u"a\tb\r\nc^d"},
    {u"non\\~breaking", u"non\u00A0breaking"},
    {u"unknown \\z code", u"unknown  code"},
    {u"trailing\\", u"trailing\\"},
    {u"\\M+1A1B2x", u"x"},
    {u"{{nested}}", u"nested"},
    {u"\\H2.5xno terminator", u""},
    {u"中文\\P{\\fSimSun|b0|i0|c134|p2;宋体}", u"中文\r\n宋体"},
};

// The instance and the static toPlainText must agree on each row.
TEST(MTextParser, PlainTextTable) {
  for (const PlainCase& c : kPlainCases) {
    YqMTextParser parser(c.contents);
    EXPECT_EQ(parser.plainText(), YqString(c.plain)) << yq::toUtf8(c.contents);
    EXPECT_EQ(YqMTextParser::toPlainText(c.contents), YqString(c.plain));
  }
}

// Invariants for any contents: tokens tile the contents in order, and every
// plain character's span lies inside the contents and inside one token.
void checkInvariants(const YqMTextParser& parser) {
  // n is the raw length; each token must start where the last ended, so reaching n means the
  // tokens leave no gap and no overlap.
  const size_t n = parser.contents().size();
  uint32_t at = 0;
  for (const auto& t : parser.tokens()) {
    EXPECT_EQ(t.span.begin, at) << yq::toUtf8(parser.contents());
    EXPECT_LE(t.span.begin, t.span.end);
    at = t.span.end;
  }
  EXPECT_EQ(at, n) << yq::toUtf8(parser.contents());
  // One span per plain character, so the CR and the LF from a single \P each get a span.
  ASSERT_EQ(parser.plainSpans().size(), parser.plainText().size());
  for (size_t i = 0; i < parser.plainSpans().size(); ++i) {
    const YqTextSpan s = parser.plainSpans()[i];
    // A plain character never has an empty span: it always comes from at least one raw character.
    EXPECT_LT(s.begin, s.end);
    EXPECT_LE(s.end, n);
    bool inOne = false;
    // The span must fit inside a single token; a span crossing a token boundary leaves inOne
    // false.
    for (const auto& t : parser.tokens()) inOne |= t.span.begin <= s.begin && s.end <= t.span.end;
    EXPECT_TRUE(inOne) << "plain " << i << " of " << yq::toUtf8(parser.contents());
  }
}

TEST(MTextParser, SpansMapEveryPlainCharacterBackIntoItsSource) {
  for (const PlainCase& c : kPlainCases) checkInvariants(YqMTextParser(c.contents));
}

TEST(MTextParser, LiteralCharactersMapToThemselves) {
  YqMTextParser p(u"{\\C1;ab}\\Pc%%dd");
  const YqString& raw = p.contents();
  // \P yields two plain characters from two raw ones and %%d one from three, so plain and raw
  // indices drift apart; the checks below trace each one back.
  ASSERT_EQ(p.plainText(), u"ab\r\nc\u00B0d");
  const auto& spans = p.plainSpans();
  EXPECT_EQ(raw.substr(spans[0].begin, spans[0].length()), u"a");
  EXPECT_EQ(raw.substr(spans[1].begin, spans[1].length()), u"b");
  EXPECT_EQ(raw.substr(spans[2].begin, spans[2].length()), u"\\P");
  // Both halves of CR LF point at the same raw \P.
  EXPECT_EQ(spans[2], spans[3]);
  EXPECT_EQ(raw.substr(spans[4].begin, spans[4].length()), u"c");
  EXPECT_EQ(raw.substr(spans[5].begin, spans[5].length()), u"%%d");
  EXPECT_EQ(raw.substr(spans[6].begin, spans[6].length()), u"d");
}

TEST(MTextParser, TokensCarryCodesAndArguments) {
  YqMTextParser p(u"{\\fArial|b1;x}\\L\\S1#2;");
  std::vector<Kind> kinds;
  for (const auto& t : p.tokens()) kinds.push_back(t.kind);
  // Braces, the format code, the toggle and each stack part are separate tokens; text between
  // codes forms one token.
  EXPECT_EQ(kinds,
            (std::vector<Kind>{Kind::kGroupOpen, Kind::kFormat, Kind::kText, Kind::kGroupClose,
                               Kind::kToggle, Kind::kStackBegin, Kind::kText, Kind::kStackSeparator,
                               Kind::kText, Kind::kStackEnd}));
  EXPECT_EQ(p.tokens()[1].code, u'f');
  // value is the argument without the code letter and the closing ';'.
  EXPECT_EQ(p.tokens()[1].value, u"Arial|b1");
  EXPECT_EQ(p.tokens()[4].code, u'L');
  EXPECT_EQ(p.tokens()[7].value, u"#");
}

// begin and end index the plain text, half-open; result is the raw contents expected after that
// range is replaced.
struct ReplaceCase {
  const char16_t* contents;
  size_t begin;
  size_t end;
  const char16_t* replacement;
  const char16_t* result;
};

TEST(MTextParser, ReplaceKeepsCodesOutsideTheMatch) {
  const ReplaceCase cases[] = {
      {u"{\\C1;abc}def", 1, 2, u"X", u"{\\C1;aXc}def"},
      // The match crosses a group end: the brace is kept after the new text.
      {u"{\\C1;abc}def", 2, 4, u"XY", u"{\\C1;abXY}ef"},
      {u"a\\Pb", 0, 4, u"one\r\ntwo", u"one\\Ptwo"},
      {u"x%%dy", 1, 2, u"deg", u"xdegy"},
      // A stack the match reaches into is replaced whole.
      {u"A\\S1/2;B", 0, 2, u"Z", u"ZB"},
      {u"ab", 1, 1, u"{", u"a\\{b"},
      {u"ab", 2, 2, u"\\", u"ab\\\\"},
  };
  for (const ReplaceCase& c : cases) {
    YqMTextParser p(c.contents);
    YqString out;
    ASSERT_TRUE(p.replacePlainRange(c.begin, c.end, c.replacement, out)) << yq::toUtf8(c.contents);
    EXPECT_EQ(out, YqString(c.result)) << yq::toUtf8(c.contents);
  }
  YqMTextParser p(u"ab");
  YqString out = u"unchanged";
  // An end past the plain length and a reversed range both return false, and out must stay
  // untouched.
  EXPECT_FALSE(p.replacePlainRange(1, 3, u"x", out));
  EXPECT_FALSE(p.replacePlainRange(2, 1, u"x", out));
  EXPECT_EQ(out, u"unchanged");
}

// Escaping and then parsing must give back each sample, including percent signs, carets and
// backslashes that would otherwise read as codes.
TEST(MTextParser, EscapedTextParsesBackToItself) {
  const char16_t* samples[] = {u"plain",   u"back\\slash", u"{braces}",      u"two\r\nlines",
                               u"50% off", u"%%c literal", u"%%%",           u"a^Ib",
                               u"^ caret", u"x^",          u"\\P not a code"};
  for (const char16_t* s : samples)
    EXPECT_EQ(YqMTextParser::toPlainText(YqMTextParser::escapeText(s)), YqString(s))
        << yq::toUtf8(s);
}

TEST(MTextEntity, TextIsThePlainTextOfTheContents) {
  YqDbMText mt;
  ASSERT_EQ(mt.setContents(u"{\\fSimSun;\\C3;标题}\\P第二行"), Yqx::eOk);
  EXPECT_EQ(mt.text(), u"标题\r\n第二行");
  EXPECT_EQ(mt.contents(), u"{\\fSimSun;\\C3;标题}\\P第二行");
}

// ---- every MTEXT of the real drawings --------------------------------------

// The MTEXT contents (groups 3 then 1) of an ASCII DXF file written by
// AutoCAD 2007 or later (UTF-8), read as plain lines.
std::vector<std::string> mtextContents(const std::filesystem::path& file, bool& modern) {
  // The whole file is read into lines first, because each DXF group is a code line followed by a
  // value line and the scans below pair them by index.
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  modern = false;
  std::vector<std::string> out;
  // An empty or binary DXF yields nothing and leaves modern false.
  if (lines.empty() || lines[0].rfind("AutoCAD Binary DXF", 0) == 0) return out;
  auto trim = [](const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a);
  };
  for (size_t i = 0; i + 2 < lines.size(); ++i)
    if (lines[i] == "$ACADVER") {
      // The version value sits two lines on, past its group-code line; it is compared as a string,
      // which orders these equal-length codes as their digits do.
      modern = trim(lines[i + 2]) >= "AC1021";
      break;
    }
  if (!modern) return out;
  bool inMText = false;
  std::string current;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string code = trim(lines[i]);
    if (code == "0") {
      // A group 0 line ends the current entity, so its collected text is flushed before deciding
      // whether the next entity is an MTEXT; an MTEXT with no text is dropped.
      if (inMText && !current.empty()) out.push_back(current);
      inMText = lines[i + 1] == "MTEXT";
      current.clear();
    } else if (inMText && (code == "1" || code == "3")) {
      // Chunks of groups 1 and 3 are joined in file order, with nothing between them.
      current += lines[i + 1];
    }
  }
  return out;
}

TEST(MTextParserRealDrawings, NoBackslashCodeIsLeftInThePlainText) {
  size_t files = 0, texts = 0;
  // Every drawing, in every build: the counts below are of the whole collection.
  for (const std::filesystem::path& path : yqtest::allDrawingsIn({yqtest::realDxfPath()})) {
    bool modern = false;
    const std::vector<std::string> contents = mtextContents(path, modern);
    if (!modern) continue;
    ++files;
    for (const std::string& utf8 : contents) {
      ++texts;
      const YqString raw = yq::fromUtf8(utf8);
      YqMTextParser p(raw);
      checkInvariants(p);
      const YqString& plain = p.plainText();
      for (size_t i = 0; i < plain.size(); ++i) {
        const char16_t c = plain[i];
        if (c != u'\\' && c != u'{' && c != u'}') continue;
        // Such a character comes from its escape ("\\", "\{", "\}"), or
        // is a lone backslash at the very end.
        const YqTextSpan s = p.plainSpans()[i];
        const YqString source = raw.substr(s.begin, s.length());
        const bool escaped = source.size() == 2 && source[0] == u'\\' && source[1] == c;
        // A lone backslash is accepted only when its span ends exactly at the end of the contents.
        const bool trailing = c == u'\\' && source == u"\\" && s.end == raw.size();
        EXPECT_TRUE(escaped || trailing) << path.filename() << ": " << utf8;
      }
    }
  }
  // Lower bounds, so the test fails when the drawings are absent or the reader finds almost
  // nothing.
  EXPECT_GT(files, 5u);
  EXPECT_GT(texts, 300u);
}

}  // namespace
