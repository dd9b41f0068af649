// Every multiline text of the real drawings and the fixtures, read through
// the DXF reader: its plain text holds no format code, and Replace All of a
// word of it keeps every format code outside the matches.
#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CYqFindCmdTextEditor.h"
#include "DxfReader.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbField.h"
#include "YqDbMText.h"
#include "YqMTextParser.h"
#include "YqTextMatcher.h"
#include "YqTestPaths.h"

namespace {

namespace fs = std::filesystem;
using Kind = YqMTextParser::TokenKind;

constexpr uint32_t kExact = YqTextMatcher::kMatchCase | YqTextMatcher::kAccent;
constexpr char16_t kReplacement[] = u"Qz";

// Every drawing, in every build: the checks count across the whole collection.
std::vector<fs::path> drawings() {
  return yqtest::allDrawingsIn({yqtest::realDxfPath(), yqtest::fixturePath()});
}

size_t countOf(const YqString& s, YqStringView what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != YqString::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

// A format code left in the plain text: a backslash code, a brace, a %% code
// or a caret code that the contents do not explain by an escape. Empty when
// there is none.
std::string codeLeft(const YqString& contents, const YqString& plain) {
  static const std::u16string kLetters = u"PXNfFHWQTACcpLlOoKkSU~M";
  for (char16_t c : kLetters) {
    const YqString code{u'\\', c};
    const YqString escaped{u'\\', u'\\', c};
    if (countOf(plain, code) > countOf(contents, escaped)) return yq::toUtf8(code);
  }
  if (countOf(plain, u"{") > countOf(contents, u"\\{") + countOf(contents, u"\\U+007B") +
                                  countOf(contents, u"\\U+007b"))
    return "{";
  if (countOf(plain, u"}") > countOf(contents, u"\\}") + countOf(contents, u"\\U+007D") +
                                  countOf(contents, u"\\U+007d"))
    return "}";
  YqString lower = plain;
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  for (YqStringView pc : {u"%%c", u"%%d", u"%%p"})
    if (lower.find(pc) != YqString::npos && contents.find(u"%%%") == YqString::npos) return "%%";
  for (YqStringView caret : {u"^J", u"^I"})
    if (plain.find(caret) != YqString::npos && contents.find(u"^ ") == YqString::npos) return "^";
  return {};
}

// The find text: the first run of two or more letters, or the first Han
// character, whichever comes first. Empty when the text has neither.
YqString pickWord(const YqString& plain) {
  const int32_t n = static_cast<int32_t>(plain.size());
  int32_t runBegin = -1;
  int32_t runLetters = 0;
  for (int32_t i = 0; i < n;) {
    const int32_t at = i;
    UChar32 c;
    U16_NEXT(plain.data(), i, n, c);
    UErrorCode status = U_ZERO_ERROR;
    if (uscript_getScript(c, &status) == USCRIPT_HAN && u_isalpha(c))
      return plain.substr(static_cast<size_t>(at), static_cast<size_t>(i - at));
    if (u_isalpha(c)) {
      if (runBegin < 0) runBegin = at;
      ++runLetters;
      continue;
    }
    if (runLetters >= 2) return plain.substr(static_cast<size_t>(runBegin), static_cast<size_t>(at - runBegin));
    runBegin = -1;
    runLetters = 0;
  }
  if (runLetters >= 2) return plain.substr(static_cast<size_t>(runBegin));
  return {};
}

bool isFormatCode(Kind k) {
  return k == Kind::kFormat || k == Kind::kToggle || k == Kind::kGroupOpen || k == Kind::kGroupClose;
}

// A non-text token as written: its kind and its source text.
YqString tokenKey(const YqMTextParser& p, const YqMTextParser::Token& t) {
  YqString key(1, static_cast<char16_t>(u'A' + static_cast<int>(t.kind)));
  key += u':';
  key.append(p.contents(), t.span.begin, t.span.length());
  return key;
}

std::vector<YqString> nonTextTokens(const YqMTextParser& p) {
  std::vector<YqString> out;
  for (const auto& t : p.tokens())
    if (t.kind != Kind::kText && t.kind != Kind::kChar) out.push_back(tokenKey(p, t));
  return out;
}

// The raw span a replacement of the plain range rewrites: its source span,
// widened to every stacked fraction it reaches into. *stack: one was reached.
YqTextSpan rewrittenSpan(const YqMTextParser& p, const YqTextSpan& plainRange, bool* stack) {
  YqTextSpan span;
  EXPECT_TRUE(p.sourceSpan(plainRange.begin, plainRange.end, span));
  uint32_t stackBegin = 0;
  for (const auto& t : p.tokens()) {
    if (t.kind == Kind::kStackBegin) stackBegin = t.span.begin;
    if (t.kind != Kind::kStackEnd) continue;
    if (span.begin < t.span.end && stackBegin < span.end) {
      span.begin = std::min(span.begin, stackBegin);
      span.end = std::max(span.end, t.span.end);
      *stack = true;
    }
  }
  return span;
}

struct Tally {
  int mtexts = 0;
  int replaced = 0;
  int acrossCodes = 0;  // words whose source holds format codes
};

// Replace All of word in mtext (open for write) through the editor, then
// compares the codes before and after.
bool replaceAndCheck(YqDbMText* mtext, const YqString& word, const std::string& where, Tally& tally) {
  const YqString before = mtext->contents();
  const YqMTextParser parsed(before);
  const YqString plain = parsed.plainText();
  const std::vector<YqTextSpan> matches = YqTextMatcher::findAll(plain, word, kExact);
  EXPECT_FALSE(matches.empty()) << where << ": \"" << yq::toUtf8(word) << "\" not found";
  if (matches.empty()) return false;

  CYqFindCmdTextEditor editor;
  EXPECT_EQ(editor.invoke(mtext, false), Yqx::eOk) << where;
  std::vector<struRepInfo> reps;
  const int n = editor.replaceAllMatchItems(kExact, word, kReplacement, reps);
  const bool field = editor.holdsField();
  EXPECT_EQ(editor.closeEditor(mtext, false), Yqx::eOk) << where;
  if (field) {
    // The literal text around a field changes in the text and in the field
    // code alike; the field stays a field.
    YqDbObjectPointer<YqDbField> f(YqDbField::fieldOfText(mtext), YqDb::kForRead);
    EXPECT_TRUE(f) << where;
    if (f) {
      const auto count = [](const YqString& s, const YqString& w) {
        size_t k = 0;
        for (size_t at = s.find(w); at != YqString::npos; at = s.find(w, at + 1)) ++k;
        return k;
      };
      EXPECT_EQ(count(f->getFieldCode(), kReplacement), count(mtext->contents(), kReplacement)) << where;
      EXPECT_NE(f->getFieldCode().find(u"%<\\_FldIdx 0>%"), YqString::npos) << where;
    }
  }
  EXPECT_GE(n, 1) << where << ": \"" << yq::toUtf8(word) << "\" in \"" << yq::toUtf8(before) << "\"";
  EXPECT_GE(reps.size(), matches.size()) << where;
  if (n < 1 || reps.size() < matches.size()) return false;
  tally.replaced += n;

  // Which occurrences were replaced, and the raw spans they rewrote.
  std::vector<YqTextSpan> done;
  std::vector<YqTextSpan> rewritten;
  bool stack = false;
  for (size_t k = 0; k < matches.size(); ++k) {
    if (reps[k].m_bReplaced == 0) continue;
    done.push_back(matches[k]);
    rewritten.push_back(rewrittenSpan(parsed, matches[k], &stack));
  }
  EXPECT_EQ(done.size(), static_cast<size_t>(n)) << where;

  // Expected codes: all of them, less the non-format tokens (paragraphs,
  // stacks) of rewritten spans; format codes inside a match move behind the
  // new text, which keeps their order among the codes.
  std::vector<YqString> expected;
  for (const auto& t : parsed.tokens()) {
    if (t.kind == Kind::kText || t.kind == Kind::kChar) continue;
    const bool inside = std::any_of(rewritten.begin(), rewritten.end(), [&](const YqTextSpan& s) {
      return s.begin <= t.span.begin && t.span.end <= s.end && t.span.length() > 0;
    });
    if (inside && !isFormatCode(t.kind)) continue;
    expected.push_back(tokenKey(parsed, t));
  }
  const YqMTextParser after(mtext->contents());
  EXPECT_EQ(nonTextTokens(after), expected)
      << where << ": \"" << yq::toUtf8(before) << "\" became \"" << yq::toUtf8(mtext->contents())
      << "\" replacing \"" << yq::toUtf8(word) << "\"";
  if (!stack) {
    EXPECT_EQ(static_cast<size_t>(n), matches.size()) << where;
    EXPECT_EQ(after.plainText(), YqTextMatcher::replaceSpans(plain, done, kReplacement)) << where;
  }
  return true;
}

// The first run of two or more letters whose source holds a format code
// (e.g. "Lo{\C1;rem}"); empty when there is none.
YqString pickWordAcrossCodes(const YqMTextParser& p) {
  const YqString& plain = p.plainText();
  const int32_t n = static_cast<int32_t>(plain.size());
  auto spansCode = [&](int32_t begin, int32_t end) {
    YqTextSpan span;
    if (!p.sourceSpan(static_cast<size_t>(begin), static_cast<size_t>(end), span)) return false;
    return std::any_of(p.tokens().begin(), p.tokens().end(), [&](const YqMTextParser::Token& t) {
      return isFormatCode(t.kind) && span.begin <= t.span.begin && t.span.end <= span.end;
    });
  };
  int32_t runBegin = -1;
  int32_t runLetters = 0;
  for (int32_t i = 0;;) {
    const int32_t at = i;
    bool letter = false;
    if (i < n) {
      UChar32 c;
      U16_NEXT(plain.data(), i, n, c);
      letter = u_isalpha(c);
    }
    if (letter) {
      if (runBegin < 0) runBegin = at;
      ++runLetters;
      continue;
    }
    if (runLetters >= 2 && spansCode(runBegin, at))
      return plain.substr(static_cast<size_t>(runBegin), static_cast<size_t>(at - runBegin));
    runBegin = -1;
    runLetters = 0;
    if (at >= n) break;
  }
  return {};
}

// Checks one multiline text (open for write): its plain text, Replace All of
// its first word, then of a word that spans format codes.
void checkMText(YqDbMText* mtext, const std::string& where, Tally& tally) {
  ++tally.mtexts;
  const YqString contents = mtext->contents();
  const YqString plain = mtext->text();
  ASSERT_EQ(plain, YqMTextParser::toPlainText(contents)) << where;
  const std::string left = codeLeft(contents, plain);
  EXPECT_TRUE(left.empty()) << where << ": plain text keeps the code " << left << " of \""
                            << yq::toUtf8(contents) << "\"";

  const YqString word = pickWord(plain);
  if (word.empty() || !replaceAndCheck(mtext, word, where, tally)) return;
  const YqString across = pickWordAcrossCodes(YqMTextParser(mtext->contents()));
  if (across.empty()) return;
  ++tally.acrossCodes;
  replaceAndCheck(mtext, across, where + " (a word across codes)", tally);
}

void checkDrawing(const fs::path& path, Tally& tally) {
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(path.string(), &err);
  ASSERT_TRUE(db) << path.filename().string() << ": " << err.describe();
  YqDbObjectPointer<YqDbBlockTable> table(db->blockTableId(), YqDb::kForRead);
  ASSERT_TRUE(table) << path.filename().string();
  for (YqDbObjectId btrId : table->recordIds()) {
    YqDbObjectPointer<YqDbBlockTableRecord> btr(btrId, YqDb::kForRead);
    ASSERT_TRUE(btr) << path.filename().string();
    for (auto it = btr->newIterator(); !it->done(); it->step()) {
      YqDbObjectPointer<YqDbMText> mtext(it->getEntityId(), YqDb::kForRead);
      if (mtext.openStatus() == Yqx::eNotThatKindOfClass) continue;
      const std::string where = path.filename().string() + " " + yq::toUtf8(btr->getName()) + " #" +
                                std::to_string(tally.mtexts);
      ASSERT_TRUE(mtext) << where << ": open status " << mtext.openStatus();
      const Yqx::ErrorStatus es = yqdbUpgradeOpen(mtext.get());
      if (es == Yqx::eOnLockedLayer) {
        // A text on a locked layer cannot be written: check a copy outside
        // the database.
        std::unique_ptr<YqDbMText> copy(mtext->clone());
        checkMText(copy.get(), where, tally);
      } else {
        ASSERT_EQ(es, Yqx::eOk) << where;
        checkMText(mtext.get(), where, tally);
      }
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(MTextRealFilesTest, PlainTextHasNoCodesAndReplaceAllKeepsCodesOutsideMatches) {
  const std::vector<fs::path> files = drawings();
  ASSERT_FALSE(files.empty());
  Tally tally;
  for (const fs::path& path : files) {
    checkDrawing(path, tally);
    if (HasFatalFailure()) return;
  }
  // The collection holds multiline texts with words (a reader that lost
  // them would pass the checks above vacuously).
  EXPECT_GT(tally.mtexts, 0);
  EXPECT_GT(tally.replaced, 0);
  EXPECT_GT(tally.acrossCodes, 0);
}

}  // namespace
