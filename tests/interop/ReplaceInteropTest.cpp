// Replace All over real drawings, the road a user takes: the host opens a
// drawing and saves it as it is (A), and once more after -FIND's Replace All
// of a word its texts hold (B), the confirmations answered by their defaults
// (a locked layer stays locked, each block is replaced in). ezdxf reads A and
// B tag by tag: only the texts that held the word differ, each reads as
// before with the word replaced and its format codes intact, and locked
// layers stay locked (ezdxf_replace.py says what is compared). Our reader
// reads B again, and the host's search of B finds the replacement at every
// hit of the word and the word nowhere it could be replaced.
//
// The replacement is the word marked and cut, "«替w·ord»": it does not hold
// the word, so a text left out or replaced twice shows, and it mixes
// characters of cp1252 (« · ») with one that code page lacks (替, an escape
// there), so a text written in the wrong code page shows too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "DxfError.h"
#include "DxfReader.h"
#include "InteropDrawings.h"
#include "YqDbDatabase.h"
#include "YqHostRunner.h"
#include "YqString.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;

namespace {

using yqtest::shellQuote;

std::string marked(const std::string& word) {
  const YqString w = yq::fromUtf8(word);
  const size_t cut = w.size() > 1 && (w[0] & 0xFC00) == 0xD800 ? 2 : 1;
  return yq::toUtf8(u"«替" + w.substr(0, cut) + u"·" + w.substr(cut) + u"»");
}

// The counts of the transcript's "N matches found" lines, one per -FIND (the
// summary box's copy is indented).
std::vector<int> matchCounts(const std::string& transcript) {
  static const std::regex line(R"((?:^|\n)(\d+) match(?:es)? found)");
  std::vector<int> counts;
  for (auto it = std::sregex_iterator(transcript.begin(), transcript.end(), line); it != std::sregex_iterator(); ++it)
    counts.push_back(std::stoi((*it)[1]));
  return counts;
}

// A search with the case matched, up to its hits.
std::string findLines(const std::string& text) { return "-FIND\n" + text + "\nDrawing\nMatchCase\n\n"; }

// A number the check prints after `label`, -1 when missing.
int printed(const std::string& out, const std::string& label) {
  const size_t at = out.find(label);
  return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + label.size());
}

struct Replaced {
  int hits = -1;        // the hits of the word Replace All was given
  std::string check;    // ezdxf_replace.py check's output
  int checkStatus = -1;
};

// Saves drawing as it is to a, and after Replace All of word by replacement
// to b, both through the host, then lets ezdxf compare them.
Replaced replaceAll(const std::string& drawing, const fs::path& a, const fs::path& b, const std::string& word,
                    const std::string& replacement) {
  Replaced r;
  const yqtest::HostRun same = yqtest::runHostScript(shellQuote(drawing) + " --save " + shellQuote(a.string()), "");
  EXPECT_EQ(same.status, 0) << same.out << same.err;
  const yqtest::HostRun run =
      yqtest::runHostScript(shellQuote(drawing) + " --lang en --save " + shellQuote(b.string()),
                            findLines(word) + "All\n" + replacement + "\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<int> counts = matchCounts(run.out);
  if (!counts.empty()) r.hits = counts[0];
  const yqtest::HostRun check = yqtest::runEzdxfScript(
      "ezdxf_replace.py", "check " + shellQuote(a.string()) + " " + shellQuote(b.string()) + " " +
                              shellQuote(word) + " " + shellQuote(replacement));
  r.check = check.out;
  r.checkStatus = check.status;
  return r;
}

// Our reader reads b; the host's search of b finds the replacement at every
// hit of the word, and the word only in the texts that hold a field (kept
// is how many the check found), where it lies in a field's value, which is
// never written.
void expectFoundInSaved(const fs::path& b, const std::string& word, const std::string& replacement, int hits,
                        int kept) {
  yqdxf::DxfError err;
  EXPECT_TRUE(yqdxf::readDxfFile(b.string(), &err)) << err.describe();
  // ^C leaves a search's option prompt when it found something, and is
  // nothing at the command prompt.
  const yqtest::HostRun again = yqtest::runHostScript(
      shellQuote(b.string()) + " --lang en", findLines(replacement) + "^C\n" + findLines(word) + "^C\n");
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  const std::vector<int> counts = matchCounts(again.out);
  ASSERT_EQ(counts.size(), 2u) << again.out;
  if (kept == 0) {
    EXPECT_EQ(counts[0], hits) << "the replacement's hits in the saved drawing";
    EXPECT_EQ(counts[1], 0) << "the word's hits in the saved drawing";
  } else {
    EXPECT_GT(counts[1], 0) << "texts with a field keep the word";
    EXPECT_EQ(counts[0] + counts[1], hits) << "every hit replaced or kept";
  }
}

// Replace All of word in drawing, checked as said at the top.
void replaceAndCheck(const std::string& drawing, const std::string& word) {
  const std::string replacement = marked(word);
  yqtest::ScratchDir dir("replace_interop");
  const Replaced r = replaceAll(drawing, dir / "A.dxf", dir / "B.dxf", word, replacement);
  ASSERT_GT(r.hits, 0) << "the host finds no " << word;
  EXPECT_EQ(r.checkStatus, 0) << r.check;
  ::testing::Test::RecordProperty("ezdxf_replace", r.check.substr(0, r.check.find('\n')));
  EXPECT_EQ(printed(r.check, "dimension blocks showing another text: "), 0) << r.check;
  const int kept = printed(r.check, "kept with a field: ");
  ASSERT_GE(kept, 0) << r.check;
  expectFoundInSaved(dir / "B.dxf", word, replacement, r.hits, kept);
}

class ReplaceInterop : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplaceInterop, ReplaceAllChangesOnlyTheTextsThatHeldTheWord) {
  const std::string drawing = GetParam();
  const yqtest::HostRun pick = yqtest::runEzdxfScript("ezdxf_replace.py", "word " + shellQuote(drawing));
  if (pick.status == 4) GTEST_SKIP() << "no text to replace in: " << pick.out;
  if (pick.status == 3) GTEST_SKIP() << pick.out;
  ASSERT_EQ(pick.status, 0) << pick.out;
  const std::string word = pick.out.substr(0, pick.out.find('\n'));
  RecordProperty("word", word);
  replaceAndCheck(drawing, word);
}

INSTANTIATE_TEST_SUITE_P(Drawings, ReplaceInterop, ::testing::ValuesIn(yqtest::interopDrawings()),
                         yqtest::drawingTestName);

// Words the most frequent ones miss: in a dimension's measurement (the
// replacement becomes a text override, and the dimension block shows it too)
// and in a dimension's own text.
struct WordCase {
  const char* name;
  const char* fixture;
  const char* word;
};

class ReplaceInteropWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(ReplaceInteropWords, ReplaceAllChangesOnlyTheTextsThatHeldTheWord) {
  replaceAndCheck(yqtest::fixturePath(GetParam().fixture).string(), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceInteropWords,
                         ::testing::Values(WordCase{"DimensionMeasurement", "all_entities_r2018.dxf", "6000"},
                                           WordCase{"DimensionText", "all_entities_r2018.dxf", "门洞"}),
                         [](const ::testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

// An R2000 drawing in ANSI_936 (GBK): a Chinese word replaced by Chinese,
// and by characters GBK has not (python's codecs say so), which our writer
// must write as \U+XXXX escapes (a pair for one outside the BMP) for ezdxf
// to read them back exactly.
struct ChineseCase {
  const char* name;
  const char* replacement;
  std::vector<std::string> escapes;  // in the saved file's bytes
  const char* knownFault = nullptr;  // why the case fails as things stand
};

class ReplaceInteropChinese : public ::testing::TestWithParam<ChineseCase> {};

TEST_P(ReplaceInteropChinese, ReplacedTextsReadBackExactly) {
  const std::string drawing = yqtest::fixturePath("chinese_r2000_ansi936.dxf").string();
  const std::string word = "平方米";
  const std::string replacement = GetParam().replacement;
  yqtest::ScratchDir dir("replace_interop_chinese");
  const Replaced r = replaceAll(drawing, dir / "A.dxf", dir / "B.dxf", word, replacement);
  ASSERT_GT(r.hits, 0);
  if (GetParam().knownFault) {
    // Still run: the day it passes, it leaves this list.
    if (r.checkStatus != 0) GTEST_SKIP() << "known fault: " << GetParam().knownFault << "\n" << r.check;
    ADD_FAILURE() << "the known fault is gone (" << GetParam().knownFault << "): make it an ordinary case";
  }
  EXPECT_EQ(r.checkStatus, 0) << r.check;
  const int changed = printed(r.check, "texts changed: ");
  EXPECT_GT(changed, 0) << r.check;

  const std::string bytes = yqtest::slurp(dir / "B.dxf");
  EXPECT_NE(bytes.find("$DWGCODEPAGE\n  3\nANSI_936"), std::string::npos) << "saved as ANSI_936";
  for (const std::string& escape : GetParam().escapes)
    EXPECT_NE(bytes.find(escape), std::string::npos) << escape << " is not in the saved file";
  // ezdxf's own loader (which resolves the escapes) finds the replacement
  // in as many texts as were changed.
  const yqtest::HostRun count = yqtest::runEzdxfScript(
      "ezdxf_replace.py", "count " + shellQuote((dir / "B.dxf").string()) + " " + shellQuote(replacement));
  EXPECT_EQ(count.status, 0) << count.out;
  EXPECT_EQ(std::atoi(count.out.c_str()), changed) << count.out;
  expectFoundInSaved(dir / "B.dxf", word, replacement, r.hits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceInteropChinese,
    ::testing::Values(
        ChineseCase{"Chinese", "平米面积", {}},
        ChineseCase{"OutsideGbk", "直径⌀空∅韩元₩笑😀", {"\\U+2300", "\\U+2205", "\\U+20A9", "\\U+D83D\\U+DE00"}},
        ChineseCase{"Euro", "欧元€", {"\\U+20AC"},
                    "Windows code page 936 (ICU's windows-936-2000, which the codec uses for ANSI_936) holds € as "
                    "the single byte 0x80, so the writer writes that byte; GBK as python's gbk and cp936 codecs "
                    "(and so ezdxf) know it has no 0x80, and ezdxf reads an undecodable byte instead of €"}),
    [](const ::testing::TestParamInfo<ChineseCase>& info) { return std::string(info.param.name); });

}  // namespace
