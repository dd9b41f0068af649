// User input: points and corners, keywords, numbers, texts and entity
// picks, answered by lines of a test input source.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "EditorDrawing.h"
#include "EditorTest.h"
#include "YqApDocManager.h"
#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbCircle.h"
#include "YqDbLine.h"
#include "YqEdInput.h"
#include "YqEdSysVar.h"
#include "YqGeMatrix3d.h"

namespace {

using Rejections = std::vector<std::string>;

// Reads the ERRNO system variable through a result buffer and returns it as an int. A read that is
// not RTNORM is a non-fatal failure of the current test.
int errnoValue() {
  YqResBuf rb;
  EXPECT_EQ(yqedGetVar(u"ERRNO", &rb), RTNORM);
  return static_cast<int>(rb.asInt());
}

// The tests use EditorTest's answer() to queue typed lines and transcript() to see what was
// printed.
class InputTest : public EditorTest {};

// One point answer. rc is the expected return code, and point is checked only when rc is RTNORM.
struct PointCase {
  const char* name;
  std::string typed;
  int rc;
  YqGePoint3d point;  // when RTNORM
};
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class PointAnswers : public InputTest, public ::testing::WithParamInterface<PointCase> {};

// The base (5,5,0) makes relative answers testable: "@1,2" gives (6,7,0) and "@-5,0,2" gives
// (0,5,2). got starts at (-1,-1,-1) to show that a failed request leaves it untouched, and an
// accepted point must also become LASTPOINT.
TEST_P(PointAnswers, AreReadAsPointsOrRejected) {
  const PointCase& c = GetParam();
  TestInputSource& src = answer({c.typed});
  const YqGePoint3d base(5, 5, 0);
  YqGePoint3d got(-1, -1, -1);
  EXPECT_EQ(yqedGetPoint(&base, u"Point: ", got), c.rc);
  if (c.rc == RTNORM) {
    EXPECT_EQ(got, c.point);
    YqResBuf last;
    ASSERT_EQ(yqedGetVar(u"LASTPOINT", &last), RTNORM);
    EXPECT_EQ(last.asPoint(), c.point);
  } else {
    EXPECT_EQ(got, YqGePoint3d(-1, -1, -1));
  }
  // Only RTCAN records a rejection; an empty answer gives RTNONE without one. rfind(..., 0) == 0
  // checks that the transcript begins with the prompt echoed with the typed line.
  if (c.rc == RTCAN)
    EXPECT_EQ(src.rejections(), Rejections{"line 1: Invalid point: \"" + c.typed + "\"."});
  else
    EXPECT_TRUE(src.rejections().empty());
  EXPECT_EQ(transcript().rfind("Point: " + c.typed + "\n", 0), 0u) << transcript();
}

// A point takes two or three comma-separated numbers, and a missing z is 0. "1e999" overflows to
// infinity and is refused like the malformed answers, and "@" needs numbers after it.
INSTANTIATE_TEST_SUITE_P(Cases, PointAnswers,
                         ::testing::Values(PointCase{"xy", "1,2", RTNORM, {1, 2, 0}},
                                           PointCase{"xyz", "1.5,-2,3", RTNORM, {1.5, -2, 3}},
                                           PointCase{"relative_xy", "@1,2", RTNORM, {6, 7, 0}},
                                           PointCase{"relative_xyz", "@-5,0,2", RTNORM, {0, 5, 2}},
                                           PointCase{"exponent", "1e2,0", RTNORM, {100, 0, 0}},
                                           PointCase{"empty_is_none", "", RTNONE, {}},
                                           PointCase{"word", "abc", RTCAN, {}},
                                           PointCase{"one_number", "1", RTCAN, {}},
                                           PointCase{"four_numbers", "1,2,3,4", RTCAN, {}},
                                           PointCase{"empty_part", "1,,2", RTCAN, {}},
                                           PointCase{"trailing_text", "1,2x", RTCAN, {}},
                                           PointCase{"infinite", "1e999,0", RTCAN, {}},
                                           PointCase{"at_alone", "@", RTCAN, {}}),
                         [](const ::testing::TestParamInfo<PointCase>& info) {
                           return std::string(info.param.name);
                         });

// With kAskAgain a rejected line is reported and the prompt is repeated, which the transcript
// shows. With a null base "3,4" is read as an absolute point.
TEST_F(InputTest, AnInteractiveSourceIsAskedAgainAfterABadPoint) {
  TestInputSource& src = answer({"here", "3,4"}, TestInputSource::OnReject::kAskAgain);
  YqGePoint3d got;
  EXPECT_EQ(yqedGetPoint(nullptr, u"Point: ", got), RTNORM);
  EXPECT_EQ(got, YqGePoint3d(3, 4, 0));
  EXPECT_EQ(src.rejections(), Rejections{"line 1: Invalid point: \"here\"."});
  EXPECT_EQ(transcript(), "Point: here\nInvalid point: \"here\".\nPoint: 3,4\n");
}

// "@3,4" from the base (1,1,0) gives (4,5,0), while the absolute "10,10" ignores the base.
TEST_F(InputTest, ACornerIsRelativeToItsBase) {
  answer({"@3,4", "10,10"});
  YqGePoint3d a, b;
  EXPECT_EQ(yqedGetCorner({1, 1, 0}, u"Other corner: ", a), RTNORM);
  EXPECT_EQ(a, YqGePoint3d(4, 5, 0));
  EXPECT_EQ(yqedGetCorner({1, 1, 0}, u"Other corner: ", b), RTNORM);
  EXPECT_EQ(b, YqGePoint3d(10, 10, 0));
}

// "^C" prints *Cancel* and gives RTCAN. The second request finds no lines left and also gives
// RTCAN.
TEST_F(InputTest, CancelAndEndOfInputGiveRTCAN) {
  answer({"^C"});
  YqGePoint3d p;
  EXPECT_EQ(yqedGetPoint(nullptr, u"Point: ", p), RTCAN);
  EXPECT_EQ(transcript(), "Point: ^C\n*Cancel*\n");
  EXPECT_EQ(yqedGetPoint(nullptr, u"Point: ", p), RTCAN);  // nothing left
}

// One keyword answer. result is the global name expected on RTNORM.
struct KeywordCase {
  const char* name;
  std::string typed;
  int rc;
  std::u16string result;  // the global name when RTNORM
};
void PrintTo(const KeywordCase& c, std::ostream* os) { *os << c.name; }

class KeywordAnswers : public InputTest, public ::testing::WithParamInterface<KeywordCase> {};

// The words before the first "_" word are local names, and those after it are global names, paired
// in order: Ja to Yes, Nein to No, Jein to Perhaps. result starts as "unchanged" so that RTNONE is
// seen to set it to empty. yqedGetInput then returns the same global name.
TEST_P(KeywordAnswers, NameTheGlobalKeyword) {
  const KeywordCase& c = GetParam();
  TestInputSource& src = answer({c.typed});
  ASSERT_EQ(yqedInitGet(0, u"Ja Nein Jein _Yes No Perhaps"), RTNORM);
  YqString result = u"unchanged";
  EXPECT_EQ(yqedGetKword(u"Answer [Ja/Nein/Jein]: ", result), c.rc);
  if (c.rc == RTNORM) {
    EXPECT_EQ(result, c.result);
    YqString input;
    EXPECT_EQ(yqedGetInput(input), RTNORM);
    EXPECT_EQ(input, c.result);
  }
  if (c.rc == RTNONE) {
    EXPECT_EQ(result, u"");
  }
  if (c.rc == RTCAN)
    EXPECT_EQ(src.rejections(), Rejections{"line 1: Invalid option keyword: \"" + c.typed + "\"."});
  else
    EXPECT_TRUE(src.rejections().empty());
}

// "n" is a prefix of Nein alone, but "J" fits both Ja and Jein and is refused. A leading "_"
// chooses among global names only, so "_p" gives Perhaps while "_Ja" is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordAnswers,
    ::testing::Values(KeywordCase{"local", "Ja", RTNORM, u"Yes"},
                      KeywordCase{"local_lower", "nein", RTNORM, u"No"},
                      KeywordCase{"local_upper", "JEIN", RTNORM, u"Perhaps"},
                      KeywordCase{"unique_prefix", "n", RTNORM, u"No"},
                      KeywordCase{"longer_prefix", "Je", RTNORM, u"Perhaps"},
                      KeywordCase{"exact_beats_prefix", "ja", RTNORM, u"Yes"},
                      KeywordCase{"global", "_No", RTNORM, u"No"},
                      KeywordCase{"global_upper", "_PERHAPS", RTNORM, u"Perhaps"},
                      KeywordCase{"global_prefix", "_p", RTNORM, u"Perhaps"},
                      KeywordCase{"ambiguous_prefix", "J", RTCAN, u""},
                      KeywordCase{"local_name_as_global", "_Ja", RTCAN, u""},
                      KeywordCase{"unknown_word", "vielleicht", RTCAN, u""},
                      KeywordCase{"empty_is_none", "", RTNONE, u""}),
    [](const ::testing::TestParamInfo<KeywordCase>& info) { return std::string(info.param.name); });

// A keyword list as the commands build it in each language: the local names
// (Chinese ones with their shortcuts) from the texts, then the global names.
const char16_t* const kChineseOptions =
    u"同图层(L) 排除已统计(E) 比例限制(S) 同属性(A) _SameLayer ExcludeCounted ScaleLimit SameAttribute";
// In English the local names are the global names, so there are no shortcuts.
const char16_t* const kEnglishOptions =
    u"SameLayer ExcludeCounted ScaleLimit SameAttribute _SameLayer ExcludeCounted ScaleLimit SameAttribute";
// Here the shortcut SE has two letters, and S and SE are both shortcuts while Space and Selected
// both start with S.
const char16_t* const kChineseScopes =
    u"图形(D) 空间(S) 窗口(W) 多边形(P) 选定(SE) _Drawing Space Window Polygon Selected";

// One answer to a real keyword list. An empty global means the answer must be refused with RTCAN.
struct LocalKeywordCase {
  const char* name;
  const char16_t* keywords;
  std::string typed;
  std::u16string global;  // empty: the answer is refused
};
void PrintTo(const LocalKeywordCase& c, std::ostream* os) { *os << c.name; }

class LocalKeywordAnswers : public InputTest,
                            public ::testing::WithParamInterface<LocalKeywordCase> {};

// Only RTCAN rows check the rejection message. RTNORM rows check the global name that was chosen.
TEST_P(LocalKeywordAnswers, NameTheGlobalKeywordInEitherLanguage) {
  const LocalKeywordCase& c = GetParam();
  TestInputSource& src = answer({c.typed});
  ASSERT_EQ(yqedInitGet(0, c.keywords), RTNORM);
  YqString result;
  const int rc = yqedGetKword(u"Option: ", result);
  if (c.global.empty()) {
    EXPECT_EQ(rc, RTCAN);
    EXPECT_EQ(src.rejections(), Rejections{"line 1: Invalid option keyword: \"" + c.typed + "\"."});
  } else {
    EXPECT_EQ(rc, RTNORM);
    EXPECT_EQ(result, c.global);
  }
}

// A shortcut is typed without its parentheses and in any case. "S" picks the shortcut S (Space)
// even though two global names start with S. In the Chinese lists plain global names and their
// prefixes work without "_". "Same" and "Sa" fit two names each and are refused, and "L" is
// refused in English because nothing there starts with L.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalKeywordAnswers,
    ::testing::Values(
        LocalKeywordCase{"zh_local_name", kChineseOptions, "同属性", u"SameAttribute"},
        LocalKeywordCase{"zh_local_prefix", kChineseOptions, "排除", u"ExcludeCounted"},
        LocalKeywordCase{"zh_shortcut", kChineseOptions, "L", u"SameLayer"},
        LocalKeywordCase{"zh_shortcut_lower", kChineseOptions, "a", u"SameAttribute"},
        LocalKeywordCase{"zh_two_letter_shortcut", kChineseScopes, "se", u"Selected"},
        LocalKeywordCase{"zh_shortcut_beats_global_prefixes", kChineseScopes, "S", u"Space"},
        LocalKeywordCase{"zh_underscore_global", kChineseOptions, "_ScaleLimit", u"ScaleLimit"},
        LocalKeywordCase{"zh_underscore_global_prefix", kChineseOptions, "_samel", u"SameLayer"},
        LocalKeywordCase{"zh_plain_global", kChineseOptions, "SameLayer", u"SameLayer"},
        LocalKeywordCase{"zh_plain_global_lower", kChineseScopes, "window", u"Window"},
        LocalKeywordCase{"zh_plain_global_prefix", kChineseOptions, "excl", u"ExcludeCounted"},
        LocalKeywordCase{"zh_ambiguous_local_prefix", kChineseOptions, "同", u""},
        LocalKeywordCase{"zh_ambiguous_global_prefix", kChineseOptions, "Same", u""},
        LocalKeywordCase{"zh_local_name_as_global", kChineseOptions, "_同图层", u""},
        LocalKeywordCase{"zh_shortcut_with_parentheses", kChineseOptions, "(L)", u""},
        LocalKeywordCase{"zh_unknown", kChineseOptions, "Everywhere", u""},
        LocalKeywordCase{"en_local_name", kEnglishOptions, "SameAttribute", u"SameAttribute"},
        LocalKeywordCase{"en_local_prefix", kEnglishOptions, "ex", u"ExcludeCounted"},
        LocalKeywordCase{"en_underscore_global", kEnglishOptions, "_scalelimit", u"ScaleLimit"},
        LocalKeywordCase{"en_ambiguous_prefix", kEnglishOptions, "Sa", u""},
        LocalKeywordCase{"en_no_shortcuts", kEnglishOptions, "L", u""},
        LocalKeywordCase{"en_chinese_name", kEnglishOptions, "同图层", u""},
        LocalKeywordCase{"en_unknown", kEnglishOptions, "Everywhere", u""}),
    [](const ::testing::TestParamInfo<LocalKeywordCase>& info) {
      return std::string(info.param.name);
    });

// A list with no "_" word makes each name both local and global, so "r", a prefix of Right,
// returns "Right".
TEST_F(InputTest, KeywordsWithoutGlobalNamesAreTheirOwnGlobalNames) {
  answer({"r"});
  yqedInitGet(0, u"Left Right");
  YqString kw;
  EXPECT_EQ(yqedGetKword(u"Side: ", kw), RTNORM);
  EXPECT_EQ(kw, u"Right");
}

// With RSG_NONULL an empty line is refused with "An answer is required." With kAskAgain the next
// line "left" is accepted and comes back as "Left", the registered spelling.
TEST_F(InputTest, NoNullRefusesAnEmptyAnswer) {
  TestInputSource& src = answer({""});
  yqedInitGet(RSG_NONULL, u"Left Right");
  YqString kw;
  EXPECT_EQ(yqedGetKword(u"Side: ", kw), RTCAN);
  EXPECT_EQ(src.rejections(), Rejections{"line 1: An answer is required."});

  answer({"", "left"}, TestInputSource::OnReject::kAskAgain);
  yqedInitGet(RSG_NONULL, u"Left Right");
  EXPECT_EQ(yqedGetKword(u"Side: ", kw), RTNORM);
  EXPECT_EQ(kw, u"Left");
}

// With RSG_OTHER, text that fits no keyword is returned as typed with RTNORM, while "RIGHT" still
// resolves to the keyword. yqedInitGet is repeated because a keyword list lasts for one request
// only.
TEST_F(InputTest, OtherTakesAnyTextAsTheAnswer) {
  answer({"free text 1", "RIGHT"});
  yqedInitGet(RSG_OTHER, u"Left Right");
  YqString kw;
  EXPECT_EQ(yqedGetKword(u"Side: ", kw), RTNORM);
  EXPECT_EQ(kw, u"free text 1");
  yqedInitGet(RSG_OTHER, u"Left Right");
  EXPECT_EQ(yqedGetKword(u"Side: ", kw), RTNORM);
  EXPECT_EQ(kw, u"Right");
}

// Any text answers a text request, so only a whole local name or "_" and
// a whole global name choose one of its keywords.
TEST_F(InputTest, ATextRequestTakesOnlyWholeKeywordNames) {
  // RTKWORD means the answer chose a keyword, and the global name is read back with yqedGetInput.
  // RTNORM means got holds the raw text: "C", "Clear" without "_", the prefix "清除" and "_Cl" are
  // all plain text here.
  struct Case {
    const char* typed;
    int rc;
    const char16_t* result;
  } cases[] = {
      {"清除标记", RTKWORD, u"Clear"}, {"_clear", RTKWORD, u"Clear"}, {"C", RTNORM, u"C"},
      {"Clear", RTNORM, u"Clear"},    {"清除", RTNORM, u"清除"},       {"_Cl", RTNORM, u"_Cl"},
      {"清除标记 会议室", RTNORM, u"清除标记 会议室"},
  };
  // SCOPED_TRACE tags failures with the typed text. Each pass queues a fresh answer and sets the
  // keywords again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    answer({c.typed});
    yqedInitGet(0, u"清除标记 _Clear");
    YqString got;
    ASSERT_EQ(yqedGetString(true, u"Text to find or [ClearMarks]: ", got), c.rc);
    if (c.rc == RTKWORD) {
      EXPECT_EQ(yqedGetInput(got), RTNORM);
    }
    EXPECT_EQ(got, c.result);
  }
}

// Without yqedInitGet a keyword request returns RTERROR at once: the line stays queued and no
// prompt is printed.
TEST_F(InputTest, AKeywordRequestWithoutKeywordsFailsWithoutReading) {
  TestInputSource& src = answer({"Left"});
  YqString kw;
  EXPECT_EQ(yqedGetKword(u"Side: ", kw), RTERROR);
  EXPECT_EQ(src.remaining(), 1u);
  EXPECT_EQ(transcript(), "");
}

TEST_F(InputTest, KeywordsApplyToTheNextRequestOnly) {
  TestInputSource& src = answer({"u", "u"});
  yqedInitGet(0, u"Undo");
  YqGePoint3d p;
  EXPECT_EQ(yqedGetPoint(nullptr, u"Next point or [Undo]: ", p), RTKWORD);
  YqString kw;
  EXPECT_EQ(yqedGetInput(kw), RTNORM);
  EXPECT_EQ(kw, u"Undo");
  EXPECT_EQ(yqedGetPoint(nullptr, u"Next point: ", p), RTCAN);
  EXPECT_EQ(src.rejections(), Rejections{"line 2: Invalid point: \"u\"."});
}

// One number answer. value is expected on RTNORM, and reason is the rejection text on RTCAN.
struct NumberCase {
  const char* name;
  bool integer;  // yqedGetInt, else yqedGetReal
  int flags;
  std::string typed;
  int rc;
  double value;
  std::string reason;  // of the rejection when RTCAN
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NumberAnswers : public InputTest, public ::testing::WithParamInterface<NumberCase> {};

// Both outputs start at -99 so that failures are seen to leave them untouched. The flags are set
// with an empty keyword list.
TEST_P(NumberAnswers, FollowTheirFlags) {
  const NumberCase& c = GetParam();
  TestInputSource& src = answer({c.typed});
  yqedInitGet(c.flags, u"");
  double got = -99;
  if (c.integer) {
    int i = -99;
    EXPECT_EQ(yqedGetInt(u"Number: ", i), c.rc);
    got = i;
  } else {
    EXPECT_EQ(yqedGetReal(u"Number: ", got), c.rc);
  }
  EXPECT_EQ(got, c.rc == RTNORM ? c.value : -99);
  if (c.rc == RTCAN)
    EXPECT_EQ(src.rejections(), Rejections{"line 1: " + c.reason});
  else
    EXPECT_TRUE(src.rejections().empty());
}

// "3000000000" is above the largest 32-bit int, 2147483647, so it is refused as not an integer.
// RSG_NONEG still accepts 0, and only RSG_NOZERO refuses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberAnswers,
    ::testing::Values(
        NumberCase{"int", true, 0, "42", RTNORM, 42, ""},
        NumberCase{"int_negative", true, 0, "-3", RTNORM, -3, ""},
        NumberCase{"int_zero", true, 0, "0", RTNORM, 0, ""},
        NumberCase{"int_fraction", true, 0, "2.5", RTCAN, 0, "Requires an integer value."},
        NumberCase{"int_word", true, 0, "two", RTCAN, 0, "Requires an integer value."},
        NumberCase{"int_too_big", true, 0, "3000000000", RTCAN, 0, "Requires an integer value."},
        NumberCase{"int_nozero", true, RSG_NOZERO, "0", RTCAN, 0, "Value must not be zero."},
        NumberCase{"int_noneg", true, RSG_NONEG, "-1", RTCAN, 0, "Value must be positive."},
        NumberCase{"int_noneg_zero", true, RSG_NONEG, "0", RTNORM, 0, ""},
        NumberCase{"int_empty", true, 0, "", RTNONE, 0, ""},
        NumberCase{"real", false, 0, "2.5", RTNORM, 2.5, ""},
        NumberCase{"real_exponent", false, 0, "1e3", RTNORM, 1000, ""},
        NumberCase{"real_word", false, 0, "pi", RTCAN, 0, "Requires a number."},
        NumberCase{"real_nozero", false, RSG_NOZERO, "0.0", RTCAN, 0, "Value must not be zero."},
        NumberCase{"real_noneg", false, RSG_NONEG, "-0.5", RTCAN, 0, "Value must be positive."},
        NumberCase{"real_both_flags_ok", false, RSG_NOZERO | RSG_NONEG, "0.25", RTNORM, 0.25, ""}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// Without spaces allowed the answer stops at the first blank ("hello"), yet the whole line is used
// up. The next request reads the second line, and an empty line gives RTNORM with an empty string.
TEST_F(InputTest, StringsEndAtTheFirstBlankUnlessSpacesAreAllowed) {
  answer({"hello big world", "hello big world", ""});
  YqString s;
  EXPECT_EQ(yqedGetString(false, u"Text: ", s), RTNORM);
  EXPECT_EQ(s, u"hello");
  EXPECT_EQ(yqedGetString(true, u"Text: ", s), RTNORM);
  EXPECT_EQ(s, u"hello big world");
  EXPECT_EQ(yqedGetString(true, u"Text: ", s), RTNORM);
  EXPECT_EQ(s, u"");
  EXPECT_EQ(transcript(), "Text: hello big world\nText: hello big world\nText: \n");
}

// Picks. Model space: line (0,0)-(10,0), circle at (20,0) r 2, an erased
// line, a reference "ref" of block Box at (50,50) rotated 90 degrees and
// scaled 2 with attribute "attr" at (60,50), and a reference "outerref" of
// block Outer at (100,0), which holds "innerref" (Box at (10,0)). Block Box
// holds "boxline" (0,0)-(4,0).
class PickTest : public InputTest {
 protected:
  // Blocks are built before the model entities that reference them. The erased line is opened for
  // write in its own scope so that it is closed before d.open(). Box rotated 90 degrees and scaled
  // 2 at (50,50) maps boxline to (50,50)-(50,58), and through Outer at (100,0) and innerref at
  // (10,0) it lies at (110,0)-(114,0).
  void SetUp() override {
    InputTest::SetUp();
    EditorDrawing& d = drawing;
    const YqDbObjectId box = d.addBlock(u"Box");
    d.add("boxline", new YqDbLine({0, 0, 0}, {4, 0, 0}), box);
    const YqDbObjectId outer = d.addBlock(u"Outer");
    d.add("innerref", new YqDbBlockReference({10, 0, 0}, box), outer);

    d.add("line", new YqDbLine({0, 0, 0}, {10, 0, 0}), d.model());
    d.add("circle", new YqDbCircle({20, 0, 0}, {0, 0, 1}, 2), d.model());
    const YqDbObjectId gone = d.add("gone", new YqDbLine({0, 5, 0}, {10, 5, 0}), d.model());
    {
      YqDbObjectPointer<YqDbLine> l(gone, YqDb::kForWrite);
      l->erase();
    }
    auto* ref = new YqDbBlockReference({50, 50, 0}, box);
    ref->setRotation(std::numbers::pi / 2);
    ref->setScaleFactors(YqGeScale3d(2, 2, 2));
    d.add("ref", ref, d.model());
    d.addAttribute("attr", d.id("ref"), new YqDbAttribute({60, 50, 0}, u"A1", u"TAG"));
    d.add("outerref", new YqDbBlockReference({100, 0, 0}, outer), d.model());
    d.open();
  }

  // Picks with yqedNEntSelP from the typed answer.
  int nested(const std::string& typed, YqDbObjectId& entity, YqGeMatrix3d& xform,
             std::vector<YqDbObjectId>& containers) {
    // The pick is made with its point read from the input (false). ent is turned into an id only
    // on RTNORM, and any other code is returned as it is.
    answer({typed});
    yqds_name ent = {0, 0};
    YqGePoint3d at;
    const int rc = yqedNEntSelP(u"Select nested object: ", ent, at, false, xform, containers);
    if (rc == RTNORM) {
      EXPECT_EQ(yqdbGetYqDbObjectId(entity, ent), Yqx::eOk);
    }
    return rc;
  }

  // Holds the labelled entities built in SetUp; labels() and id() map between labels and ids.
  EditorDrawing drawing;
};

// One pick answer. label is the entity expected, or empty when the pick must fail.
struct PickCase {
  const char* name;
  std::string typed;     // typed as it is, unless handleOf is given
  std::string handleOf;  // a label whose handle is typed ("#HEX")
  std::string label;     // entity picked, "" for none
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class EntityPicks : public PickTest, public ::testing::WithParamInterface<PickCase> {};

// Rows with handleOf type the drawing's handle string for that label. An empty prompt shows as
// "Select object: " in the transcript.
TEST_P(EntityPicks, NameOneEntityOfTheCurrentSpace) {
  const PickCase& c = GetParam();
  const std::string typed = c.handleOf.empty() ? c.typed : drawing.handle(c.handleOf);
  TestInputSource& src = answer({typed});
  yqds_name ent = {0, 0};
  YqGePoint3d at;
  const int rc = yqedEntSel(u"", ent, at);
  if (c.label.empty()) {
    EXPECT_EQ(rc, RTCAN);
    EXPECT_EQ(src.rejections().size(), 1u);
    return;
  }
  ASSERT_EQ(rc, RTNORM) << transcript();
  YqDbObjectId id;
  ASSERT_EQ(yqdbGetYqDbObjectId(id, ent), Yqx::eOk);
  EXPECT_EQ(drawing.labels({id}), c.label);
  EXPECT_EQ(transcript(), "Select object: " + typed + "\n");
}

// The aperture is 1/200 of a view height of 1, which is 0.005. The circle's box reaches (22,2), so
// "22.004,2.004" is within the aperture and "22.006,0" is not, and "21,1" hits only by lying
// inside the box. The handle of an erased entity is refused.
INSTANTIATE_TEST_SUITE_P(Cases, EntityPicks,
                         ::testing::Values(PickCase{"point_on_line", "5,0", "", "line"},
                                           PickCase{"point_in_circle_box", "21,1", "", "circle"},
                                           PickCase{"point_on_reference", "50,54", "", "ref"},
                                           // The aperture: 1/200 of the view's height 1.
                                           PickCase{"point_within_the_aperture", "22.004,2.004", "", "circle"},
                                           PickCase{"point_beyond_the_aperture", "22.006,0", "", ""},
                                           PickCase{"handle", "", "circle", "circle"},
                                           PickCase{"handle_of_attribute", "", "attr", "attr"},
                                           PickCase{"handle_of_erased_entity", "", "gone", ""},
                                           PickCase{"unknown_handle", "#FFFFF", "", ""},
                                           PickCase{"not_hex", "#XYZ", "", ""},
                                           PickCase{"hash_alone", "#", "", ""},
                                           PickCase{"nothing_there", "500,500", "", ""},
                                           PickCase{"not_a_point", "line", "", ""}),
                         [](const ::testing::TestParamInfo<PickCase>& info) {
                           return std::string(info.param.name);
                         });

// An empty answer to a pick gives RTERROR rather than RTNONE, and ERRNO becomes OL_ENTSELNULL.
TEST_F(PickTest, AnEmptyAnswerIsAnErrorWithErrno52) {
  answer({""});
  yqds_name ent = {0, 0};
  YqGePoint3d at;
  EXPECT_EQ(yqedEntSel(u"Pick: ", ent, at), RTERROR);
  EXPECT_EQ(errnoValue(), OL_ENTSELNULL);
}

// The miss is recorded as a rejection and sets ERRNO to OL_ENTSELPICK. The successful retry does
// not reset ERRNO.
TEST_F(PickTest, AMissSetsErrnoAndAnInteractiveUserTriesAgain) {
  TestInputSource& src = answer({"500,500", "5,0"}, TestInputSource::OnReject::kAskAgain);
  yqds_name ent = {0, 0};
  YqGePoint3d at;
  EXPECT_EQ(yqedEntSel(u"Pick: ", ent, at), RTNORM);
  EXPECT_EQ(at, YqGePoint3d(5, 0, 0));
  EXPECT_EQ(src.rejections(), Rejections{"line 1: Nothing selected at 500,500."});
  EXPECT_EQ(errnoValue(), OL_ENTSELPICK);
}

// The pick at "50,54" reaches boxline inside ref. xform is ref's block transform, which takes the
// line end (4,0) to (50,58).
TEST_F(PickTest, NestedPickDescendsIntoABlockReference) {
  YqDbObjectId entity;
  YqGeMatrix3d xform;
  std::vector<YqDbObjectId> containers;
  ASSERT_EQ(nested("50,54", entity, xform, containers), RTNORM);
  EXPECT_EQ(drawing.labels({entity}), "boxline");
  EXPECT_EQ(drawing.labels(containers), "ref");
  YqDbObjectPointer<YqDbBlockReference> ref(drawing.id("ref"), YqDb::kForRead);
  EXPECT_TRUE(xform.isEqualTo(ref->blockTransform()));
  // The block's line end (4,0) lies at (50,58) in the world.
  const YqGePoint3d end = xform * YqGePoint3d(4, 0, 0);
  EXPECT_NEAR(end.x, 50, 1e-9);
  EXPECT_NEAR(end.y, 58, 1e-9);
}

// The pick names the attribute with ref as its container, and xform stays the identity matrix.
TEST_F(PickTest, NestedPickFindsTheAttributeOfAReference) {
  YqDbObjectId entity;
  YqGeMatrix3d xform;
  std::vector<YqDbObjectId> containers;
  ASSERT_EQ(nested("60.2,50.2", entity, xform, containers), RTNORM);
  EXPECT_EQ(drawing.labels({entity}), "attr");
  EXPECT_EQ(drawing.labels(containers), "ref");
  // Attributes are placed in the coordinates of the reference's space.
  EXPECT_TRUE(xform.isEqualTo(YqGeMatrix3d()));
}

// innerref at (10,0) inside outerref at (100,0) gives a translation of 110. containers[0] is the
// inner reference and containers[1] is outerref.
TEST_F(PickTest, NestedPickListsContainersInnermostFirst) {
  YqDbObjectId entity;
  YqGeMatrix3d xform;
  std::vector<YqDbObjectId> containers;
  ASSERT_EQ(nested("111,0", entity, xform, containers), RTNORM);
  EXPECT_EQ(drawing.labels({entity}), "boxline");
  ASSERT_EQ(containers.size(), 2u);
  EXPECT_EQ(containers[1], drawing.id("outerref"));
  YqDbObjectPointer<YqDbBlockReference> inner(containers[0], YqDb::kForRead);
  ASSERT_EQ(inner.openStatus(), Yqx::eOk);
  EXPECT_EQ(inner->position(), YqGePoint3d(10, 0, 0));
  EXPECT_TRUE(xform.isEqualTo(YqGeMatrix3d::translation({110, 0, 0})));
}

// xform and containers are preset to other values to show that a handle answer sets them to the
// identity and to empty.
TEST_F(PickTest, NestedPickByHandleNamesTheEntityItself) {
  YqDbObjectId entity;
  YqGeMatrix3d xform = YqGeMatrix3d::translation({1, 2, 3});
  std::vector<YqDbObjectId> containers{drawing.id("line")};
  ASSERT_EQ(nested(drawing.handle("attr"), entity, xform, containers), RTNORM);
  EXPECT_EQ(entity, drawing.id("attr"));
  EXPECT_TRUE(containers.empty());
  EXPECT_TRUE(xform.isEqualTo(YqGeMatrix3d()));
}

// With true, the given point is used without reading a line. A miss at (500,500) returns RTERROR,
// and the queued line and the transcript stay untouched.
TEST_F(PickTest, NestedPickAtAGivenPointAsksNothing) {
  TestInputSource& src = answer({"not read"});
  yqds_name ent = {0, 0};
  YqGePoint3d at(111, 0, 0);
  YqGeMatrix3d xform;
  std::vector<YqDbObjectId> containers;
  EXPECT_EQ(yqedNEntSelP(u"", ent, at, true, xform, containers), RTNORM);
  YqDbObjectId id;
  ASSERT_EQ(yqdbGetYqDbObjectId(id, ent), Yqx::eOk);
  EXPECT_EQ(drawing.labels({id}), "boxline");
  EXPECT_EQ(containers.size(), 2u);
  at = YqGePoint3d(500, 500, 0);
  EXPECT_EQ(yqedNEntSelP(u"", ent, at, true, xform, containers), RTERROR);
  EXPECT_EQ(src.remaining(), 1u);
  EXPECT_EQ(transcript(), "");
}

// The second element of a name is 0 here. A made-up name is refused and back is left null. After
// closeAll a name that worked before is refused.
TEST_F(PickTest, EntityNamesAreTrustedOnlyForOpenDrawings) {
  yqds_name name = {0, 0};
  EXPECT_EQ(yqdbGetGdsName(name, drawing.id("circle")), Yqx::eOk);
  EXPECT_EQ(name[1], 0);
  YqDbObjectId back;
  EXPECT_EQ(yqdbGetYqDbObjectId(back, name), Yqx::eOk);
  EXPECT_EQ(back, drawing.id("circle"));

  EXPECT_EQ(yqdbGetGdsName(name, YqDbObjectId()), Yqx::eNullObjectId);
  const yqds_name bogus = {0x7fff0000, 0};
  EXPECT_EQ(yqdbGetYqDbObjectId(back, bogus), Yqx::eInvalidInput);
  EXPECT_TRUE(back.isNull());

  yqdbGetGdsName(name, drawing.id("circle"));
  yqDocManagerPtr()->closeAll();
  EXPECT_EQ(yqdbGetYqDbObjectId(back, name), Yqx::eInvalidInput);
}

}  // namespace
