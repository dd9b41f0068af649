// The current UCS: the UCS command, its variables, yqedTrans and points
// typed in a UCS.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EditorDrawing.h"
#include "EditorTest.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbLine.h"
#include "YqDbUCSTable.h"
#include "YqDbUCSTableRecord.h"
#include "YqEdCommandLine.h"
#include "YqEdDisplay.h"
#include "YqEdHostCommands.h"
#include "YqEdInput.h"
#include "YqEdSysVar.h"

namespace {

using Rejections = std::vector<std::string>;

// The rotation of a quarter turn about Z with its origin at (10,20,0).
const YqGeUcsFrame kTurned{{10, 20, 0}, {0, 1, 0}, {-1, 0, 0}};

// Passes only if each coordinate is within 1e-9 of the wanted one, and `what` names the failing
// part in the message.
void expectNear(const YqGePoint3d& got, const YqGePoint3d& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
  EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}
// Axes are vectors, so each is added to a default point to reuse expectNear on its three
// components; the frame's Z axis is not compared.
void expectUcs(const YqGeUcsFrame& got, const YqGeUcsFrame& want) {
  expectNear(got.origin, want.origin, "origin");
  expectNear(YqGePoint3d() + got.xAxis, YqGePoint3d() + want.xAxis, "X axis");
  expectNear(YqGePoint3d() + got.yAxis, YqGePoint3d() + want.yAxis, "Y axis");
}

// Each test starts with a drawing holding one line in model space, kept under the name "line" so
// the Trans cases can pass it as an entity, and with that drawing open as `doc`.
class UcsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    yqedRegisterHostCommands();
    drawing.add("line", new YqDbLine({0, 0, 0}, {5, 0, 0}), drawing.db().modelSpaceId());
    doc = drawing.open();
  }
  YqDbDatabase& db() { return *doc->database(); }
  // Runs UCS `times` times over the answers.
  void runUcs(std::vector<std::string> answers, int times = 1) {
    // All answers are queued once, and the `times` runs take them in order, so one list can feed
    // several UCS commands; the ASSERT stops the loop at the first run that fails.
    answer(std::move(answers));
    for (int i = 0; i < times; ++i) ASSERT_TRUE(YqEdCommandLine::instance().runCommand(u"UCS"));
  }
  EditorDrawing drawing;
  YqApDocument* doc = nullptr;
};

// `commands` is how many UCS runs share `answers`; a `want` left as {} or given only an origin
// takes the frame's defaults, which the world cases expect to be the world frame.
struct UcsCase {
  const char* name;
  int commands;
  std::vector<std::string> answers;
  YqGeUcsFrame want;
};
void PrintTo(const UcsCase& c, std::ostream* os) { *os << c.name; }

class UcsOptions : public UcsTest, public ::testing::WithParamInterface<UcsCase> {};

TEST_P(UcsOptions, SetTheCurrentUcs) {
  const UcsCase& c = GetParam();
  runUcs(c.answers, c.commands);
  // An empty rejection list means every queued answer was accepted by the prompt that read it.
  EXPECT_TRUE(source().rejections().empty()) << transcript();
  expectUcs(db().ucs(), c.want);
}

// sqrt(0.5) is both cos 45° and sin 45°, so a 45° turn about Z sends X to (kHalf,kHalf,0) and Y to
// (-kHalf,kHalf,0).
const double kHalf = std::sqrt(0.5);
// Worked cases: "z_turns_add_up" turns 30 then 60, ending at the same 90 as a quarter turn;
// "three_points" puts the origin at (1,1), X towards (1,3), giving direction (0,1,0), and the
// third point (0,1) fixes Y as (-1,0,0); in "three_points_y_not_square" only the part of (5,5)
// square to X counts, which leaves the world axes; "previous" runs O, Z and P, and P returns to
// the origin (1,1).
INSTANTIATE_TEST_SUITE_P(
    Cases, UcsOptions,
    ::testing::Values(
        UcsCase{"origin", 1, {"O", "5,6"}, {{5, 6, 0}}},
        UcsCase{"origin_on_enter_stays", 2, {"O", "5,6", "O", ""}, {{5, 6, 0}}},
        UcsCase{"point_answer_is_origin", 1, {"3,4,1"}, {{3, 4, 1}}},
        UcsCase{"z_quarter_turn", 1, {"Z", "90"}, {{}, {0, 1, 0}, {-1, 0, 0}}},
        UcsCase{"z_enter_is_90", 1, {"Z", ""}, {{}, {0, 1, 0}, {-1, 0, 0}}},
        UcsCase{"z_global_name", 1, {"_Z", "45"}, {{}, {kHalf, kHalf, 0}, {-kHalf, kHalf, 0}}},
        UcsCase{"z_turns_add_up", 2, {"Z", "30", "Z", "60"}, {{}, {0, 1, 0}, {-1, 0, 0}}},
        // Typed in the turned UCS: 10 along its X is 10 along world Y.
        UcsCase{"origin_typed_in_turned_ucs", 2, {"Z", "90", "O", "10,0"}, {{0, 10, 0}, {0, 1, 0}, {-1, 0, 0}}},
        UcsCase{"origin_in_world_coordinates", 2, {"Z", "90", "O", "*10,0"}, {{10, 0, 0}, {0, 1, 0}, {-1, 0, 0}}},
        UcsCase{"three_points", 1, {"3", "1,1", "1,3", "0,1"}, {{1, 1, 0}, {0, 1, 0}, {-1, 0, 0}}},
        UcsCase{"three_points_y_not_square", 1, {"3point", "0,0", "2,0", "5,5"}, {}},
        UcsCase{"three_points_defaults", 1, {"3", "5,5", "", ""}, {{5, 5, 0}}},
        UcsCase{"three_points_tilted", 1, {"3", "0,0,0", "1,0,0", "0,0,1"}, {{}, {1, 0, 0}, {0, 0, 1}}},
        UcsCase{"world_keyword", 2, {"Z", "90", "W"}, {}},
        UcsCase{"world_on_enter", 2, {"O", "1,1", ""}, {}},
        UcsCase{"previous", 3, {"O", "1,1", "Z", "90", "P"}, {{1, 1, 0}}},
        UcsCase{"previous_twice", 4, {"O", "1,1", "Z", "90", "P", "P"}, {}}),
    [](const ::testing::TestParamInfo<UcsCase>& info) { return std::string(info.param.name); });

// Each failure must print its reason on a line of its own and leave the UCS at world; a second
// point equal to the origin counts as lying on one line with it.
TEST_F(UcsTest, FailuresSayWhyAndKeepTheUcs) {
  struct Case {
    std::vector<std::string> answers;
    std::string why;
  };
  const Case cases[] = {
      {{"P"}, "No previous UCS."},
      {{"3", "0,0", "1,0", "2,0"}, "The points do not define a UCS (they lie on one line with the origin)."},
      {{"3", "1,1", "1,1", "0,5"}, "The points do not define a UCS (they lie on one line with the origin)."},
  };
  for (const Case& c : cases) {
    // Cleared per case, so the search finds only this run's message and not one left by an earlier
    // case.
    clearTranscript();
    runUcs(c.answers);
    EXPECT_NE(transcript().find(c.why + "\n"), std::string::npos) << transcript();
    EXPECT_TRUE(db().ucs().isWorld()) << c.why;
  }
}

// After twelve origin changes the current origin is (12,0); P walks back through 11 down to 2,
// which is ten steps, and the next P finds nothing, so origin 1 and the world frame are no longer
// kept.
TEST_F(UcsTest, PreviousGoesBackTenChanges) {
  std::vector<std::string> answers;
  // The leading '*' makes each origin a world point; typed in the current UCS, "2,0" after origin
  // (1,0) would land at world (3,0).
  for (int i = 1; i <= 12; ++i) answers.insert(answers.end(), {"O", "*" + std::to_string(i) + ",0"});
  for (int i = 0; i < 11; ++i) answers.push_back("P");
  runUcs(answers, 12);
  for (int i = 11; i >= 2; --i) {
    runUcs({"P"});
    expectUcs(db().ucs(), {{double(i), 0, 0}});
  }
  clearTranscript();
  runUcs({"P"});
  EXPECT_NE(transcript().find("No previous UCS.\n"), std::string::npos) << transcript();
  expectUcs(db().ucs(), {{2, 0, 0}});
}

TEST_F(UcsTest, NamedUcsAreSavedRestoredListedAndDeleted) {
  // Three runs: the quarter turn, the world origin (10,20), then saving it as "Plan A", which
  // together equal kTurned.
  runUcs({"Z", "90", "O", "*10,20", "NA", "S", "Plan A"}, 3);
  // The restore names "plan a" in lower case and still finds "Plan A", so the lookup ignores case.
  runUcs({"W", "NA", "R", "plan a"}, 2);
  expectUcs(db().ucs(), kTurned);
  YqDbUCSTable* table = nullptr;
  // The table and record are opened for read and closed again before the next UCS command runs.
  ASSERT_EQ(yqdbOpenObject(table, db().rootId(YqDbDatabase::kUcsTable), YqDb::kForRead), Yqx::eOk);
  YqDbUCSTableRecord* rec = nullptr;
  ASSERT_EQ(table->getAt(u"Plan A", rec, YqDb::kForRead), Yqx::eOk);
  expectUcs({rec->origin(), rec->xAxis(), rec->yAxis()}, kTurned);
  rec->close();
  table->close();

  clearTranscript();
  runUcs({"NA", "?"});
  EXPECT_NE(transcript().find("  Plan A: origin 10,20,0, X axis 0,1,0, Y axis -1,0,0\n"), std::string::npos)
      << transcript();
  runUcs({"NA", "D", "Plan A"});
  clearTranscript();
  runUcs({"NA", "?"});
  EXPECT_NE(transcript().find("No named UCS.\n"), std::string::npos) << transcript();
  answer({"NA", "R", "Plan A"});
  EXPECT_TRUE(YqEdCommandLine::instance().runCommand(u"UCS"));
  // The restore still returns true; the third answer, the unknown name, is what gets rejected.
  EXPECT_EQ(source().rejections(), Rejections{"line 3: UCS \"Plan A\" not found."});
}

// Three UCS commands are three undo steps: the first U takes back only the save, the second the Z
// turn, leaving origin (5,6), the third the origin change, leaving world.
TEST_F(UcsTest, UndoTakesBackOneUcsCommandAtATime) {
  runUcs({"O", "5,6", "Z", "90", "NA", "S", "Kept"}, 3);
  const YqGeUcsFrame turned = db().ucs();
  // No answers are queued for U.
  answer({});
  ASSERT_TRUE(YqEdCommandLine::instance().runCommand(u"U"));
  expectUcs(db().ucs(), turned);  // the save changed the table only
  YqDbUCSTable* table = nullptr;
  ASSERT_EQ(yqdbOpenObject(table, db().rootId(YqDbDatabase::kUcsTable), YqDb::kForRead), Yqx::eOk);
  EXPECT_FALSE(table->has(u"Kept"));
  table->close();
  ASSERT_TRUE(YqEdCommandLine::instance().runCommand(u"U"));
  expectUcs(db().ucs(), {{5, 6, 0}});
  ASSERT_TRUE(YqEdCommandLine::instance().runCommand(u"U"));
  EXPECT_TRUE(db().ucs().isWorld());
  EXPECT_NE(transcript().find("Undone: 1 step."), std::string::npos) << transcript();
}

TEST_F(UcsTest, VariablesShowTheUcsAndAreReadOnly) {
  // The same buffer is reused for every read.
  YqResBuf rb;
  ASSERT_EQ(yqedGetVar(u"WORLDUCS", &rb), RTNORM);
  EXPECT_EQ(rb.asInt(), 1);
  ASSERT_EQ(db().setUcs(kTurned), Yqx::eOk);
  const std::pair<const char16_t*, YqGePoint3d> points[] = {
      {u"UCSORG", {10, 20, 0}}, {u"UCSXDIR", {0, 1, 0}}, {u"UCSYDIR", {-1, 0, 0}}};
  for (const auto& [name, want] : points) {
    ASSERT_EQ(yqedGetVar(name, &rb), RTNORM);
    EXPECT_EQ(rb.restype, YqRb3dPoint);
    expectNear(rb.asPoint(), want, "variable");
    YqResBuf value;
    value.restype = YqRb3dPoint;
    value.value = YqGePoint3d(1, 1, 1);
    // Writing any of the three point variables answers RTERROR.
    EXPECT_EQ(yqedSetVar(name, &value), RTERROR);
  }
  ASSERT_EQ(yqedGetVar(u"WORLDUCS", &rb), RTNORM);
  EXPECT_EQ(rb.asInt(), 0);
}

// yqedTrans in kTurned with the view centred on world (12,20): the centre is
// (0,-2) in the UCS.
struct TransCase {
  // Used as the parameter's printed name.
  const char* name;
  // Codes as the cases use them: 0 world, 1 the current UCS, 2 display; 3 gives the same result as
  // 2 in the case shown.
  int from, to;  // -1: an entity's name
  // When true, `pt` is a displacement: only the axes turn it and no origin is applied, so world
  // (0,1,0) becomes user (1,0,0).
  bool disp;
  YqGePoint3d pt, want;
};
void PrintTo(const TransCase& c, std::ostream* os) { *os << c.name; }

class Trans : public UcsTest, public ::testing::WithParamInterface<TransCase> {};

TEST_P(Trans, ConvertsBetweenSystems) {
  const TransCase& c = GetParam();
  ASSERT_EQ(db().setUcs(kTurned), Yqx::eOk);
  // Trace of the display cases: world (10,21,0) is user (1,0,0), and minus the centre (0,-2) that
  // is display (1,2,0).
  doc->view().center = YqGePoint3d(12, 20, 0);
  // A negative code becomes the line's entity name from its handle; any other code is passed as a
  // short.
  auto code = [&](int system) {
    YqResBuf rb;
    if (system < 0) {
      rb.restype = YqRbEname;
      rb.value = int64_t(drawing.id("line").handle().value());
    } else {
      rb.restype = YqRbShort;
      rb.value = int64_t{system};
    }
    return rb;
  };
  const YqResBuf from = code(c.from), to = code(c.to);
  // Pre-filled with -7s so a call that leaves `got` unwritten cannot pass a case.
  YqGePoint3d got(-7, -7, -7);
  ASSERT_EQ(yqedTrans(c.pt, &from, &to, c.disp, got), RTNORM);
  expectNear(got, c.want, c.name);
}

// "world_to_user": (10,21,0) minus origin (10,20,0) is (0,1,0), which lies along the UCS X axis,
// giving (1,0,0); "entity_is_world" shows that for this line the entity system gives back the
// world point.
INSTANTIATE_TEST_SUITE_P(
    Cases, Trans,
    ::testing::Values(TransCase{"world_to_user", 0, 1, false, {10, 21, 0}, {1, 0, 0}},
                      TransCase{"user_to_world", 1, 0, false, {1, 0, 0}, {10, 21, 0}},
                      TransCase{"user_to_world_height", 1, 0, false, {0, 0, 3}, {10, 20, 3}},
                      TransCase{"world_to_user_displacement", 0, 1, true, {0, 1, 0}, {1, 0, 0}},
                      TransCase{"user_to_world_displacement", 1, 0, true, {1, 0, 0}, {0, 1, 0}},
                      TransCase{"world_to_display_centre", 0, 2, false, {12, 20, 0}, {0, 0, 0}},
                      TransCase{"world_to_display", 0, 2, false, {10, 21, 0}, {1, 2, 0}},
                      TransCase{"display_to_world", 2, 0, false, {1, 2, 0}, {10, 21, 0}},
                      TransCase{"paper_display_to_world", 3, 0, false, {1, 2, 0}, {10, 21, 0}},
                      TransCase{"display_to_world_displacement", 2, 0, true, {1, 0, 0}, {0, 1, 0}},
                      TransCase{"user_to_display", 1, 2, false, {1, 0, 0}, {1, 2, 0}},
                      TransCase{"display_to_user", 2, 1, false, {0, 0, 0}, {0, -2, 0}},
                      TransCase{"entity_is_world", -1, 0, false, {3, 4, 5}, {3, 4, 5}},
                      TransCase{"entity_to_user", -1, 1, false, {10, 21, 0}, {1, 0, 0}},
                      TransCase{"world_to_world", 0, 0, false, {3, 4, 5}, {3, 4, 5}}),
    [](const ::testing::TestParamInfo<TransCase>& info) { return std::string(info.param.name); });

TEST_F(UcsTest, TransRefusesUnknownSystems) {
  YqResBuf world, bad;
  world.restype = bad.restype = YqRbShort;
  world.value = int64_t{0};
  bad.value = int64_t{4};
  YqGePoint3d got;
  // Code 4 lies outside the codes the cases accept, and a null `from` is refused as well.
  EXPECT_EQ(yqedTrans({1, 2, 3}, &world, &bad, 0, got), RTERROR);
  EXPECT_EQ(yqedTrans({1, 2, 3}, nullptr, &world, 0, got), RTERROR);
}

// Points typed in the turned UCS reach the caller as world points, and
// LASTPOINT (a world point) is the base of relative ones.
TEST_F(UcsTest, TypedPointsAreUserPointsReturnedInTheWorld) {
  ASSERT_EQ(db().setUcs(kTurned), Yqx::eOk);
  struct Case {
    std::string typed;
    YqGePoint3d want;
  };
  // Relative answers start from this world point.
  const YqGePoint3d base(1, 1, 0);  // world
  // Traces: "1,0" is origin (10,20,0) plus the X axis, (10,21,0); "@0,2" is base plus two Y axes,
  // (1,1)+(-2,0); '*' marks world values, so "@*1,0" adds world (1,0) to base.
  const Case cases[] = {{"1,0", {10, 21, 0}},  {"0,1", {9, 20, 0}},     {"1,2,3", {8, 21, 3}},
                        {"@1,0", {1, 2, 0}},   {"@0,2", {-1, 1, 0}},    {"*1,0", {1, 0, 0}},
                        {"@*1,0", {2, 1, 0}},  {"*4,5,6", {4, 5, 6}}};
  for (const Case& c : cases) {
    answer({c.typed});
    YqGePoint3d got;
    ASSERT_EQ(yqedGetPoint(&base, u"Point: ", got), RTNORM) << c.typed;
    expectNear(got, c.want, c.typed.c_str());
    YqResBuf last;
    ASSERT_EQ(yqedGetVar(u"LASTPOINT", &last), RTNORM);
    expectNear(last.asPoint(), c.want, c.typed.c_str());
  }
  // A lone "*" is not a point, and the prompt answers RTCAN.
  answer({"*"});
  YqGePoint3d got;
  EXPECT_EQ(yqedGetPoint(&base, u"Point: ", got), RTCAN);
}

}  // namespace
