// System variables: names, types and defaults; type and read-only checks;
// TILEMODE, CVPORT and CTAB against the drawing's current space and the
// layout manager; the utility library's typed and C-style forms.
#include <gtest/gtest.h>

#include <string>

#include "CCommonFun.h"
#include "EditorDrawing.h"
#include "EditorTest.h"
#include "YqApDocument.h"
#include "YqDbCircle.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLayoutManager.h"
#include "YqDbLayoutManagerReactor.h"
#include "YqDbLine.h"
#include "YqEdInput.h"
#include "YqEdResult.h"
#include "YqEdSpace.h"
#include "YqEdSysVar.h"
#include "ptutads.h"

namespace {

// Reads the ERRNO variable, which the tests check right after a failing call to see the error code
// it left behind; the read uses EXPECT rather than ASSERT, so a failed read is reported and the
// function still returns whatever the buffer holds.
int errnoValue() {
  YqResBuf rb;
  EXPECT_EQ(yqedGetVar(u"ERRNO", &rb), RTNORM);
  return static_cast<int>(rb.asInt());
}

// The type tag is stored exactly as given, without checking it against the value, so tests can
// build deliberately mismatched buffers, such as a string tagged for a short variable in
// RefusedValues.
YqResBuf value(short type, YqResBuf::Value v) {
  YqResBuf rb;
  rb.restype = type;
  rb.value = std::move(v);
  return rb;
}

// Puts a variable back to the value it had when this was made.
class VarRestorer {
 public:
  // Saves the variable's current value now, and the destructor writes it back; declared as locals,
  // restorers put variables back even when later expectations fail or an ASSERT returns early, and
  // several restorers undo in reverse order of declaration.
  explicit VarRestorer(std::u16string name) : m_name(std::move(name)) {
    EXPECT_EQ(yqedGetVar(m_name, &m_saved), RTNORM);
  }
  ~VarRestorer() { EXPECT_EQ(yqedSetVar(m_name, &m_saved), RTNORM); }

 private:
  std::u16string m_name;
  YqResBuf m_saved;
};

// Every test runs with a default drawing open (some variables belong to it).
class SysVarTest : public EditorTest {
 protected:
  // DWGNAME is expected to read "site plan.dxf", the file-name part of this path, so changing the
  // path changes that case's default.
  void SetUp() override {
    EditorTest::SetUp();
    drawing.open(u"/plans/site plan.dxf");
  }
  EditorDrawing drawing;
};

// name becomes the test-name suffix and var is the variable actually looked up; for read-only
// cases other is left empty because AreSetUnlessReadOnly never uses it.
struct VarCase {
  const char* name;
  std::u16string var;
  short type;
  YqResBuf::Value initial;
  bool readOnly;
  YqResBuf::Value other;  // a second valid value (writable variables)
};
// gtest calls this to print a parameter in failure messages, so only the short case name appears
// instead of the struct's raw bytes.
void PrintTo(const VarCase& c, std::ostream* os) { *os << c.name; }

class EditorVariables : public SysVarTest, public ::testing::WithParamInterface<VarCase> {};

TEST_P(EditorVariables, ExistWithTheirTypeAndDefault) {
  const VarCase& c = GetParam();
  YqResBuf rb;
  ASSERT_EQ(yqedGetVar(c.var, &rb), RTNORM);
  EXPECT_EQ(rb.restype, c.type);
  EXPECT_EQ(rb.value, c.initial);
  // Names ignore case.
  YqResBuf lower;
  std::u16string lowerName = c.var;
  // Only ASCII A–Z are lowered, e.g. "HPNAME" becomes "hpname"; every variable name in the table
  // is plain ASCII.
  for (char16_t& ch : lowerName)
    if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch - u'A' + u'a');
  ASSERT_EQ(yqedGetVar(lowerName, &lower), RTNORM);
  EXPECT_EQ(lower.value, c.initial);
}

// A read-only variable must refuse even its own current value, with ERRNO set to OL_EMODE. A
// writable one is set to other, read back, then set back to initial so later tests in the same run
// still see the defaults.
TEST_P(EditorVariables, AreSetUnlessReadOnly) {
  const VarCase& c = GetParam();
  if (c.readOnly) {
    const YqResBuf same = value(c.type, c.initial);
    EXPECT_EQ(yqedSetVar(c.var, &same), RTERROR);
    EXPECT_EQ(errnoValue(), OL_EMODE);
    return;
  }
  const YqResBuf other = value(c.type, c.other);
  EXPECT_EQ(yqedSetVar(c.var, &other), RTNORM);
  YqResBuf rb;
  ASSERT_EQ(yqedGetVar(c.var, &rb), RTNORM);
  EXPECT_EQ(rb.value, c.other);
  const YqResBuf initial = value(c.type, c.initial);
  EXPECT_EQ(yqedSetVar(c.var, &initial), RTNORM);
  ASSERT_EQ(yqedGetVar(c.var, &rb), RTNORM);
  EXPECT_EQ(rb.value, c.initial);
}

using V = YqResBuf::Value;
// CVPORT's second value equals its default because with TILEMODE on only viewport 2 is accepted
// (ModelSpaceIsTheStartWithTilemodeOn shows 1 being refused). The lambda names each test after its
// case, e.g. Cases/EditorVariables.AreSetUnlessReadOnly/HPNAME.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorVariables,
    ::testing::Values(
        VarCase{"CMDECHO", u"CMDECHO", YqRbShort, V(int64_t{1}), false, V(int64_t{0})},
        VarCase{"REFEDITNAME", u"REFEDITNAME", YqRbStr, V(YqString()), true, V()},
        VarCase{"BLOCKEDITOR", u"BLOCKEDITOR", YqRbShort, V(int64_t{0}), true, V()},
        VarCase{"TILEMODE", u"TILEMODE", YqRbShort, V(int64_t{1}), false, V(int64_t{0})},
        VarCase{"CVPORT", u"CVPORT", YqRbShort, V(int64_t{2}), false, V(int64_t{2})},
        VarCase{"DYNMODE", u"DYNMODE", YqRbShort, V(int64_t{3}), false, V(int64_t{0})},
        VarCase{"LASTANGLE", u"LASTANGLE", YqRbReal, V(0.0), false, V(1.25)},
        VarCase{"ELEVATION", u"ELEVATION", YqRbReal, V(0.0), false, V(-3.5)},
        VarCase{"HPANG", u"HPANG", YqRbReal, V(0.0), false, V(0.785)},
        VarCase{"HPASSOC", u"HPASSOC", YqRbShort, V(int64_t{1}), false, V(int64_t{0})},
        VarCase{"HPDOUBLE", u"HPDOUBLE", YqRbShort, V(int64_t{0}), false, V(int64_t{1})},
        VarCase{"HPDRAWORDER", u"HPDRAWORDER", YqRbShort, V(int64_t{3}), false, V(int64_t{1})},
        VarCase{"HPGAPTOL", u"HPGAPTOL", YqRbReal, V(0.0), false, V(5.0)},
        VarCase{"HPNAME", u"HPNAME", YqRbStr, V(YqString(u"ANSI31")), false, V(YqString(u"SOLID"))},
        VarCase{"HPSCALE", u"HPSCALE", YqRbReal, V(1.0), false, V(2.5)},
        VarCase{"CTAB", u"CTAB", YqRbStr, V(YqString(u"Model")), false, V(YqString(u"Layout1"))},
        VarCase{"DWGNAME", u"DWGNAME", YqRbStr, V(YqString(u"site plan.dxf")), true, V()},
        VarCase{"CMDNAMES", u"CMDNAMES", YqRbStr, V(YqString()), true, V()}),
    [](const ::testing::TestParamInfo<VarCase>& info) { return std::string(info.param.name); });

// type is the tag put on the buffer; each case either mismatches the variable's type or gives a
// value the variable rejects, such as a missing viewport or layout.
struct BadSet {
  const char* name;
  std::u16string var;
  short type;
  YqResBuf::Value given;
};
void PrintTo(const BadSet& c, std::ostream* os) { *os << c.name; }

class RefusedValues : public SysVarTest, public ::testing::WithParamInterface<BadSet> {};

TEST_P(RefusedValues, LeaveTheVariableAsItWas) {
  const BadSet& c = GetParam();
  YqResBuf before;
  // NOSUCHVAR cannot be read, so for that case only the refusal and ERRNO are checked and there is
  // no value to compare afterwards.
  const bool exists = yqedGetVar(c.var, &before) == RTNORM;
  const YqResBuf given = value(c.type, c.given);
  EXPECT_EQ(yqedSetVar(c.var, &given), RTERROR);
  EXPECT_EQ(errnoValue(), OL_EMODE);
  YqResBuf after;
  if (exists) {
    ASSERT_EQ(yqedGetVar(c.var, &after), RTNORM);
    EXPECT_EQ(after.value, before.value);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedValues,
    ::testing::Values(BadSet{"short_from_string", u"CMDECHO", YqRbStr, V(YqString(u"0"))},
                      BadSet{"short_from_real", u"HPASSOC", YqRbReal, V(0.0)},
                      BadSet{"string_from_short", u"HPNAME", YqRbShort, V(int64_t{3})},
                      BadSet{"real_from_string", u"HPSCALE", YqRbStr, V(YqString(u"2"))},
                      BadSet{"point_from_real", u"LASTPOINT", YqRbReal, V(1.0)},
                      BadSet{"tilemode_from_string", u"TILEMODE", YqRbStr, V(YqString(u"0"))},
                      BadSet{"viewport_that_is_not_there", u"CVPORT", YqRbShort, V(int64_t{7})},
                      BadSet{"unknown_layout", u"CTAB", YqRbStr, V(YqString(u"Nowhere"))},
                      BadSet{"unknown_variable", u"NOSUCHVAR", YqRbShort, V(int64_t{1})}),
    [](const ::testing::TestParamInfo<BadSet>& info) { return std::string(info.param.name); });

// A null result buffer is refused on both get and set; ERRNO is checked only for the unknown name.
TEST_F(SysVarTest, UnknownNamesAreErrors) {
  YqResBuf rb;
  EXPECT_EQ(yqedGetVar(u"NOSUCHVAR", &rb), RTERROR);
  EXPECT_EQ(errnoValue(), OL_EMODE);
  EXPECT_EQ(yqedGetVar(u"CMDECHO", nullptr), RTERROR);
  EXPECT_EQ(yqedSetVar(u"CMDECHO", nullptr), RTERROR);
}

// A short 2 written to the real HPSCALE reads back as real 2.0; an angle-tagged 0.5 is accepted by
// the real HPANG; a long 0 written to CMDECHO reads back tagged as a short. The restorers return
// all three at the end of the test.
TEST_F(SysVarTest, NumbersConvertToTheVariablesType) {
  VarRestorer keepScale(u"HPSCALE");
  VarRestorer keepAngle(u"HPANG");
  VarRestorer keepEcho(u"CMDECHO");
  YqResBuf rb;
  const YqResBuf two = value(YqRbShort, int64_t{2});
  EXPECT_EQ(yqedSetVar(u"HPSCALE", &two), RTNORM);
  ASSERT_EQ(yqedGetVar(u"HPSCALE", &rb), RTNORM);
  EXPECT_EQ(rb.restype, YqRbReal);
  EXPECT_EQ(rb.value, V(2.0));
  const YqResBuf angle = value(YqRbAngle, 0.5);
  EXPECT_EQ(yqedSetVar(u"HPANG", &angle), RTNORM);
  ASSERT_EQ(yqedGetVar(u"HPANG", &rb), RTNORM);
  EXPECT_EQ(rb.value, V(0.5));
  const YqResBuf zero = value(YqRbLong, int64_t{0});
  EXPECT_EQ(yqedSetVar(u"CMDECHO", &zero), RTNORM);
  ASSERT_EQ(yqedGetVar(u"CMDECHO", &rb), RTNORM);
  EXPECT_EQ(rb.restype, YqRbShort);
  EXPECT_EQ(rb.value, V(int64_t{0}));
}

// Uses no fixture, so after resetEditor no drawing is open. Variables stored in the drawing, and
// the space switches, must fail, while session variables such as HPNAME still read.
TEST(SysVarWithoutDrawing, DrawingVariablesAreErrors) {
  EditorTest::resetEditor();
  YqResBuf rb;
  for (const char16_t* name : {u"TILEMODE", u"CVPORT", u"CTAB", u"DWGNAME"})
    EXPECT_EQ(yqedGetVar(name, &rb), RTERROR) << yq::toUtf8(name);
  const YqResBuf on = value(YqRbShort, int64_t{1});
  EXPECT_EQ(yqedSetVar(u"TILEMODE", &on), RTERROR);
  EXPECT_EQ(yqedMspace(), RTERROR);
  EXPECT_EQ(yqedPspace(), RTERROR);
  // Session variables need no drawing.
  EXPECT_EQ(yqedGetVar(u"HPNAME", &rb), RTNORM);
}

// Model space, paper space and layouts. Layout1 holds viewports 2 and 5;
// layout Sheet2 (tab 2) has none.
class SpaceTest : public SysVarTest {
 protected:
  // Records each layout-manager notification as a line of text so tests can compare the whole
  // sequence; no expected line carries "(null id)", so every switch checked here must report a
  // non-null block id.
  class LayoutLog : public YqDbLayoutManagerReactor {
   public:
    void layoutToBeSwitched(const YqString& from, const YqString& to) override {
      events.push_back("toBeSwitched " + yq::toUtf8(from) + " -> " + yq::toUtf8(to));
    }
    void layoutSwitched(const YqString& name, YqDbObjectId id) override {
      events.push_back("switched " + yq::toUtf8(name) + (id.isNull() ? " (null id)" : ""));
    }
    std::vector<std::string> events;
  };

  // The viewports and the Sheet2 layout are added before open(). The reactor is registered only
  // after opening, which is why a freshly opened drawing has an empty log.
  void SetUp() override {
    EditorTest::SetUp();  // not SysVarTest's: this drawing gets viewports first
    drawing.addViewport("vp2", drawing.paper(), 2);
    drawing.addViewport("vp5", drawing.paper(), 5);
    sheet2 = drawing.addLayout(u"Sheet2", 2);
    drawing.open();
    db = curDatabase();
    manager()->addReactor(&log);
  }
  // Unregisters the log before the base teardown so the layout manager does not keep the address
  // of this fixture's member.
  void TearDown() override {
    manager()->removeReactor(&log);
    SysVarTest::TearDown();
  }
  static YqDbLayoutManager* manager() { return yqdbHostApplicationServices()->layoutManager(); }

  // Uses EXPECT rather than ASSERT, so a failed read is reported with the variable's name and the
  // function still returns a value for state() to format.
  static int intVar(const char16_t* name) {
    YqResBuf rb;
    EXPECT_EQ(yqedGetVar(name, &rb), RTNORM) << yq::toUtf8(name);
    return static_cast<int>(rb.asInt());
  }
  static std::string ctab() {
    YqResBuf rb;
    EXPECT_EQ(yqedGetVar(u"CTAB", &rb), RTNORM);
    return yq::toUtf8(rb.asString());
  }
  // Always tags the value as a short and returns yqedSetVar's code, so tests can expect either
  // RTNORM or RTERROR.
  static int setInt(const char16_t* name, int v) {
    const YqResBuf rb = value(YqRbShort, int64_t{v});
    return yqedSetVar(name, &rb);
  }
  // "TILEMODE/CVPORT/CTAB/space" of the current state.
  std::string state() const {
    // For example, "0/5/Layout1/model" means TILEMODE off, viewport 5, layout Layout1, and model
    // space current through that viewport; "1/2/Model/model" is the starting state, and "?" marks
    // a space none of the three ids match.
    const YqDbObjectId space = db->currentSpaceId();
    const std::string where = space == db->modelSpaceId() ? "model"
                              : space == drawing.paper()  ? "Layout1 paper"
                              : space == sheet2           ? "Sheet2 paper"
                                                          : "?";
    return std::to_string(intVar(u"TILEMODE")) + "/" + std::to_string(intVar(u"CVPORT")) + "/" +
           ctab() + "/" + where;
  }

  LayoutLog log;
  YqDbObjectId sheet2;
  YqDbDatabase* db = nullptr;
};

// With TILEMODE on, MSPACE and PSPACE are refused and CVPORT accepts only 2; none of these calls
// reaches the layout manager.
TEST_F(SpaceTest, ModelSpaceIsTheStartWithTilemodeOn) {
  EXPECT_EQ(state(), "1/2/Model/model");
  EXPECT_EQ(yqedMspace(), RTERROR);
  EXPECT_EQ(yqedPspace(), RTERROR);
  EXPECT_EQ(setInt(u"CVPORT", 2), RTNORM);
  EXPECT_EQ(setInt(u"CVPORT", 1), RTERROR);
  EXPECT_EQ(state(), "1/2/Model/model");
  EXPECT_TRUE(log.events.empty());
}

// Turning TILEMODE off goes to the first paper layout with CVPORT 1, meaning paper space itself,
// and sends exactly two notifications; setting 0 again sends none.
TEST_F(SpaceTest, TilemodeOffGoesToPaperSpaceThroughTheLayoutManager) {
  EXPECT_EQ(setInt(u"TILEMODE", 0), RTNORM);
  EXPECT_EQ(state(), "0/1/Layout1/Layout1 paper");
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"toBeSwitched Model -> Layout1", "switched Layout1"}));
  EXPECT_EQ(db->tilemode(), false);
  EXPECT_EQ(manager()->getActiveLayoutBTRId(), drawing.paper());
  // Setting the value it has changes nothing.
  EXPECT_EQ(setInt(u"TILEMODE", 0), RTNORM);
  EXPECT_EQ(log.events.size(), 2u);
}

// MSPACE enters the layout's first viewport, 2. CVPORT 4 is no viewport of Layout1, so it is
// refused and the state stays unchanged. From paper, CVPORT 2 enters model space and CVPORT 1 goes
// back to paper. None of these viewport moves notifies the reactor.
TEST_F(SpaceTest, MspaceAndPspaceMoveThroughTheViewportsOfTheLayout) {
  ASSERT_EQ(yqedSetTilemode(false), RTNORM);
  EXPECT_EQ(yqedMspace(), RTNORM);
  EXPECT_EQ(state(), "0/2/Layout1/model");
  EXPECT_EQ(yqedCurrentViewport(), 2);
  EXPECT_EQ(setInt(u"CVPORT", 5), RTNORM);
  EXPECT_EQ(state(), "0/5/Layout1/model");
  EXPECT_EQ(setInt(u"CVPORT", 4), RTERROR);
  EXPECT_EQ(state(), "0/5/Layout1/model");
  EXPECT_EQ(yqedPspace(), RTNORM);
  EXPECT_EQ(state(), "0/1/Layout1/Layout1 paper");
  EXPECT_EQ(setInt(u"CVPORT", 2), RTNORM);
  EXPECT_EQ(state(), "0/2/Layout1/model");
  EXPECT_EQ(setInt(u"CVPORT", 1), RTNORM);
  EXPECT_EQ(state(), "0/1/Layout1/Layout1 paper");
  // Only the layout switch itself was heard.
  EXPECT_EQ(log.events.size(), 2u);
}

// The lowercase "sheet2" still finds Sheet2. With no viewports on that layout, both MSPACE and a
// CVPORT of 2 are refused.
TEST_F(SpaceTest, ALayoutWithoutViewportsHasNoModelSpaceToEnter) {
  EXPECT_EQ(manager()->setCurrentLayout(u"sheet2"), Yqx::eOk);
  EXPECT_EQ(state(), "0/1/Sheet2/Sheet2 paper");
  EXPECT_EQ(yqedMspace(), RTERROR);
  EXPECT_EQ(setInt(u"CVPORT", 2), RTERROR);
  EXPECT_EQ(state(), "0/1/Sheet2/Sheet2 paper");
}

// Leaving a layout while inside viewport 2 lands on the other layout in paper space, and coming
// back to Layout1 does not re-enter the viewport.
TEST_F(SpaceTest, SwitchingLayoutsLeavesTheViewport) {
  ASSERT_EQ(yqedSetTilemode(false), RTNORM);
  ASSERT_EQ(yqedMspace(), RTNORM);
  EXPECT_EQ(manager()->setCurrentLayout(u"Sheet2"), Yqx::eOk);
  EXPECT_EQ(state(), "0/1/Sheet2/Sheet2 paper");
  EXPECT_EQ(manager()->setCurrentLayout(u"Layout1"), Yqx::eOk);
  EXPECT_EQ(state(), "0/1/Layout1/Layout1 paper");
}

// Starting on Sheet2, TILEMODE on then off comes back to Sheet2 rather than the first layout, with
// a pair of notifications for each of the three switches.
TEST_F(SpaceTest, TilemodeOnAndOffReturnsToTheLastPaperLayout) {
  ASSERT_EQ(manager()->setCurrentLayout(u"Sheet2"), Yqx::eOk);
  EXPECT_EQ(setInt(u"TILEMODE", 1), RTNORM);
  EXPECT_EQ(state(), "1/2/Model/model");
  EXPECT_EQ(setInt(u"TILEMODE", 0), RTNORM);
  EXPECT_EQ(state(), "0/1/Sheet2/Sheet2 paper");
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"toBeSwitched Model -> Sheet2", "switched Sheet2",
                                      "toBeSwitched Sheet2 -> Model", "switched Model",
                                      "toBeSwitched Model -> Sheet2", "switched Sheet2"}));
}

// "LAYOUT1" matches Layout1 regardless of case; setting CTAB to Model also turns TILEMODE on and
// CVPORT back to 2.
TEST_F(SpaceTest, CtabSwitchesLayoutsByName) {
  const YqResBuf name = value(YqRbStr, YqString(u"LAYOUT1"));
  EXPECT_EQ(yqedSetVar(u"CTAB", &name), RTNORM);
  EXPECT_EQ(state(), "0/1/Layout1/Layout1 paper");
  const YqResBuf model = value(YqRbStr, YqString(u"Model"));
  EXPECT_EQ(yqedSetVar(u"CTAB", &model), RTNORM);
  EXPECT_EQ(state(), "1/2/Model/model");
}

// Without a block argument, postToDb appends to the current space: paper while TILEMODE is off,
// and model space once MSPACE has entered a viewport.
TEST_F(SpaceTest, NewEntitiesGoToTheCurrentSpace) {
  ASSERT_EQ(yqedSetTilemode(false), RTNORM);
  YqDbObjectId onPaper, inModel;
  ASSERT_EQ(ptutads_postToDb(new YqDbLine({0, 0, 0}, {1, 1, 0}), onPaper), Yqx::eOk);
  ASSERT_EQ(yqedMspace(), RTNORM);
  ASSERT_EQ(ptutads_postToDb(new YqDbLine({0, 0, 0}, {1, 1, 0}), inModel), Yqx::eOk);
  YqDbObjectPointer<YqDbLine> a(onPaper, YqDb::kForRead), b(inModel, YqDb::kForRead);
  EXPECT_EQ(a->blockId(), drawing.paper());
  EXPECT_EQ(b->blockId(), db->modelSpaceId());
}

// The utility library's forms of the same calls.
TEST_F(SysVarTest, PtutadsReadsAndWritesThroughResultBuffers) {
  // Lookup through ptutads_getVar also ignores case, and ptutads_setVar refuses a short for a
  // string variable just as yqedSetVar does.
  VarRestorer keep(u"HPNAME");
  YqResBuf rb;
  EXPECT_EQ(ptutads_getVar(u"hpname", rb), RTNORM);
  EXPECT_EQ(rb.restype, YqRbStr);
  EXPECT_EQ(rb.asString(), u"ANSI31");
  EXPECT_EQ(ptutads_setVar(u"HPNAME", value(YqRbStr, YqString(u"NET"))), RTNORM);
  EXPECT_EQ(ptutads_getVar(u"HPNAME", rb), RTNORM);
  EXPECT_EQ(rb.asString(), u"NET");
  EXPECT_EQ(ptutads_setVar(u"HPNAME", value(YqRbShort, int64_t{1})), RTERROR);
  EXPECT_EQ(ptutads_getVar(u"NOSUCHVAR", rb), RTERROR);
}

TEST_F(SysVarTest, CCommonFunReadsTypedValues) {
  // The starting values are sentinels, so a read that succeeds without writing its output would
  // show up.
  int i = -1;
  double d = -1;
  YqString s = u"x";
  YqGePoint3d p(-1, -1, -1);
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"HPDRAWORDER", i), RTNORM);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"HPSCALE", d), RTNORM);
  EXPECT_EQ(d, 1.0);
  // Reading an integer variable into a double gives 1.0 from HPASSOC's 1.
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"HPASSOC", d), RTNORM);  // an integer reads as a real
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"HPNAME", s), RTNORM);
  EXPECT_EQ(s, u"ANSI31");
  YqGePoint3d base(4, 5, 6), got;
  // "@1,1" is relative to base (4,5,6), so the point picked is (5,6,6) with base's z kept, and
  // LASTPOINT records it.
  answer({"@1,1"});
  ASSERT_EQ(yqedGetPoint(&base, u"Point: ", got), RTNORM);
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"LASTPOINT", p), RTNORM);
  EXPECT_EQ(p, YqGePoint3d(5, 6, 6));

  // Every mismatched or unknown read below must fail and leave its output untouched, so i stays 99
  // and s stays "keep".
  i = 99;
  s = u"keep";
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"HPSCALE", i), RTERROR);
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"HPNAME", d), RTERROR);
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"CMDECHO", s), RTERROR);
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"HPNAME", p), RTERROR);
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"NOSUCHVAR", i), RTERROR);
  EXPECT_EQ(i, 99);
  EXPECT_EQ(s, u"keep");
}

TEST_F(SysVarTest, CCommonFunWritesTypedValues) {
  VarRestorer keepMode(u"DYNMODE"), keepScale(u"HPSCALE"), keepName(u"HPNAME"),
      keepPoint(u"LASTPOINT"), keepTol(u"HPGAPTOL");
  EXPECT_EQ(CCommonFun::yqedSetVarEx(u"DYNMODE", 0), RTNORM);
  EXPECT_EQ(CCommonFun::yqedSetVarEx(u"HPSCALE", 2.5), RTNORM);
  EXPECT_EQ(CCommonFun::yqedSetVarEx(u"HPNAME", YqStringView(u"SOLID")), RTNORM);
  EXPECT_EQ(CCommonFun::yqedSetVarEx(u"LASTPOINT", YqGePoint3d(1, 2, 3)), RTNORM);
  // The int 4 is accepted by the real HPGAPTOL and reads back as 4.0.
  EXPECT_EQ(CCommonFun::yqedSetVarEx(u"HPGAPTOL", 4), RTNORM);  // an integer into a real
  int i = -1;
  double d = -1;
  YqString s;
  YqGePoint3d p;
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"DYNMODE", i), RTNORM);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"HPSCALE", d), RTNORM);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"HPNAME", s), RTNORM);
  EXPECT_EQ(s, u"SOLID");
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"LASTPOINT", p), RTNORM);
  EXPECT_EQ(p, YqGePoint3d(1, 2, 3));
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"HPGAPTOL", d), RTNORM);
  EXPECT_EQ(d, 4.0);

  // An int into a string, a string or the fractional 1.5 into the short DYNMODE, a point into a
  // real, and anything into read-only REFEDITNAME are all refused; DYNMODE still reads 0
  // afterwards.
  EXPECT_EQ(CCommonFun::yqedSetVarEx(u"HPNAME", 1), RTERROR);
  EXPECT_EQ(CCommonFun::yqedSetVarEx(u"DYNMODE", YqStringView(u"1")), RTERROR);
  EXPECT_EQ(CCommonFun::yqedSetVarEx(u"DYNMODE", 1.5), RTERROR);
  EXPECT_EQ(CCommonFun::yqedSetVarEx(u"HPSCALE", YqGePoint3d()), RTERROR);
  EXPECT_EQ(CCommonFun::yqedSetVarEx(u"REFEDITNAME", YqStringView(u"X")), RTERROR);
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"DYNMODE", i), RTNORM);
  EXPECT_EQ(i, 0);
}

TEST_F(SysVarTest, TheCurrentLayerIsLockedAndUnlocked) {
  // Opens the current layer afresh on each call, so every check sees the state after the last lock
  // or unlock.
  auto locked = [this] {
    YqDbObjectPointer<YqDbLayerTableRecord> layer(drawing.db().clayer(), YqDb::kForRead);
    return layer->isLocked();
  };
  ASSERT_FALSE(locked());
  // Both helpers return true only when they changed the layer's lock state.
  EXPECT_FALSE(CCommonFun::unLockCurLayer());  // it was not locked
  EXPECT_TRUE(CCommonFun::lockCurLayer());
  EXPECT_TRUE(locked());
  EXPECT_TRUE(CCommonFun::unLockCurLayer());  // it was locked
  EXPECT_FALSE(locked());
}

TEST_F(SysVarTest, PostToDbChecksItsArguments) {
  // id starts as a real object id, so the test can see postToDb clearing it when it fails.
  YqDbObjectId id = drawing.db().modelSpaceId();
  EXPECT_EQ(ptutads_postToDb(nullptr, id), Yqx::eNullObjectPointer);
  EXPECT_TRUE(id.isNull());
  // A layer is no block to append to.
  EXPECT_NE(ptutads_postToDb(new YqDbCircle({0, 0, 0}, {0, 0, 1}, 1), id, drawing.db().clayer()),
            Yqx::eOk);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(ptutads_postToDb(new YqDbCircle({0, 0, 0}, {0, 0, 1}, 1), id, drawing.paper()),
            Yqx::eOk);
  {
    YqDbObjectPointer<YqDbCircle> c(id, YqDb::kForRead);
    ASSERT_EQ(c.openStatus(), Yqx::eOk);
    EXPECT_EQ(c->blockId(), drawing.paper());
  }

  EditorTest::resetEditor();
  // With no drawing open there is no current database to append to, and postToDb reports that.
  EXPECT_EQ(ptutads_postToDb(new YqDbCircle({0, 0, 0}, {0, 0, 1}, 1), id), Yqx::eNoDatabase);
}

}  // namespace
