// The area picks of FINDENTSELENT run through the real command on
// area_picks.dxf read by our reader: what reaches the requesting window, the
// outline and fill left in the drawing, the messages, the locked current
// layer, and the host variables the picks hold and give back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "CCommonFun.h"
#include "DxfReader.h"
#include "FindAreaFill.h"
#include "FindAreaPicks.h"
#include "FindEntAreaPick.h"
#include "TestInputSource.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbHatch.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbPolyline.h"
#include "YqEdCommandLine.h"
#include "YqEdCommandLineHost.h"
#include "YqEdResult.h"
#include "YqFindCommandTable.h"
#include "YqFindContext.h"
#include "YqTestPaths.h"

namespace {

// A window's area fields as a pick leaves them.
class RecordingTarget : public FindAreaTarget {
 public:
  // Only the last call is kept. An empty optional means this requester was never written, which is
  // how the tests tell the two windows apart.
  void setAreaRectangle(const YqGePoint3d& first, const YqGePoint3d& opposite) override {
    rectangle = {first, opposite};
  }
  void setAreaPolygon(const std::vector<YqGePoint3d>& points) override { polygon = points; }
  // Counted, so the tests can check how often the pick brings this window forward. A rectangle
  // pick does it twice.
  void focusAreaWindow() override { ++focused; }

  std::optional<std::pair<YqGePoint3d, YqGePoint3d>> rectangle;
  std::optional<std::vector<YqGePoint3d>> polygon;
  int focused = 0;
};

// Script lines that note DYNMODE and ELEVATION each time the pick asks for
// the next one.
class ProbingInput : public TestInputSource {
 public:
  using TestInputSource::TestInputSource;
  // The variables are read before delegating, so entry i holds their values when the i-th input
  // item is requested. Index 0 is the keyword prompt and index 1 the first point.
  std::optional<YqEdInputItem> next() override {
    int dynMode = -1;
    double elevation = -1;
    CCommonFun::yqedGetVarEx(u"DYNMODE", dynMode);
    CCommonFun::yqedGetVarEx(u"ELEVATION", elevation);
    dynModes.push_back(dynMode);
    elevations.push_back(elevation);
    return TestInputSource::next();
  }
  std::vector<int> dynModes;
  std::vector<double> elevations;
};

class FindAreaPick : public ::testing::Test {
 protected:
  // The document must be adopted and active before any command runs. Both requesters point at the
  // recorders of this fixture, so every pick is observed.
  void SetUp() override {
    yqdxf::DxfError err;
    std::unique_ptr<YqDbDatabase> read =
        yqdxf::readDxfFile(yqtest::fixturePath("area_picks.dxf").string(), &err);
    ASSERT_TRUE(read) << err.describe();
    // The raw pointer is taken before read is moved into the document manager, which then owns the
    // database. It stays valid until closeAll in TearDown.
    db = read.get();
    doc = yqDocManagerPtr()->adoptDocument(std::move(read), u"area_picks.dxf");
    yqDocManagerPtr()->activateDocument(doc);
    yqfind::registerCommands(context);  // a second registration is refused and harmless
    YqEdCommandLineHost::setOutput([this](const std::string& s) { transcript += s; });
    setFindAreaTarget(FindAreaRequester::kStatistics, &statistics);
    setFindAreaTarget(FindAreaRequester::kText, &text);
  }
  // The outline and fill are erased while the document is still open. The targets and host hooks
  // are cleared so no pointer to this fixture outlives it.
  void TearDown() override {
    eraseFindAreaObjects();
    setFindAreaTarget(FindAreaRequester::kStatistics, nullptr);
    setFindAreaTarget(FindAreaRequester::kText, nullptr);
    YqEdCommandLineHost::setInputSource(nullptr);
    YqEdCommandLineHost::setOutput(nullptr);
    yqfind::forgetCommandContext();
    yqDocManagerPtr()->closeAll();
  }

  // FINDENTSELENT answered by script; whether the script was read to its
  // end without a refusal.
  bool run(std::vector<std::string> script) {
    // A fresh probe is created for each run, so dynModes and elevations cover only that command.
    input = std::make_unique<ProbingInput>(std::move(script));
    YqEdCommandLineHost::setInputSource(input.get());
    EXPECT_TRUE(YqEdCommandLine::instance().runCommand(u"FINDENTSELENT"));
    // False when the script ended early, had lines left over, or had a line refused.
    return input->remaining() == 0 && input->rejections().empty();
  }
  // One pick called directly, for its result.
  int pick(int (*picker)(FindAreaRequester), std::vector<std::string> script) {
    input = std::make_unique<ProbingInput>(std::move(script));
    YqEdCommandLineHost::setInputSource(input.get());
    // Always asks on behalf of the statistics requester. Returns the picker's status code as is.
    return picker(FindAreaRequester::kStatistics);
  }

  // Returns a null id when the table cannot be opened or the name is absent.
  YqDbObjectId layer(YqStringView name) {
    YqDbObjectPointer<YqDbLayerTable> table(db->layerTableId(), YqDb::kForRead);
    YqDbObjectId id;
    if (table) table->getAt(name, id);
    return id;
  }
  bool locked(YqStringView name) {
    YqDbObjectPointer<YqDbLayerTableRecord> rec(layer(name), YqDb::kForRead);
    return rec && rec->isLocked();
  }
  // The search resumes one past each hit, so overlapping occurrences are counted too.
  size_t count(const std::string& what) const {
    size_t n = 0;
    for (size_t at = transcript.find(what); at != std::string::npos; at = transcript.find(what, at + 1)) ++n;
    return n;
  }

  YqFindContext context;  // what the registered commands are handed
  YqDbDatabase* db = nullptr;
  YqApDocument* doc = nullptr;
  std::unique_ptr<ProbingInput> input;
  RecordingTarget statistics;
  RecordingTarget text;
  std::string transcript;
};

// Kept as UTF-8 std::string so count() can find them in the transcript. kNoEntities is expected
// for an empty rectangle, and kNotClosed for polygons with too few points.
const std::string kNoEntities = "选择的区域中没有实体，请重新选择查找区域！";
const std::string kNotClosed = "请绘制封闭区域。";

// When id does not open as a polyline, returns an empty list and leaves closed untouched.
std::vector<YqGePoint2d> verticesOf(YqDbObjectId id, bool& closed) {
  std::vector<YqGePoint2d> v;
  YqDbObjectPointer<YqDbPolyline> pl(id, YqDb::kForRead);
  if (!pl) return v;
  closed = pl->isClosed();
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    YqGePoint2d p;
    pl->getPointAt(i, p);
    v.push_back(p);
  }
  return v;
}

// A size mismatch returns from this helper only; the calling test goes on.
void expectPoints(const std::vector<YqGePoint2d>& got, const std::vector<YqGePoint2d>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << i;
    EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << i;
  }
}

// The fill: a white solid, 80 % transparent, non-associative hatch with one
// outer loop through want.
void expectFill(YqDbObjectId id, const std::vector<YqGePoint2d>& want) {
  // Only the start point of each edge is compared, so a polygon of n points needs n starts in
  // want.
  YqDbObjectPointer<YqDbHatch> fill(id, YqDb::kForRead);
  ASSERT_TRUE(fill);
  EXPECT_TRUE(fill->isSolidFill());
  EXPECT_EQ(fill->patternType(), YqDbHatch::kPreDefined);
  EXPECT_EQ(fill->color(), YqCmColor::byRgb(255, 255, 255));
  // The flag 0x02000000 marks an alpha value, as opposed to 0 (ByLayer) and 0x01000000 (ByBlock).
  EXPECT_EQ(fill->transparency().raw(), 0x02000000u | 51u);  // (100 - 80) / 100 x 255
  EXPECT_FALSE(fill->associative());
  ASSERT_EQ(fill->numLoops(), 1);
  int type = 0;
  std::vector<YqDbHatch::Edge> edges;
  ASSERT_EQ(fill->getLoopAt(0, type, edges), Yqx::eOk);
  EXPECT_TRUE(type & YqDbHatch::kExternal);
  std::vector<YqGePoint2d> starts;
  for (const YqDbHatch::Edge& e : edges) starts.push_back(e.start);
  expectPoints(starts, want);
}

// The rectangle from corners 0,0 and 100,100, counter-clockwise from the first corner. It is used
// both as outline vertices and as fill edge starts.
const std::vector<YqGePoint2d> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

struct RectangleCase {
  const char* name;
  const char* keyword;
  bool forText;
};
void PrintTo(const RectangleCase& c, std::ostream* os) { *os << c.name; }

class RectanglePick : public FindAreaPick, public ::testing::WithParamInterface<RectangleCase> {};

// The same three-line script runs under each keyword. Only the requester named by the keyword may
// be written or focused.
TEST_P(RectanglePick, WritesTheCornersToItsRequesterAndLeavesOutlineAndFill) {
  ASSERT_TRUE(run({GetParam().keyword, "0,0", "100,100"})) << transcript;
  RecordingTarget& asked = GetParam().forText ? text : statistics;
  RecordingTarget& other = GetParam().forText ? statistics : text;
  ASSERT_TRUE(asked.rectangle) << transcript;
  EXPECT_EQ(asked.rectangle->first, YqGePoint3d(0, 0, 0));
  EXPECT_EQ(asked.rectangle->second, YqGePoint3d(100, 100, 0));
  EXPECT_EQ(asked.focused, 2);
  EXPECT_FALSE(other.rectangle);
  EXPECT_EQ(other.focused, 0);
  const std::vector<YqDbObjectId>& objects = findAreaObjects();
  ASSERT_EQ(objects.size(), 2u);
  bool closed = false;
  expectPoints(verticesOf(objects[0], closed), kSquare);
  EXPECT_TRUE(closed);
  expectFill(objects[1], kSquare);
  // Dynamic input is on while the corners are asked.
  EXPECT_EQ(input->dynModes[1], 3);
}

// The case name becomes the gtest test name, so names must be plain identifiers. The cases cover
// lower case and the underscore-prefixed global form.
INSTANTIATE_TEST_SUITE_P(
    Keywords, RectanglePick,
    ::testing::Values(RectangleCase{"statistics", "AreaSel", false},
                      RectangleCase{"statistics_lower_case", "areasel", false},
                      RectangleCase{"text", "FindTextAreaSel", true},
                      RectangleCase{"text_lower_case", "findtextareasel", true},
                      RectangleCase{"text_global_name", "_FindTextAreaSel", true}),
    [](const ::testing::TestParamInfo<RectangleCase>& info) { return std::string(info.param.name); });

// The first run gives the requester a rectangle. The second covers no entities and must keep the
// first corner (100,100) while giving the message once.
TEST_F(FindAreaPick, AnEmptyRectangleSaysSoAndLeavesTheRequesterAsItWas) {
  ASSERT_TRUE(run({"AreaSel", "0,0", "100,100"}));
  ASSERT_TRUE(run({"AreaSel", "200,0", "300,100"})) << transcript;
  EXPECT_EQ(count(kNoEntities), 1u) << transcript;
  ASSERT_TRUE(statistics.rectangle);
  EXPECT_EQ(statistics.rectangle->second, YqGePoint3d(100, 100, 0));
  // The empty area is shown all the same.
  ASSERT_EQ(findAreaObjects().size(), 2u);
  bool closed = false;
  expectPoints(verticesOf(findAreaObjects()[0], closed), {{200, 0}, {300, 0}, {300, 100}, {200, 100}});
}

// The ids are copied because the second pick replaces the list returned by findAreaObjects. The
// statistics rectangle is followed by a text polygon to show that erasing crosses requesters.
TEST_F(FindAreaPick, ASecondAreaErasesTheFirstAreasOutlineAndFill) {
  ASSERT_TRUE(run({"AreaSel", "0,0", "100,100"}));
  const std::vector<YqDbObjectId> first = findAreaObjects();
  ASSERT_TRUE(run({"FindTextSpecialArea", "0,0", "100,0", "100,100", "C"}));
  ASSERT_EQ(first.size(), 2u);
  for (YqDbObjectId id : first) EXPECT_TRUE(id.isErased());
  ASSERT_EQ(findAreaObjects().size(), 2u);
  for (YqDbObjectId id : findAreaObjects()) EXPECT_FALSE(id.isErased());
  eraseFindAreaObjects();
  EXPECT_TRUE(findAreaObjects().empty());
}

struct PolygonCase {
  const char* name;
  std::vector<std::string> script;  // after the keyword
  std::vector<YqGePoint2d> polygon;  // none: no area
  std::vector<std::string> said;
};
void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }

class PolygonPick : public FindAreaPick, public ::testing::WithParamInterface<PolygonCase> {};

// The keyword is put in front of the case script. An empty expected polygon means nothing may be
// written or drawn.
TEST_P(PolygonPick, WritesTheClosedPolygonOrSaysWhyNot) {
  const PolygonCase& c = GetParam();
  std::vector<std::string> script = {"FindTextSpecialArea"};
  script.insert(script.end(), c.script.begin(), c.script.end());
  ASSERT_TRUE(run(script)) << transcript;
  // Each expected message must appear exactly once.
  for (const std::string& s : c.said) EXPECT_EQ(count(s), 1u) << s << "\n" << transcript;
  if (c.polygon.empty()) {
    EXPECT_FALSE(text.polygon);
    EXPECT_TRUE(findAreaObjects().empty());
    return;
  }
  ASSERT_TRUE(text.polygon) << transcript;
  std::vector<YqGePoint2d> got;
  for (const YqGePoint3d& p : *text.polygon) got.emplace_back(p.x, p.y);
  expectPoints(got, c.polygon);
  ASSERT_EQ(findAreaObjects().size(), 2u);
  bool closed = false;
  expectPoints(verticesOf(findAreaObjects()[0], closed), c.polygon);
  EXPECT_TRUE(closed);
  expectFill(findAreaObjects()[1], c.polygon);
  EXPECT_FALSE(statistics.polygon);
}

// "C" and an empty line (Enter) both close the polygon, and "U" takes back the last point. Undoing
// the only segment gives a message before the point is re-entered. A point at z=5 off the start's
// plane is refused and the next 2D point carries on. One or two points give kNotClosed and draw
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PolygonPick,
    ::testing::Values(
        PolygonCase{"closed_by_keyword", {"0,0", "100,0", "100,100", "0,100", "C"}, kSquare, {}},
        PolygonCase{"closed_by_enter", {"0,0", "100,0", "50,80", ""}, {{0, 0}, {100, 0}, {50, 80}}, {}},
        PolygonCase{"undo_takes_the_last_point_back",
                    {"0,0", "100,0", "7,7", "U", "50,80", ""},
                    {{0, 0}, {100, 0}, {50, 80}},
                    {}},
        PolygonCase{"undo_of_every_segment_says_so",
                    {"0,0", "100,0", "U", "100,0", "50,80", ""},
                    {{0, 0}, {100, 0}, {50, 80}},
                    {"已经放弃所有线段。"}},
        PolygonCase{"a_point_off_the_plane_is_refused",
                    {"0,0", "100,0", "50,80,5", "50,80", ""},
                    {{0, 0}, {100, 0}, {50, 80}},
                    {"直线不共面。"}},
        PolygonCase{"two_points_are_no_area", {"0,0", "100,0", ""}, {}, {kNotClosed}},
        PolygonCase{"one_point_is_no_area", {"0,0", "C"}, {}, {kNotClosed}}),
    [](const ::testing::TestParamInfo<PolygonCase>& info) { return std::string(info.param.name); });

struct OutlineColorCase {
  const char* name;
  const char16_t* cecolor;
  YqCmColor outline;
};
void PrintTo(const OutlineColorCase& c, std::ostream* os) { *os << c.name; }

class PolygonOutlineColor : public FindAreaPick,
                            public ::testing::WithParamInterface<OutlineColorCase> {};

// CECOLOR is reset at the end; an earlier failed ASSERT returns before that reset.
TEST_P(PolygonOutlineColor, StandsOutFromTheCurrentColor) {
  ASSERT_EQ(CCommonFun::yqedSetVarEx(u"CECOLOR", YqStringView(GetParam().cecolor)), RTNORM);
  ASSERT_TRUE(run({"SpecialArea", "0,0", "100,0", "100,100", "C"})) << transcript;
  ASSERT_FALSE(findAreaObjects().empty());
  YqDbObjectPointer<YqDbPolyline> outline(findAreaObjects()[0], YqDb::kForRead);
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->color(), GetParam().outline);
  CCommonFun::yqedSetVarEx(u"CECOLOR", YqStringView(u"BYLAYER"));
}

// Every expected color is the source with red −60, green +60 and blue −60, clamped to 0..255.
// Layer blue (0,0,255) gives (0,60,195); index 1 as (255,0,0) gives (195,60,0); (10,200,100) hits
// both clamps and gives (0,255,40); BYBLOCK is taken as white (255,255,255) and gives
// (195,255,195).
INSTANTIATE_TEST_SUITE_P(
    Colors, PolygonOutlineColor,
    ::testing::Values(
        // The current layer AREA is blue (0, 0, 255).
        OutlineColorCase{"by_layer", u"BYLAYER", YqCmColor::byRgb(0, 60, 195)},
        OutlineColorCase{"index_red", u"1", YqCmColor::byRgb(195, 60, 0)},
        OutlineColorCase{"true_color_at_the_limits", u"RGB:10,200,100", YqCmColor::byRgb(0, 255, 40)},
        OutlineColorCase{"by_block_as_white", u"BYBLOCK", YqCmColor::byRgb(195, 255, 195)}),
    [](const ::testing::TestParamInfo<OutlineColorCase>& info) { return std::string(info.param.name); });

// SHUT is locked and current, so the pick must draw on it and then leave it locked.
TEST_F(FindAreaPick, APolygonOnALockedCurrentLayerIsDrawnAndTheLayerLockedAgain) {
  ASSERT_EQ(db->setClayer(layer(u"SHUT")), Yqx::eOk);
  ASSERT_TRUE(locked(u"SHUT"));
  ASSERT_TRUE(run({"SpecialArea", "0,0", "100,0", "100,100", "0,100", "C"})) << transcript;
  EXPECT_TRUE(locked(u"SHUT"));
  ASSERT_TRUE(statistics.polygon);
  EXPECT_EQ(statistics.polygon->size(), 4u);
  const std::vector<YqDbObjectId> drawn = findAreaObjects();
  ASSERT_EQ(drawn.size(), 2u);
  for (YqDbObjectId id : drawn) {
    YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForRead);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->layerId(), layer(u"SHUT"));
  }
  // The next pick erases them through the locked layer, which stays locked.
  ASSERT_EQ(db->setClayer(layer(u"AREA")), Yqx::eOk);
  ASSERT_TRUE(run({"AreaSel", "0,0", "100,100"}));
  for (YqDbObjectId id : drawn) EXPECT_TRUE(id.isErased());
  EXPECT_TRUE(locked(u"SHUT"));
}

// Each variable the picks set, with a value the picks never give it.
struct Preset {
  const char16_t* name;
  std::variant<int, double, const char16_t*> value;
};
// Each value differs from what the pick sets, so a restored variable can be told apart from one
// left at the pick's setting.
const Preset kPresets[] = {
    {u"DYNMODE", 0},          {u"LASTANGLE", 0.75},  {u"ELEVATION", 2.5},
    {u"HPANG", 0.3},          {u"HPASSOC", 0},       {u"HPDOUBLE", 1},
    {u"HPDRAWORDER", 3},      {u"HPGAPTOL", 0.5},    {u"HPNAME", u"ANSI31"},
    {u"HPSCALE", 2.0},        {u"CMDECHO", 1},
};

void setPreset(const Preset& p) {
  // The alternative held picks the int, double or string overload of yqedSetVarEx.
  std::visit([&](auto v) { EXPECT_EQ(CCommonFun::yqedSetVarEx(p.name, v), RTNORM); }, p.value);
}

// Reads back with the type held by the preset and compares against it. The -1 start values only
// show through if the read leaves them untouched.
void expectPreset(const Preset& p) {
  if (const int* i = std::get_if<int>(&p.value)) {
    int now = -1;
    CCommonFun::yqedGetVarEx(p.name, now);
    EXPECT_EQ(now, *i) << yq::toUtf8(p.name);
  } else if (const double* d = std::get_if<double>(&p.value)) {
    double now = -1;
    CCommonFun::yqedGetVarEx(p.name, now);
    EXPECT_EQ(now, *d) << yq::toUtf8(p.name);
  } else {
    YqString now;
    CCommonFun::yqedGetVarEx(p.name, now);
    EXPECT_EQ(now, YqString(std::get<const char16_t*>(p.value))) << yq::toUtf8(p.name);
  }
}

struct RestoreCase {
  const char* name;
  std::vector<std::string> script;
  bool drawsArea;
};
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class VariablesRestored : public FindAreaPick, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(VariablesRestored, EveryVariableHasItsValueAgainAfterThePick) {
  for (const Preset& p : kPresets) setPreset(p);
  // The result is ignored because the escape and run-out scripts cannot be read cleanly to their
  // end.
  run(GetParam().script);
  for (const Preset& p : kPresets) expectPreset(p);
  EXPECT_EQ(!findAreaObjects().empty(), GetParam().drawsArea) << transcript;
  // While the pick waited, DYNMODE was 3; inside the polygon jig ELEVATION
  // was the start point's height.
  ASSERT_GE(input->dynModes.size(), 2u);
  EXPECT_EQ(input->dynModes[1], 3);
  // Entry 3 is the request made after two points, inside the jig. ELEVATION was preset to 2.5, so
  // 0.0 shows the start point's height. The size guard covers scripts that stop sooner.
  if (GetParam().script[0] == "SpecialArea" && input->elevations.size() > 3) {
    EXPECT_EQ(input->elevations[3], 0.0);
  }
}

// Cancelling with "^C" and input running out must restore the variables just as a finished pick
// does.
INSTANTIATE_TEST_SUITE_P(
    Picks, VariablesRestored,
    ::testing::Values(
        RestoreCase{"rectangle", {"AreaSel", "0,0", "100,100"}, true},
        RestoreCase{"rectangle_esc_at_the_corner", {"AreaSel", "0,0", "^C"}, false},
        RestoreCase{"polygon", {"SpecialArea", "0,0", "100,0", "100,100", "C"}, true},
        RestoreCase{"polygon_esc_in_the_jig", {"SpecialArea", "0,0", "100,0", "^C"}, false},
        RestoreCase{"polygon_input_runs_out", {"SpecialArea", "0,0", "100,0"}, false}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// RTNORM when an area was drawn, RTREJ for an empty rectangle or an unclosed polygon, and RTCAN
// for a cancel. The second rectangle covers no entities.
TEST_F(FindAreaPick, EachPickAnswersWhatBecameOfTheArea) {
  EXPECT_EQ(pick(&pickFindAreaRectangle, {"0,0", "100,100"}), RTNORM);
  EXPECT_EQ(pick(&pickFindAreaRectangle, {"200,0", "300,100"}), RTREJ);
  EXPECT_EQ(pick(&pickFindAreaRectangle, {"200,0", "^C"}), RTCAN);
  EXPECT_EQ(pick(&pickFindAreaPolygon, {"0,0", "100,0", "100,100", "C"}), RTNORM);
  EXPECT_EQ(pick(&pickFindAreaPolygon, {"0,0", "100,0", ""}), RTREJ);
  EXPECT_EQ(pick(&pickFindAreaPolygon, {"^C"}), RTCAN);
}

// A percentage p becomes alpha (100 − p)/100 × 255 under flag 0x02000000: 80 gives 51 (0x33), 0
// gives 255, 100 gives 0, and 12.5 gives 223.125, stored as 223 (0xDF). ByLayer and ByBlock are
// read without regard to case.
TEST(FindAreaTransparency, ReadsByLayerByBlockOrAPercentage) {
  const std::pair<const char16_t*, uint32_t> cases[] = {
      {u"80", 0x02000033u},  {u"0", 0x020000FFu},      {u"100", 0x02000000u},
      {u"ByLayer", 0u},      {u"byblock", 0x01000000u}, {u"12.5", 0x020000DFu}};
  for (const auto& [text, raw] : cases)
    EXPECT_EQ(findAreaTransparency(text).raw(), raw) << yq::toUtf8(text);
}

TEST_F(FindAreaPick, TheSamplePickDrawsNoArea) {
  // The sample pick, answered with an empty line, must draw nothing and leave the requesters
  // untouched.
  ASSERT_TRUE(run({"EntSel", ""}));
  EXPECT_TRUE(findAreaObjects().empty());
  EXPECT_FALSE(statistics.rectangle);
  EXPECT_EQ(statistics.focused, 0);
}

}  // namespace
