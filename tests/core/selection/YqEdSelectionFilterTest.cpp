// Selection filter lists: each group, wildcards and comma lists, nested
// logical groups, relational operators, and the error of every kind of
// malformed list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SelectionTestLists.h"
#include "YqDbArc.h"
#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbCircle.h"
#include "YqDbEllipse.h"
#include "YqDbEntity.h"
#include "YqDbLine.h"
#include "YqDbMInsertBlock.h"
#include "YqDbMText.h"
#include "YqDbPolyline.h"
#include "YqDbRotatedDimension.h"
#include "YqDbText.h"
#include "YqEdSelectionFilter.h"
#include "YqTestDrawing.h"

namespace {

// Normal of the circle, the arc and the ellipse.
const YqGeVector3d kZ(0, 0, 1);

// One entity of each kind the filters tell apart:
//   line      LINE        layer Walls     colour 1       model
//   line2     LINE        layer walls-2   ByLayer        model, linetype Dashed
//   circle    CIRCLE      layer 0         colour 3       model
//   arc       ARC         layer 0         ByBlock        model
//   ellipse   ELLIPSE     layer 0                        model
//   pline     LWPOLYLINE  layer Häuser                   model
//   text      TEXT        layer Text                     model
//   mtext     MTEXT       layer Text                     model
//   insert    INSERT      layer Doors     block Door     model
//   attrib    ATTRIB      layer 0         of insert
//   minsert   INSERT      layer Doors     block Window3  model (a multi-insert)
//   dim       DIMENSION   layer 0                        model
//   psline    LINE        layer 0                        paper space, layout Layout1
//   blockline LINE        layer 0                        inside block Door
const char* const kAll =
    "line line2 circle arc ellipse pline text mtext insert attrib minsert dim psline blockline";

class FilterTest : public ::testing::Test {
 protected:
  // The layers, the linetype and the blocks Door and Window3 exist before any entity refers to
  // them.
  void SetUp() override {
    yqtest::YqTestDrawing& d = drawing;
    d.addLayer(u"Walls");
    d.addLayer(u"walls-2");
    d.addLayer(u"H\u00e4user");
    d.addLayer(u"Text");
    d.addLayer(u"Doors");
    const YqDbObjectId dashed = d.addLinetype(u"Dashed");
    const YqDbObjectId door = d.addBlock(u"Door");
    const YqDbObjectId window = d.addBlock(u"Window3");

    auto* line = new YqDbLine({0, 0, 0}, {10, 0, 0});
    line->setColorIndex(1);
    d.add("line", line, d.model(), u"Walls");
    auto* line2 = new YqDbLine({0, 1, 0}, {10, 1, 0});
    // Only line2 gets a linetype of its own, so the ByLayer linetype test leaves it out.
    line2->setLinetype(dashed);
    d.add("line2", line2, d.model(), u"walls-2");
    auto* circle = new YqDbCircle({5, 5, 0}, kZ, 2);
    circle->setColorIndex(3);
    d.add("circle", circle, d.model());
    auto* arc = new YqDbArc({5, 5, 0}, kZ, 3, 0, 1);
    // Colour index 0 is the ByBlock value that group 62 tests with 0. Entities whose colour is not
    // set match 256, ByLayer.
    arc->setColorIndex(0);
    d.add("arc", arc, d.model());
    d.add("ellipse", new YqDbEllipse({0, 0, 0}, kZ, {4, 0, 0}, 0.5), d.model());
    auto* pline = new YqDbPolyline;
    pline->addVertexAt(0, {0, 0});
    pline->addVertexAt(1, {5, 5});
    d.add("pline", pline, d.model(), u"H\u00e4user");
    d.add("text", new YqDbText({20, 20, 0}, u"Hello"), d.model(), u"Text");
    auto* mtext = new YqDbMText;
    mtext->setContents(u"World");
    d.add("mtext", mtext, d.model(), u"Text");
    const YqDbObjectId ref = d.add("insert", new YqDbBlockReference({30, 0, 0}, door), d.model(),
                                   u"Doors");
    d.addAttribute("attrib", ref, new YqDbAttribute({30, 0, 0}, u"D1", u"TAG"));
    // A multi-insert, which type INSERT matches as well.
    d.add("minsert", new YqDbMInsertBlock({40, 0, 0}, window, 2, 2, 5, 5), d.model(), u"Doors");
    d.add("dim", new YqDbRotatedDimension({0, 0, 0}, {10, 0, 0}, {5, -3, 0}), d.model());
    d.add("psline", new YqDbLine({0, 0, 0}, {1, 1, 0}), d.paper());
    d.add("blockline", new YqDbLine({0, 0, 0}, {1, 0, 0}), door);
  }

  // Labels of the entities the filter of list accepts, in drawing order.
  std::string accepted(const YqResBuf* list) {
    YqString error;
    auto filter = YqEdSelectionFilter::parse(list, &error);
    // A parse failure becomes the returned string, so any case that expects labels shows the
    // parser's message instead.
    if (!filter) return "parse error: " + yq::toUtf8(error);
    std::string out;
    // Every filed entity is tested, including the attribute and blockline, which no space holds
    // directly, so group tests are seen on them too.
    for (const std::string& label : drawing.allLabels()) {
      YqDbObjectPointer<YqDbEntity> entity(drawing.id(label), YqDb::kForRead);
      // An entity that cannot be opened ends the walk with a message that names it.
      if (!entity) return "cannot open " + label;
      if (filter->accepts(*entity.get())) out += (out.empty() ? "" : " ") + label;
    }
    return out;
  }

  yqtest::YqTestDrawing drawing;
};

// A named filter list and the labels it must accept.
struct AcceptCase {
  const char* name;
  std::vector<RbItem> items;
  const char* expected;  // labels, in drawing order
};

void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.name; }

// Builds a result-buffer list from a vector, which a test parameter can hold. head owns the first
// node, and tail links each later node to the previous one.
YqResBufPtr listOf(const std::vector<RbItem>& items) {
  YqResBufPtr head;
  YqResBuf* tail = nullptr;
  for (const RbItem& item : items) {
    YqResBuf* rb = yqutNewRb(item.code);
    rb->value = item.value;
    if (tail)
      tail->rbnext = rb;
    else
      head.reset(rb);
    tail = rb;
  }
  return head;
}

class FilterAccepts : public FilterTest, public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(FilterAccepts, ExactlyTheMatchingEntities) {
  const AcceptCase& c = GetParam();
  YqResBufPtr list = listOf(c.items);
  // Labels are compared as one string, so a parse error or an open failure shows up as a mismatch
  // that carries its message.
  EXPECT_EQ(accepted(list.get()), c.expected) << c.name;
}

using I = RbItem;
// Value of group 67 that means paper space.
const int64_t kPaper = 1;

// walls* matches Walls and walls-2 in any case. In W?LLS the ? stands for A, so walls-2 fails.
// [TD]* matches Text and Doors. Win*# needs a final digit, as in Window3. Block name * takes only
// the two inserts. With 67 set to 0 and *LINE, psline and blockline drop out while pline
// (LWPOLYLINE) stays.
INSTANTIATE_TEST_SUITE_P(
    Groups, FilterAccepts,
    ::testing::Values(
        AcceptCase{"type", {I{0, u"LINE"}}, "line line2 psline blockline"},
        AcceptCase{"type lower case", {I{0, u"line"}}, "line line2 psline blockline"},
        AcceptCase{"type comma list", {I{0, u"CIRCLE,ARC"}}, "circle arc"},
        AcceptCase{"type wildcard", {I{0, u"*TEXT"}}, "text mtext"},
        AcceptCase{"type negated wildcard",
                   {I{0, u"~*LINE*"}},
                   "circle arc ellipse text mtext insert attrib minsert dim"},
        AcceptCase{"insert takes multi-inserts", {I{0, u"INSERT"}}, "insert minsert"},
        AcceptCase{"dimension", {I{0, u"DIMENSION"}}, "dim"},
        AcceptCase{"attribute", {I{0, u"ATTRIB"}}, "attrib"},
        AcceptCase{"layer wildcard any case", {I{8, u"walls*"}}, "line line2"},
        AcceptCase{"layer single character", {I{8, u"W?LLS"}}, "line"},
        AcceptCase{"layer with umlaut, other case", {I{8, u"H\u00c4USER"}}, "pline"},
        AcceptCase{"layer set", {I{8, u"[TD]*"}}, "text mtext insert minsert"},
        AcceptCase{"block name", {I{2, u"door"}}, "insert"},
        AcceptCase{"block name with digit", {I{2, u"Win*#"}}, "minsert"},
        AcceptCase{"block name of anything", {I{2, u"*"}}, "insert minsert"},
        AcceptCase{"colour index", {I{62, int64_t(1)}}, "line"},
        AcceptCase{"colour ByBlock", {I{62, int64_t(0)}}, "arc"},
        AcceptCase{"colour ByLayer",
                   {I{62, int64_t(256)}},
                   "line2 ellipse pline text mtext insert attrib minsert dim psline blockline"},
        AcceptCase{"linetype", {I{6, u"DASHED"}}, "line2"},
        AcceptCase{"linetype ByLayer", {I{0, u"LINE"}, I{6, u"bylayer"}}, "line psline blockline"},
        AcceptCase{"model space", {I{67, int64_t(0)}, I{0, u"*LINE"}}, "line line2 pline"},
        AcceptCase{"paper space", {I{67, kPaper}}, "psline"},
        AcceptCase{"layout name", {I{410, u"layout1"}}, "psline"},
        AcceptCase{"model layout and attribute", {I{410, u"Model"}, I{0, u"ATTRIB,DIM*"}},
                   "attrib dim"},
        AcceptCase{"top level is and", {I{0, u"LINE"}, I{8, u"Walls"}}, "line"}));

// In xor, line has both LINE and Walls and so drops out, while the other lines have only LINE. In
// "nested three deep", lines and circles are kept unless their colour is 1 or 3. Not around (2 .
// *) keeps entities without a block name.
INSTANTIATE_TEST_SUITE_P(
    Logic, FilterAccepts,
    ::testing::Values(
        AcceptCase{"sample pick filter",
                   {I{-4, u"<or"},
                    I{-4, u"<and"}, I{0, u"CIRCLE"}, I{-4, u"and>"},
                    I{-4, u"<and"}, I{0, u"ELLIPSE"}, I{-4, u"and>"},
                    I{-4, u"<and"}, I{0, u"ARC"}, I{-4, u"and>"},
                    I{-4, u"<and"}, I{0, u"INSERT"}, I{-4, u"and>"},
                    I{-4, u"<and"}, I{0, u"LWPOLYLINE"}, I{-4, u"and>"},
                    I{-4, u"<and"}, I{0, u"LINE"}, I{-4, u"and>"},
                    I{-4, u"or>"}},
                   "line line2 circle arc ellipse pline insert minsert psline blockline"},
        AcceptCase{"operators in any case",
                   {I{-4, u"<OR"}, I{0, u"TEXT"}, I{0, u"ARC"}, I{-4, u"Or>"}},
                   "arc text"},
        AcceptCase{"or of and",
                   {I{-4, u"<or"}, I{0, u"TEXT"},
                    I{-4, u"<and"}, I{0, u"LINE"}, I{8, u"Walls"}, I{-4, u"and>"},
                    I{-4, u"or>"}},
                   "line text"},
        AcceptCase{"not",
                   {I{-4, u"<not"}, I{8, u"0"}, I{-4, u"not>"}},
                   "line line2 pline text mtext insert minsert"},
        AcceptCase{"not of or",
                   {I{-4, u"<not"}, I{-4, u"<or"}, I{8, u"0"}, I{0, u"*TEXT"}, I{-4, u"or>"},
                    I{-4, u"not>"}},
                   "line line2 pline insert minsert"},
        AcceptCase{"xor",
                   {I{-4, u"<xor"}, I{0, u"LINE"}, I{8, u"Walls"}, I{-4, u"xor>"}},
                   "line2 psline blockline"},
        AcceptCase{"nested three deep",
                   {I{-4, u"<and"}, I{0, u"LINE,CIRCLE"},
                    I{-4, u"<not"}, I{-4, u"<xor"}, I{62, int64_t(1)}, I{62, int64_t(3)},
                    I{-4, u"xor>"}, I{-4, u"not>"}, I{-4, u"and>"}},
                   "line2 psline blockline"},
        AcceptCase{"not of a missing group", {I{-4, u"<not"}, I{2, u"*"}, I{-4, u"not>"},
                                              I{0, u"*LINE"}},
                   "line line2 pline psline blockline"}));

// Each relation applies only to the next item. > 2 and < 256 leave colour 3. <= 1 takes colours 1
// and 0. & 2 needs a shared bit: 3 & 2 is 2, while 1, 0 and 256 give 0. &= 3 needs both bits, and
// only 3 has them. * on group 67 still leaves out blockline, which lies in no space.
INSTANTIATE_TEST_SUITE_P(
    Relations, FilterAccepts,
    ::testing::Values(
        AcceptCase{"colour greater",
                   {I{-4, u">"}, I{62, int64_t(2)}, I{-4, u"<"}, I{62, int64_t(256)}},
                   "circle"},
        AcceptCase{"colour at most", {I{-4, u"<="}, I{62, int64_t(1)}}, "line arc"},
        AcceptCase{"colour not equal",
                   {I{-4, u"!="}, I{62, int64_t(256)}, I{0, u"~DIM*"}},
                   "line circle arc"},
        AcceptCase{"colour other not-equal spellings",
                   {I{-4, u"/="}, I{62, int64_t(256)}, I{-4, u"<>"}, I{62, int64_t(0)}},
                   "line circle"},
        AcceptCase{"colour bits any", {I{-4, u"&"}, I{62, int64_t(2)}}, "circle"},
        AcceptCase{"colour bits all", {I{-4, u"&="}, I{62, int64_t(3)}}, "circle"},
        AcceptCase{"colour greater or equal", {I{-4, u">="}, I{62, int64_t(3)}, I{-4, u"!="},
                                               I{62, int64_t(256)}},
                   "circle"},
        AcceptCase{"layer not equal", {I{-4, u"!="}, I{8, u"0,T*"}},
                   "line line2 pline insert minsert"},
        AcceptCase{"any space",
                   {I{-4, u"*"}, I{67, int64_t(0)}, I{0, u"LINE"}},
                   "line line2 psline"},
        AcceptCase{"equal", {I{-4, u"="}, I{0, u"ARC"}}, "arc"}));

TEST_F(FilterTest, EmptyListAcceptsEverything) {
  // A null list accepts every filed entity, including the attribute and blockline.
  EXPECT_EQ(accepted(nullptr), kAll);
  auto filter = YqEdSelectionFilter::parse(nullptr);
  ASSERT_TRUE(filter);
  EXPECT_TRUE(filter->acceptsEverything());
}

TEST_F(FilterTest, ParsedListIsIndependentOfTheBuffers) {
  YqResBufPtr list = rbList({{0, u"CIRCLE"}});
  auto filter = YqEdSelectionFilter::parse(list.get());
  ASSERT_TRUE(filter);
  // Freeing the list after parsing must leave the filter working, so it needs nothing from the
  // buffers.
  list.reset();
  YqDbObjectPointer<YqDbEntity> circle(drawing.id("circle"), YqDb::kForRead);
  YqDbObjectPointer<YqDbEntity> line(drawing.id("line"), YqDb::kForRead);
  EXPECT_TRUE(filter->accepts(*circle.get()));
  EXPECT_FALSE(filter->accepts(*line.get()));
}

struct MalformedCase {
  const char* name;
  std::vector<RbItem> items;
  const char* error;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class FilterMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(FilterMalformed, IsRefusedWithItsReason) {
  const MalformedCase& c = GetParam();
  YqResBufPtr list = listOf(c.items);
  // error starts non-empty, so each expected message shows that parse replaces it rather than
  // appending to it.
  YqString error = u"stale";
  EXPECT_EQ(YqEdSelectionFilter::parse(list.get(), &error), nullptr) << c.name;
  EXPECT_EQ(yq::toUtf8(error), c.error) << c.name;
}

// Items count from 1. An unclosed opener is reported at its own item, and a stray or wrong closer
// at the closer. The wrong closer appears lower-cased ("OR>" as "or>"). A relation must be
// followed directly by a test, not by another operator or the end of the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterMalformed,
    ::testing::Values(
        MalformedCase{"unclosed", {I{-4, u"<and"}, I{0, u"LINE"}},
                      "\"<and\" of item 1 is not closed"},
        MalformedCase{"nested unclosed",
                      {I{-4, u"<or"}, I{-4, u"<not"}, I{0, u"LINE"}, I{-4, u"not>"}},
                      "\"<or\" of item 1 is not closed"},
        MalformedCase{"closer without opener", {I{0, u"LINE"}, I{-4, u"and>"}},
                      "item 2: \"and>\" without \"<and\""},
        MalformedCase{"wrong closer", {I{-4, u"<and"}, I{0, u"LINE"}, I{-4, u"OR>"}},
                      "item 3: \"or>\" closes \"<and\" of item 1"},
        MalformedCase{"unknown operator", {I{-4, u"<nand"}, I{0, u"LINE"}, I{-4, u"nand>"}},
                      "item 1: unknown operator \"<nand\""},
        MalformedCase{"operator with spaces", {I{-4, u" <and"}},
                      "item 1: unknown operator \" <and\""},
        MalformedCase{"not with two",
                      {I{-4, u"<not"}, I{0, u"LINE"}, I{0, u"ARC"}, I{-4, u"not>"}},
                      "item 1: \"<not\" needs exactly one operand, has 2"},
        MalformedCase{"not with none", {I{0, u"LINE"}, I{-4, u"<not"}, I{-4, u"not>"}},
                      "item 2: \"<not\" needs exactly one operand, has 0"},
        MalformedCase{"xor with one", {I{-4, u"<xor"}, I{0, u"LINE"}, I{-4, u"xor>"}},
                      "item 1: \"<xor\" needs exactly two operands, has 1"},
        MalformedCase{"xor with three",
                      {I{-4, u"<xor"}, I{0, u"A"}, I{0, u"B"}, I{0, u"C"}, I{-4, u"xor>"}},
                      "item 1: \"<xor\" needs exactly two operands, has 3"},
        MalformedCase{"empty or", {I{-4, u"<or"}, I{-4, u"or>"}},
                      "item 1: \"<or\" needs at least one operand"},
        MalformedCase{"empty and", {I{-4, u"<and"}, I{-4, u"and>"}},
                      "item 1: \"<and\" needs at least one operand"},
        MalformedCase{"unsupported group", {I{0, u"LINE"}, I{10, YqGePoint3d(1, 2, 0)}},
                      "item 2: unsupported group code 10"},
        MalformedCase{"string group with a number", {I{8, int64_t(5)}},
                      "item 1: group 8 needs a string value"},
        MalformedCase{"integer group with a string", {I{62, u"1"}},
                      "item 1: group 62 needs an integer value"},
        MalformedCase{"integer group with a real", {I{67, 1.0}},
                      "item 1: group 67 needs an integer value"},
        MalformedCase{"operator that is no string", {I{-4, int64_t(7)}},
                      "item 1: group -4 needs a string operator"},
        MalformedCase{"relation on a name", {I{-4, u"<"}, I{8, u"A"}},
                      "item 1: operator \"<\" does not apply to group 8"},
        MalformedCase{"relation at the end", {I{0, u"LINE"}, I{-4, u">"}},
                      "item 2: operator \">\" is not followed by a test"},
        MalformedCase{"relation before an operator",
                      {I{-4, u"="}, I{-4, u"<or"}, I{0, u"A"}, I{-4, u"or>"}},
                      "item 1: operator \"=\" is not followed by a test"},
        MalformedCase{"bad pattern", {I{0, u"LINE"}, I{8, u"[ab"}},
                      "item 2: group 8: unclosed \"[\" in \"[ab\""}));

TEST(FilterDepth, NestingBeyondTheLimitIsRefused) {
  auto nested = [](int depth) {
    std::vector<RbItem> items;
    // depth copies of "<not" open the list, so with 1001 the opener beyond the limit is item 1001,
    // which is where the error is reported.
    for (int i = 0; i < depth; ++i) items.push_back({-4, u"<not"});
    items.push_back({0, u"LINE"});
    for (int i = 0; i < depth; ++i) items.push_back({-4, u"not>"});
    return listOf(items);
  };
  YqString error;
  // 1000 nested nots parse; one more is refused.
  EXPECT_NE(YqEdSelectionFilter::parse(nested(1000).get(), &error), nullptr) << yq::toUtf8(error);
  EXPECT_EQ(YqEdSelectionFilter::parse(nested(1001).get(), &error), nullptr);
  EXPECT_EQ(yq::toUtf8(error), "item 1001: operators nested deeper than 1000");
}

}  // namespace
