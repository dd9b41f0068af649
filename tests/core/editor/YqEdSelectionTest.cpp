// Selection sets: the modes of yqedSSGet with filters, the interactive
// modes with their prompts, set names and their contents, the pickfirst
// set, selection-filter reactors and the utility library's RxSelectSet.
#include <gtest/gtest.h>

#include <string>

#include "EditorDrawing.h"
#include "EditorTest.h"
#include "RecordingEditorReactor.h"
#include "RxSelectSet.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbBlockReference.h"
#include "YqDbCircle.h"
#include "YqDbLine.h"
#include "YqDbText.h"
#include "YqEdInput.h"
#include "YqEdSelection.h"
#include "YqEdSpace.h"
#include "YqEdSysVar.h"
#include "YqResBuf.h"

namespace {

// Reads the ERRNO system variable. EXPECT_EQ is used instead of ASSERT because the helper returns
// a value.
int errnoValue() {
  YqResBuf rb;
  EXPECT_EQ(yqedGetVar(u"ERRNO", &rb), RTNORM);
  return static_cast<int>(rb.asInt());
}

// Builds a result-buffer chain from (code, value) pairs and hands it to a YqResBufPtr that owns
// it.
YqResBufPtr list(std::initializer_list<std::pair<short, YqResBuf::Value>> items) {
  return YqResBufPtr(yqutBuildList(items));
}

// Model space: l1 (0,0)-(10,0), c1 circle at (20,0) r 2, t1 text "Hello" at
// (30,0), l2 (0,10)-(10,10) on layer Walls, ref (block B at (50,0)), far
// (100,100)-(110,100). Layout1: p1 (0,0)-(5,5). Block B: a circle.
class SelectionTest : public EditorTest {
 protected:
  // Builds the drawing described above. bcircle lives in block B, so selections list the reference
  // "ref" and never bcircle. Labels come back in the order the entities were added.
  void SetUp() override {
    EditorTest::SetUp();
    EditorDrawing& d = drawing;
    d.addLayer(u"Walls");
    const YqDbObjectId b = d.addBlock(u"B");
    d.add("bcircle", new YqDbCircle({0, 0, 0}, {0, 0, 1}, 1), b);
    d.add("l1", new YqDbLine({0, 0, 0}, {10, 0, 0}), d.model());
    d.add("c1", new YqDbCircle({20, 0, 0}, {0, 0, 1}, 2), d.model());
    d.add("t1", new YqDbText({30, 0, 0}, u"Hello"), d.model());
    d.add("l2", new YqDbLine({0, 10, 0}, {10, 10, 0}), d.model(), u"Walls");
    d.add("ref", new YqDbBlockReference({50, 0, 0}, b), d.model());
    d.add("far", new YqDbLine({100, 100, 0}, {110, 100, 0}), d.model());
    d.add("p1", new YqDbLine({0, 0, 0}, {5, 5, 0}), d.paper());
    // doc is kept so tests can set and read its pickfirst set directly.
    doc = d.open();
  }

  // The labels of the set ss names, then frees it.
  std::string take(yqds_name ss) {
    // n starts at -1, so if the length call fails the loop reads nothing.
    int32_t n = -1;
    EXPECT_EQ(yqedSSLength(ss, &n), RTNORM);
    std::vector<YqDbObjectId> ids;
    for (int32_t i = 0; i < n; ++i) {
      yqds_name ent;
      EXPECT_EQ(yqedSSName(ss, i, ent), RTNORM);
      YqDbObjectId id;
      EXPECT_EQ(yqdbGetYqDbObjectId(id, ent), Yqx::eOk);
      ids.push_back(id);
    }
    // Entities read one at a time by index must match the ids yqedSSIds returns for the same set.
    EXPECT_EQ(ids, yqedSSIds(ss));
    EXPECT_EQ(yqedSSFree(ss), RTNORM);
    return drawing.labels(ids);
  }

  // Runs yqedSSGet and answers the labels selected, or "rc N".
  std::string select(const char16_t* mode, const void* pt1 = nullptr, const void* pt2 = nullptr,
                     const YqResBuf* filter = nullptr) {
    yqds_name ss = {0, 0};
    const int rc = yqedSSGet(mode, pt1, pt2, filter, ss);
    // A failed call becomes "rc N", so each case can be checked with a single string comparison.
    if (rc != RTNORM) return "rc " + std::to_string(rc);
    return take(ss);
  }

  // Writes into one member buffer and returns a reference to it. Each call overwrites the last, so
  // each call to the API takes one nameOf at most.
  yqds_name& nameOf(const std::string& label) {
    yqdbGetGdsName(m_name, drawing.id(label));
    return m_name;
  }

  EditorDrawing drawing;
  YqApDocument* doc = nullptr;

 private:
  yqds_name m_name = {0, 0};
};

struct FilterCase {
  const char* name;
  std::vector<std::pair<short, YqResBuf::Value>> filter;
  std::string selected;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class EverythingFiltered : public SelectionTest,
                           public ::testing::WithParamInterface<FilterCase> {};

// Links each new buffer through the previous tail's rbnext. An empty case leaves head null,
// meaning no filter. Mode "X" also reaches paper space, which is why p1 appears.
TEST_P(EverythingFiltered, SelectsFromModelSpaceAndLayouts) {
  YqResBuf* head = nullptr;
  YqResBuf** tail = &head;
  for (const auto& [code, v] : GetParam().filter) {
    *tail = yqutNewRb(code);
    (*tail)->value = v;
    tail = &(*tail)->rbnext;
  }
  YqResBufPtr filter(head);
  EXPECT_EQ(select(u"X", nullptr, nullptr, filter.get()), GetParam().selected);
}

using V = YqResBuf::Value;
// The filter codes follow DXF group codes: 0 is entity type, 8 is layer, -4 opens or closes a
// grouping. or_inside_and keeps layer "0" entities that are TEXT or INSERT, giving t1 and ref. An
// unmatched filter gives -5001, and an unclosed "<or" gives -5003.
INSTANTIATE_TEST_SUITE_P(
    Cases, EverythingFiltered,
    ::testing::Values(FilterCase{"no_filter", {}, "l1 c1 t1 l2 ref far p1"},
                      FilterCase{"type", {{0, V(YqString(u"LINE"))}}, "l1 l2 far p1"},
                      FilterCase{"or_types",
                                 {{-4, V(YqString(u"<or"))},
                                  {0, V(YqString(u"LINE"))},
                                  {0, V(YqString(u"CIRCLE"))},
                                  {-4, V(YqString(u"or>"))}},
                                 "l1 c1 l2 far p1"},
                      FilterCase{"and_type_layer",
                                 {{-4, V(YqString(u"<and"))},
                                  {0, V(YqString(u"LINE"))},
                                  {8, V(YqString(u"Walls"))},
                                  {-4, V(YqString(u"and>"))}},
                                 "l2"},
                      FilterCase{"or_inside_and",
                                 {{-4, V(YqString(u"<and"))},
                                  {8, V(YqString(u"0"))},
                                  {-4, V(YqString(u"<or"))},
                                  {0, V(YqString(u"TEXT"))},
                                  {0, V(YqString(u"INSERT"))},
                                  {-4, V(YqString(u"or>"))},
                                  {-4, V(YqString(u"and>"))}},
                                 "t1 ref"},
                      FilterCase{"nothing_matches", {{0, V(YqString(u"HATCH"))}}, "rc -5001"},
                      FilterCase{"unclosed_or",
                                 {{-4, V(YqString(u"<or"))}, {0, V(YqString(u"LINE"))}},
                                 "rc -5003"}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// A closing "or>" with no opening is refused with -5003 and sets ERRNO to OL_EMODE.
TEST_F(SelectionTest, ABadFilterIsRejectedWithErrno24) {
  YqResBufPtr filter = list({{-4, V(YqString(u"or>"))}});
  EXPECT_EQ(select(u"X", nullptr, nullptr, filter.get()), "rc -5003");
  EXPECT_EQ(errnoValue(), OL_EMODE);
}

// The window from (-1,-1) to (11,11) wholly holds l1 and l2. The crossing from x=5 to x=19 cuts l1
// and reaches c1, whose leftmost point is x=18. Once tilemode is off, the same window looks in
// paper space and finds only p1.
TEST_F(SelectionTest, WindowAndCrossingLookAtTheCurrentSpace) {
  const YqGePoint3d a(-1, -1, 0), b(11, 11, 0), c(5, -1, 0), d(19, 1, 0);
  EXPECT_EQ(select(u"W", &a, &b), "l1 l2");
  EXPECT_EQ(select(u"w", &b, &a), "l1 l2");  // corners in any order, mode in any case
  EXPECT_EQ(select(u"C", &c, &d), "l1 c1");
  YqResBufPtr circles = list({{0, V(YqString(u"CIRCLE"))}});
  const YqGePoint3d e(-5, -5, 0), f(25, 5, 0);
  EXPECT_EQ(select(u"W", &e, &f, circles.get()), "c1");
  ASSERT_EQ(yqedSetTilemode(false), RTNORM);
  EXPECT_EQ(select(u"W", &a, &b), "p1");
}

// The square may end with a YqRbPoint instead of a YqRb3dPoint. In the triangle, the edge from
// (5,-5) to (25,5) is y=(x-5)/2-5: at x=10 it is -2.5, below l1, and at x=18 it is 1.5, under c1's
// top at 2. So CP finds c1, and WP finds nothing.
TEST_F(SelectionTest, PolygonsSelectWhollyInsideOrCrossing) {
  YqResBufPtr square = list({{YqRb3dPoint, V(YqGePoint3d(-1, -1, 0))},
                             {YqRb3dPoint, V(YqGePoint3d(12, -1, 0))},
                             {YqRb3dPoint, V(YqGePoint3d(12, 12, 0))},
                             {YqRbPoint, V(YqGePoint3d(-1, 12, 0))}});
  EXPECT_EQ(select(u"WP", square.get()), "l1 l2");
  // A pentagon around c1 whose slanted top edge crosses l1's box.
  YqResBufPtr pentagon = list({{YqRb3dPoint, V(YqGePoint3d(5, -5, 0))},
                               {YqRb3dPoint, V(YqGePoint3d(25, -5, 0))},
                               {YqRb3dPoint, V(YqGePoint3d(25, 5, 0))},
                               {YqRb3dPoint, V(YqGePoint3d(15, 5, 0))},
                               {YqRb3dPoint, V(YqGePoint3d(5, 1, 0))}});
  EXPECT_EQ(select(u"CP", pentagon.get()), "l1 c1");
  EXPECT_EQ(select(u"WP", pentagon.get()), "c1");
  // The triangle under the line from (5,-5) to (25,5) misses l1 and cuts c1.
  YqResBufPtr triangle = list({{YqRb3dPoint, V(YqGePoint3d(5, -5, 0))},
                               {YqRb3dPoint, V(YqGePoint3d(25, -5, 0))},
                               {YqRb3dPoint, V(YqGePoint3d(25, 5, 0))}});
  EXPECT_EQ(select(u"CP", triangle.get()), "c1");
  EXPECT_EQ(select(u"WP", triangle.get()), "rc -5001");
}

struct BadMode {
  const char* name;
  std::u16string mode;
  int points;  // 0: none, 2: two corners, -2: a polygon of two points
};
void PrintTo(const BadMode& c, std::ostream* os) { *os << c.name; }

class BadModes : public SelectionTest, public ::testing::WithParamInterface<BadMode> {};

TEST_P(BadModes, AreRejectedWithErrno24) {
  const BadMode& c = GetParam();
  const YqGePoint3d a(0, 0, 0), b(1, 1, 0);
  YqResBufPtr two = list({{YqRb3dPoint, V(a)}, {YqRb3dPoint, V(b)}});
  // Chooses the first argument from the case: the address of a corner, the head of a two-point
  // list, or null.
  const void* pt1 = c.points == 2    ? static_cast<const void*>(&a)
                    : c.points == -2 ? static_cast<const void*>(two.get())
                                     : nullptr;
  const void* pt2 = c.points == 2 ? &b : nullptr;
  EXPECT_EQ(select(c.mode.c_str(), pt1, pt2), "rc -5003");
  EXPECT_EQ(errnoValue(), OL_EMODE);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadModes,
                         ::testing::Values(BadMode{"unknown_mode", u"Q", 2},
                                           BadMode{"window_without_corners", u"W", 0},
                                           BadMode{"crossing_without_corners", u"C", 0},
                                           BadMode{"polygon_of_two_points", u"WP", -2},
                                           BadMode{"polygon_without_points", u"CP", 0}),
                         [](const ::testing::TestParamInfo<BadMode>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SelectionTest, AnEmptyWindowMakesNoSet) {
  const YqGePoint3d a(500, 500, 0), b(600, 600, 0);
  // ss is preset to -7 so the test can show that a failed selection leaves the name unwritten.
  yqds_name ss = {-7, -7};
  EXPECT_EQ(yqedSSGet(u"W", &a, &b, nullptr, ss), RTERROR);
  EXPECT_EQ(ss[0], -7);
}

// With ":$", prompts[0] asks for objects to add and prompts[1] for objects to remove. Trace: t1 by
// handle, l1 at 5,0, l2 by window make 3. "R" switches to removing, and removing t1 leaves 2.
TEST_F(SelectionTest, InteractiveSelectionUsesTheGivenPrompts) {
  const std::string t1 = drawing.handle("t1");
  answer({t1, "5,0", "W", "-1,9", "11,11", "R", t1, ""});
  const YqString prompts[2] = {u"Pick things: ", u"Drop things: "};
  EXPECT_EQ(select(u":$", prompts), "l1 l2");
  EXPECT_EQ(transcript(),
            "Pick things: " + t1 +
                "\n1 found, 1 total\n"
                "Pick things: 5,0\n1 found, 2 total\n"
                "Pick things: W\nSpecify first corner: -1,9\nSpecify opposite corner: 11,11\n"
                "1 found, 3 total\n"
                "Pick things: R\n0 removed, 3 total\n"
                "Drop things: " +
                t1 +
                "\n1 removed, 2 total\n"
                "Drop things: \n");
}

// Keywords given for a selection come after its own answers ("C" is a
// crossing window, not a prefix of "Clear") and hold at each prompt.
TEST_F(SelectionTest, InteractiveSelectionTakesKeywordsAfterItsOwnAnswers) {
  // "C" is taken as a crossing window with its two corners. Only "cl" is left for the keyword, and
  // it expands to Clear.
  answer({"C", "5,-1", "19,1", "cl"});
  const YqString prompts[2] = {u"Pick or [Clear]: ", u""};
  yqedInitGet(0, u"Clear");
  // The selection ends with RTKWORD instead of a set, and the full keyword is then read with
  // yqedGetInput.
  EXPECT_EQ(select(u":$", prompts), "rc " + std::to_string(RTKWORD));
  YqString kw;
  EXPECT_EQ(yqedGetInput(kw), RTNORM);
  EXPECT_EQ(kw, u"Clear");
  answer({"5,0", ""});
  EXPECT_EQ(select(u":$", prompts), "l1");  // no keyword pending: a plain selection
}

// Empty prompts fall back to "Select objects: " and "Remove objects: ". "a" switches back to
// adding, with 0 found since nothing was picked.
TEST_F(SelectionTest, InteractiveSelectionKeepsDefaultPromptsForEmptyOnes) {
  answer({"5,0", "r", "a", ""});
  const YqString prompts[2] = {u"", u""};
  EXPECT_EQ(select(u":$", prompts), "l1");
  EXPECT_EQ(transcript(),
            "Select objects: 5,0\n1 found, 1 total\n"
            "Select objects: r\n0 removed, 1 total\n"
            "Remove objects: a\n0 found, 1 total\n"
            "Select objects: \n");
}

// A null mode and an empty mode both select interactively. The crossing adds l1 and c1, and the
// square then adds only l2, since l1 is not added twice. Order follows picking: c1 comes before l1
// in the second set. "P" starts from that previous set.
TEST_F(SelectionTest, InteractiveModesSelectWindowsPolygonsAllAndPrevious) {
  answer({"C", "5,-1", "19,1", "WP", "-1,-1", "12,-1", "12,12", "-1,12", "", ""});
  EXPECT_EQ(select(nullptr), "l1 c1 l2");
  answer({"CP", "5,-5", "25,-5", "25,5", "", "5,0", ""});
  EXPECT_EQ(select(u""), "c1 l1");
  answer({"P", drawing.handle("far"), ""});
  EXPECT_EQ(select(nullptr), "c1 l1 far");
  YqResBufPtr lines = list({{0, V(YqString(u"LINE"))}});
  answer({"all", ""});
  // "all" with the LINE filter also reaches paper space, so p1 is listed.
  EXPECT_EQ(select(nullptr, nullptr, nullptr, lines.get()), "l1 l2 far p1");
}

TEST_F(SelectionTest, InteractiveSelectionEndsWithoutASetOnCancelOrNothing) {
  // ^C after a pick cancels with -5002. A pick on empty space followed by Enter, or Enter alone,
  // gives -5001.
  answer({"5,0", "^C"});
  EXPECT_EQ(select(nullptr), "rc -5002");
  answer({"500,500", ""});
  EXPECT_EQ(select(nullptr), "rc -5001");
  answer({""});
  EXPECT_EQ(select(nullptr), "rc -5001");
  TestInputSource& src = answer({"5,0", "nonsense", "21,0", ""});
  EXPECT_EQ(select(nullptr), "rc -5002");
  EXPECT_EQ(src.rejections(), std::vector<std::string>{"line 2: Invalid selection: \"nonsense\"."});
}

struct InnerAnswers {
  const char* name;
  std::vector<std::string> lines;
  std::string selected;
};
void PrintTo(const InnerAnswers& c, std::ostream* os) { *os << c.name; }

class WindowsInsideInteractiveSelection : public SelectionTest,
                                          public ::testing::WithParamInterface<InnerAnswers> {};

// A cancel while a window or polygon is being given cancels the whole
// selection; Enter ends the polygon, or (at a first corner) the selection.
TEST_P(WindowsInsideInteractiveSelection, CancelOrEnd) {
  answer(GetParam().lines);
  EXPECT_EQ(select(nullptr), GetParam().selected);
}

// In the last case, Enter at a window's first corner ends the whole selection and keeps l1. In
// enter_ends_polygon, the CP triangle adds c1 and the final Enter ends the selection.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsInsideInteractiveSelection,
    ::testing::Values(
        InnerAnswers{"cancel_at_first_corner", {"5,0", "W", "^C", ""}, "rc -5002"},
        InnerAnswers{"cancel_at_opposite_corner", {"5,0", "C", "15,-1", "^C", ""}, "rc -5002"},
        InnerAnswers{"cancel_at_first_polygon_point", {"5,0", "WP", "^C", ""}, "rc -5002"},
        InnerAnswers{
            "cancel_in_polygon", {"5,0", "CP", "15,-5", "25,-5", "25,5", "^C", ""}, "rc -5002"},
        InnerAnswers{
            "enter_ends_polygon", {"5,0", "CP", "15,-5", "25,-5", "25,5", "", ""}, "l1 c1"},
        InnerAnswers{"enter_at_first_corner_ends_selection", {"5,0", "W", ""}, "l1"}),
    [](const ::testing::TestParamInfo<InnerAnswers>& info) {
      return std::string(info.param.name);
    });

// Filters apply to single picks too. l1 at 5,0 is dropped ("0 found"), while c1 picked by handle
// is kept.
TEST_F(SelectionTest, InteractivePicksAreFilteredToo) {
  YqResBufPtr circles = list({{0, V(YqString(u"CIRCLE"))}});
  answer({"5,0", drawing.handle("c1"), ""});
  EXPECT_EQ(select(nullptr, nullptr, nullptr, circles.get()), "c1");
  EXPECT_NE(transcript().find("Select objects: 5,0\n0 found, 0 total\n"), std::string::npos)
      << transcript();
}

// "I" with no pickfirst set gives -5001. "I" with the LINE filter keeps only l2 and makes it the
// previous set. A later unfiltered "I" still lists all three, so the filter did not shrink the
// pickfirst set.
TEST_F(SelectionTest, PickfirstAndPreviousModes) {
  EXPECT_EQ(select(u"I"), "rc -5001");
  const YqGePoint3d a(-1, -1, 0), b(11, 11, 0);
  EXPECT_EQ(select(u"W", &a, &b), "l1 l2");
  EXPECT_EQ(select(u"P"), "l1 l2");
  doc->setPickfirst({drawing.id("c1"), drawing.id("t1"), drawing.id("l2")});
  YqResBufPtr lines = list({{0, V(YqString(u"LINE"))}});
  EXPECT_EQ(select(u"I", nullptr, nullptr, lines.get()), "l2");
  EXPECT_EQ(select(u"P"), "l2");
  EXPECT_EQ(select(u"I"), "c1 t1 l2");
}

// A null entity and a null set make a new empty set, and an entity with a null set makes a new set
// of one. Adding to an existing set changes it in place, and result names the same set. Index 1 is
// out of range because only c1 is left in `one`.
TEST_F(SelectionTest, SetsAreMadeChangedAndFreedByName) {
  yqds_name empty, one, result;
  ASSERT_EQ(yqedSSAdd(nullptr, nullptr, empty), RTNORM);
  int32_t n = -1;
  EXPECT_EQ(yqedSSLength(empty, &n), RTNORM);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(yqedSSAdd(nameOf("l1"), nullptr, one), RTNORM);
  EXPECT_NE(one[0], empty[0]);
  EXPECT_EQ(yqedSSAdd(nameOf("c1"), one, result), RTNORM);
  EXPECT_EQ(result[0], one[0]);
  EXPECT_EQ(yqedSSAdd(nameOf("c1"), one, result), RTNORM);  // no duplicate
  EXPECT_EQ(yqedSSAdd(nameOf("t1"), empty, result), RTNORM);
  EXPECT_EQ(yqedSSDel(nameOf("l1"), one), RTNORM);
  EXPECT_EQ(yqedSSDel(nameOf("l1"), one), RTERROR);  // not in the set
  yqds_name ent;
  EXPECT_EQ(yqedSSName(one, 1, ent), RTERROR);
  EXPECT_EQ(yqedSSName(one, -1, ent), RTERROR);
  EXPECT_EQ(take(one), "c1");
  EXPECT_EQ(take(empty), "t1");
}

// Names that were freed or are null are refused by each call. So is a null length pointer, and so
// is an entity name that names no entity. take(set) on an empty set gives "" and frees it.
TEST_F(SelectionTest, BadNamesAreErrors) {
  yqds_name freed, result, ent;
  ASSERT_EQ(yqedSSAdd(nameOf("l1"), nullptr, freed), RTNORM);
  ASSERT_EQ(yqedSSFree(freed), RTNORM);
  int32_t n = 0;
  EXPECT_EQ(yqedSSFree(freed), RTERROR);
  EXPECT_EQ(yqedSSLength(freed, &n), RTERROR);
  EXPECT_EQ(yqedSSName(freed, 0, ent), RTERROR);
  EXPECT_EQ(yqedSSAdd(nameOf("c1"), freed, result), RTERROR);
  EXPECT_EQ(yqedSSDel(nameOf("l1"), freed), RTERROR);
  EXPECT_TRUE(yqedSSIds(freed).empty());
  EXPECT_EQ(yqedSSLength(nullptr, &n), RTERROR);
  EXPECT_EQ(yqedSSFree(nullptr), RTERROR);

  yqds_name set;
  ASSERT_EQ(yqedSSAdd(nullptr, nullptr, set), RTNORM);
  EXPECT_EQ(yqedSSLength(set, nullptr), RTERROR);
  const yqds_name noEntity = {0x5eed0000, 0};
  EXPECT_EQ(yqedSSAdd(noEntity, set, result), RTERROR);
  EXPECT_EQ(yqedSSAdd(noEntity, nullptr, result), RTERROR);
  EXPECT_EQ(yqedSSDel(noEntity, set), RTERROR);
  EXPECT_EQ(yqedSSDel(nullptr, set), RTERROR);
  EXPECT_EQ(take(set), "");
}

class PickfirstTest : public SelectionTest {
 protected:
  // Records editor events for the whole life of the fixture.
  RecordingEditorReactor reactor;
};

// yqedSSGetFirst hands out two separate sets, each holding the pickfirst contents. Clearing with
// nullptr raises a second event and then yields a zeroed name.
TEST_F(PickfirstTest, SetGetAndClearTellTheEditor) {
  yqds_name ss, gset, pset;
  yqedSSFromIds({drawing.id("l1"), drawing.id("t1")}, ss);
  EXPECT_EQ(yqedSSSetFirst(ss, nullptr), RTNORM);
  EXPECT_EQ(yqedSSFree(ss), RTNORM);  // the pickfirst set is a copy
  EXPECT_EQ(reactor.events, std::vector<std::string>{"pickfirstModified"});
  EXPECT_EQ(drawing.labels(doc->pickfirst()), "l1 t1");

  ASSERT_EQ(yqedSSGetFirst(gset, pset), RTNORM);
  EXPECT_NE(gset[0], pset[0]);
  EXPECT_EQ(take(pset), "l1 t1");
  EXPECT_EQ(take(gset), "l1 t1");

  EXPECT_EQ(yqedSSSetFirst(nullptr, nullptr), RTNORM);
  EXPECT_EQ(reactor.events.size(), 2u);
  ASSERT_EQ(yqedSSGetFirst(nullptr, pset), RTNORM);
  EXPECT_EQ(pset[0], 0);
}

// Erasing "far" takes it out of the pickfirst set that is read back.
TEST_F(PickfirstTest, ErasedEntitiesLeaveThePickfirstSet) {
  doc->setPickfirst({drawing.id("l1"), drawing.id("far")});
  {
    YqDbObjectPointer<YqDbLine> l(drawing.id("far"), YqDb::kForWrite);
    l->erase();
  }
  yqds_name pset;
  ASSERT_EQ(yqedSSGetFirst(nullptr, pset), RTNORM);
  EXPECT_EQ(take(pset), "l1");
}

// A freed set is refused without raising an event. With no drawing open, setting the pickfirst set
// fails, but reading it succeeds and zeroes pset from its preset 5.
TEST_F(PickfirstTest, BadSetsAndNoDrawingAreErrors) {
  yqds_name freed;
  yqedSSFromIds({drawing.id("l1")}, freed);
  yqedSSFree(freed);
  EXPECT_EQ(yqedSSSetFirst(freed, nullptr), RTERROR);
  EXPECT_TRUE(reactor.events.empty());
  EditorTest::resetEditor();
  yqds_name pset = {5, 5};
  EXPECT_EQ(yqedSSSetFirst(nullptr, nullptr), RTERROR);
  EXPECT_EQ(yqedSSGetFirst(nullptr, pset), RTNORM);
  EXPECT_EQ(pset[0], 0);
}

// A selection filter that drops block references and logs what it sees.
class DropReferences : public YqEdSSGetFilter {
 public:
  // Logs the mode, writing a null mode as "(null)".
  void beginSSGet(const char16_t* mode) override {
    log.push_back("begin " + yq::toUtf8(mode ? mode : u"(null)"));
  }
  // Takes each added entity that opens as a block reference out of the selection by its index in
  // `added`.
  void ssgetAddFilter(int, YqEdSelectionSetService& service, const std::vector<YqDbObjectId>& set,
                      const std::vector<YqDbObjectId>& added) override {
    log.push_back("add " + std::to_string(added.size()) + " to " + std::to_string(set.size()));
    for (size_t i = 0; i < added.size(); ++i) {
      YqDbObjectPointer<YqDbBlockReference> ref(added[i], YqDb::kForRead);
      if (ref) service.remove(i);
    }
  }
  void endSSGet(int result, const std::vector<YqDbObjectId>& selected) override {
    log.push_back("end " + std::to_string(result) + " with " + std::to_string(selected.size()));
  }
  std::vector<std::string> log;
};

class SSGetFilterTest : public SelectionTest {
 protected:
  // The filter is registered with a null document, meaning the current one, so it can only be
  // removed while a document is current.
  void TearDown() override {
    if (curDoc()) removeSSgetFilterInputContextReactor(nullptr, &filter);
    SelectionTest::TearDown();
  }
  DropReferences filter;
};

TEST_F(SSGetFilterTest, ARegisteredFilterDropsEntitiesFromEverySelection) {
  ASSERT_EQ(addSSgetFilterInputContextReactor(nullptr, &filter), Yqx::eOk);
  // The null document and doc name the same document, so adding again for doc is a duplicate.
  EXPECT_EQ(addSSgetFilterInputContextReactor(doc, &filter), Yqx::eDuplicateKey);
  EXPECT_EQ(select(u"X"), "l1 c1 t1 l2 far p1");
  // "X" hands all 7 entities to the filter in one call; ref is dropped, so 6 remain at the end.
  EXPECT_EQ(filter.log, (std::vector<std::string>{"begin X", "add 7 to 0", "end 5100 with 6"}));

  filter.log.clear();
  // Three adds: l1 at 5,0, ref by handle and ref again by crossing. The filter drops ref each
  // time, so the set ends with just l1.
  answer({"5,0", drawing.handle("ref"), "C", "49,-1", "51,1", ""});
  EXPECT_EQ(select(u""), "l1");
  EXPECT_EQ(filter.log, (std::vector<std::string>{"begin ", "add 1 to 0", "add 1 to 1",
                                                  "add 1 to 1", "end 5100 with 1"}));
  EXPECT_NE(transcript().find(drawing.handle("ref") + "\n0 found, 1 total\n"), std::string::npos)
      << transcript();

  // A selection of nothing else ends without a set.
  EXPECT_EQ(select(u"I"), "rc -5001");
  // "I" with an empty pickfirst set, or with one that holds only ref, ends without a set once the
  // filter has run.
  doc->setPickfirst({drawing.id("ref")});
  EXPECT_EQ(select(u"I"), "rc -5001");
}

TEST_F(SSGetFilterTest, RemovingAFilterEndsItsWork) {
  ASSERT_EQ(addSSgetFilterInputContextReactor(doc, &filter), Yqx::eOk);
  // A filter added for doc can be removed through the null document while doc is current. A second
  // removal finds nothing.
  EXPECT_EQ(removeSSgetFilterInputContextReactor(nullptr, &filter), Yqx::eOk);
  EXPECT_EQ(removeSSgetFilterInputContextReactor(doc, &filter), Yqx::eKeyNotFound);
  EXPECT_EQ(select(u"X"), "l1 c1 t1 l2 ref far p1");
  EXPECT_TRUE(filter.log.empty());
}

// Opening `other` makes it the current document. The filter stays with doc, so it never sees the
// other drawing's reference, and the null document no longer finds it.
TEST_F(SSGetFilterTest, FiltersBelongToTheirDocument) {
  ASSERT_EQ(addSSgetFilterInputContextReactor(doc, &filter), Yqx::eOk);
  EditorDrawing other;
  other.add("otherref", new YqDbBlockReference({0, 0, 0}, other.addBlock(u"K")), other.model());
  other.open(u"other.dxf");
  yqds_name ss;
  ASSERT_EQ(yqedSSGet(u"X", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(yqedSSIds(ss), std::vector<YqDbObjectId>{other.id("otherref")});
  yqedSSFree(ss);
  EXPECT_TRUE(filter.log.empty());
  EXPECT_EQ(removeSSgetFilterInputContextReactor(nullptr, &filter), Yqx::eKeyNotFound);
  EXPECT_EQ(removeSSgetFilterInputContextReactor(doc, &filter), Yqx::eOk);
}

// With no document open, registering and removing a filter both report eNoDatabase, and yqedSSGet
// fails.
TEST(SSGetFilterWithoutDrawing, IsRefused) {
  EditorTest::resetEditor();
  DropReferences filter;
  EXPECT_EQ(addSSgetFilterInputContextReactor(nullptr, &filter), Yqx::eNoDatabase);
  EXPECT_EQ(removeSSgetFilterInputContextReactor(nullptr, &filter), Yqx::eNoDatabase);
  yqds_name ss;
  EXPECT_EQ(yqedSSGet(u"X", nullptr, nullptr, nullptr, ss), RTERROR);
}

// The LINE filter drops c1 from userSelect. The pickfirst set keeps l1 and l2 after the
// RxSelectSet is destroyed. Enter alone gives RTERROR with an empty set, and ^C gives RTCAN.
TEST_F(SelectionTest, RxSelectSetSelectsAndFreesItsHostSet) {
  YqResBufPtr lines = list({{0, V(YqString(u"LINE"))}});
  {
    RxSelectSet set;
    answer({drawing.handle("c1"), "5,0", drawing.handle("l2"), ""});
    EXPECT_EQ(set.userSelect(lines.get()), RTNORM);
    EXPECT_EQ(drawing.labels(set.ids()), "l1 l2");
    EXPECT_EQ(set.setAsPickfirst(), RTNORM);
  }
  EXPECT_EQ(drawing.labels(doc->pickfirst()), "l1 l2");
  RxSelectSet first;
  EXPECT_EQ(first.fromPickfirst(), RTNORM);
  EXPECT_EQ(drawing.labels(first.ids()), "l1 l2");

  RxSelectSet none;
  answer({""});
  EXPECT_EQ(none.userSelect(), RTERROR);
  EXPECT_EQ(none.size(), 0u);
  answer({"^C"});
  EXPECT_EQ(none.userSelect(), RTCAN);
  EXPECT_NE(transcript().find("Select objects: "), std::string::npos);

  yqds_name ss;
  yqedSSFromIds({drawing.id("t1")}, ss);
  EXPECT_EQ(none.fromName(ss), RTNORM);
  EXPECT_EQ(drawing.labels(none.ids()), "t1");
  // take frees ss, so calling fromName again with that freed name fails.
  EXPECT_EQ(take(ss), "t1");  // fromName copies; the set is the caller's
  EXPECT_EQ(none.fromName(ss), RTERROR);
}

}  // namespace
