// The Shape Matchers of lines, arcs, circles, ellipses and polylines: kinds,
// shape signatures, rotations, offsets, coincidence and the two lists.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "FigureTestSupport.h"
#include "YqDbBlockReference.h"
#include "YqDbMInsertBlock.h"
#include "YqDbText.h"
#include "CFindEnt_Line.h"
#include "FindEntMatcherRegistry.h"
#include "FindEntPlacement.h"

namespace {

using shape::Arc;
using shape::Circle;
using shape::Ellipse;
using shape::Line;
using shape::Poly;
using shape::Vertex;

// Wraps makeEntity's raw pointer so that each test owns and frees the entity it builds.
std::unique_ptr<YqDbEntity> ent(const Shape& s) {
  return std::unique_ptr<YqDbEntity>(makeEntity(s));
}

// An asymmetric polyline: a hook of two lines and an arc.
const Poly kHook{{{{0, 0}, 0.0}, {{10, 0}, 0.0}, {{10, 4}, 0.5}, {{6, 7}, 0.0}}, false};
// Walks kHook backwards. The bulge of the arc segment between (10,4) and (6,7) moves to the vertex
// that now starts it and changes sign, from 0.5 to -0.5, so the path is the same but its direction
// is reversed.
const Poly kHookReversed{{{{6, 7}, -0.5}, {{10, 4}, 0.0}, {{10, 0}, 0.0}, {{0, 0}, 0.0}}, false};

// ---- kinds ------------------------------------------------------------

struct KindCase {
  const char* name;
  std::function<YqDbEntity*()> make;
  int kind;
};

class MatcherKind : public ::testing::TestWithParam<KindCase> {};

// Besides checking kindOf, the test requires exactly one matcher to accept each entity, and none
// when the expected kind is kFindEntUnknown, so the matchers' kinds never overlap.
TEST_P(MatcherKind, FirstAcceptingMatcherGivesTheKind) {
  FindEntMatchOptions options;
  FindEntMatcherRegistry registry(options);
  std::unique_ptr<YqDbEntity> e(GetParam().make());
  EXPECT_EQ(registry.kindOf(e.get()), GetParam().kind);
  int accepting = 0;
  for (const auto& m : registry.matchers()) accepting += m->isMatchKind(e.get()) ? 1 : 0;
  EXPECT_EQ(accepting, GetParam().kind == kFindEntUnknown ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MatcherKind,
    ::testing::Values(
        KindCase{"line",
                 [] {
                   return makeEntity(Line{{0, 0}, {1, 0}});
                 },
                 0},
        KindCase{"arc",
                 [] {
                   return makeEntity(Arc{{0, 0}, 1, 0, 1});
                 },
                 1},
        KindCase{"ellipse",
                 [] {
                   return makeEntity(Ellipse{{0, 0}, {2, 0}, 0.5});
                 },
                 2},
        KindCase{"insert", [] { return static_cast<YqDbEntity*>(new YqDbBlockReference()); }, 3},
        KindCase{"minsert", [] { return static_cast<YqDbEntity*>(new YqDbMInsertBlock()); }, 4},
        KindCase{"polyline", [] { return makeEntity(kHook); }, 6},
        KindCase{"circle",
                 [] {
                   return makeEntity(Circle{{0, 0}, 1});
                 },
                 7},
        KindCase{"text", [] { return static_cast<YqDbEntity*>(new YqDbText()); }, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// The registry lists its matchers in a fixed order that has no kind 5, and kindOf(nullptr) gives
// kFindEntUnknown.
TEST(MatcherRegistry, OrderIsLineArcEllipseBlockMInsertPolylineCircle) {
  FindEntMatchOptions options;
  FindEntMatcherRegistry registry(options);
  std::vector<int> kinds;
  for (const auto& m : registry.matchers()) kinds.push_back(m->getKind());
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 4, 6, 7}));
  EXPECT_EQ(registry.kindOf(nullptr), kFindEntUnknown);
}

// ---- shape signatures -------------------------------------------------

struct ShapeCase {
  const char* name;
  Shape sample;
  Shape candidate;
  bool same;
};

class MatcherSameShape : public ::testing::TestWithParam<ShapeCase> {};

// The pair counts as the same shape if any matcher says so; matchers of other kinds must answer
// false, as line_and_arc shows.
TEST_P(MatcherSameShape, ComparesSizesNotPlaces) {
  FindEntMatchOptions options;
  FindEntMatcherRegistry registry(options);
  const auto s = ent(GetParam().sample);
  const auto c = ent(GetParam().candidate);
  bool same = false;
  // The || short-circuits, so once one matcher has answered true the later matchers are not asked.
  for (const auto& m : registry.matchers()) same = same || m->isSameShape(s.get(), c.get());
  EXPECT_EQ(same, GetParam().same);
}

// These give the candidate of line_turned_and_moved its far end, (5 + 8.66…, 5 + 5), which is 10
// from (5,5) at 30°.
const double c30 = std::cos(deg(30)), s30 = std::sin(deg(30));

INSTANTIATE_TEST_SUITE_P(
    Shapes, MatcherSameShape,
    ::testing::Values(
        ShapeCase{"line_turned_and_moved", Line{{0, 0}, {10, 0}},
                  Line{{5, 5}, {5 + 10 * c30, 5 + 10 * s30}}, true},
        ShapeCase{"line_longer_by_2e_8", Line{{0, 0}, {10, 0}}, Line{{0, 3}, {10 + 2e-8, 3}},
                  false},
        ShapeCase{"line_longer_by_5e_9", Line{{0, 0}, {10, 0}}, Line{{0, 3}, {10 + 5e-9, 3}}, true},
        ShapeCase{"arc_turned_and_moved", Arc{{0, 0}, 5, 0, 1}, Arc{{3, 4}, 5, 2, 3}, true},
        ShapeCase{"arc_other_sweep", Arc{{0, 0}, 5, 0, 1}, Arc{{0, 0}, 5, 0, 1.1}, false},
        ShapeCase{"arc_same_length_other_radius", Arc{{0, 0}, 5, 0, 1}, Arc{{0, 0}, 2.5, 0, 2},
                  false},
        ShapeCase{"circle_same_radius", Circle{{0, 0}, 3}, Circle{{7, 1}, 3}, true},
        ShapeCase{"circle_other_radius", Circle{{0, 0}, 3}, Circle{{0, 0}, 3.001}, false},
        ShapeCase{"ellipse_arc_and_full", Ellipse{{0, 0}, {4, 0}, 0.5, 0.2, 1.4},
                  Ellipse{{1, 1}, {0, 4}, 0.5}, false},
        ShapeCase{"ellipse_arc_turned_and_moved", Ellipse{{0, 0}, {4, 0}, 0.5, 0.2, 1.4},
                  Ellipse{{1, 1}, {0, 4}, 0.5, 1.2, 2.4}, true},
        ShapeCase{"ellipse_arc_other_sweep", Ellipse{{0, 0}, {4, 0}, 0.5, 0.2, 1.4},
                  Ellipse{{0, 0}, {4, 0}, 0.5, 0.2, 1.5}, false},
        ShapeCase{"ellipse_other_minor", Ellipse{{0, 0}, {4, 0}, 0.5}, Ellipse{{0, 0}, {4, 0}, 0.6},
                  false},
        ShapeCase{"polyline_turned", kHook, moved(Shape(kHook), deg(77), {0, 0}, {3, 9}), true},
        ShapeCase{"polyline_mirrored_has_same_signature", kHook,
                  std::get<Poly>(mirrored({Shape(kHook)}, {0, 0})[0]), true},
        ShapeCase{"polyline_reversed", kHook, kHookReversed, false},
        ShapeCase{"polyline_open_vs_closed", kHook, Poly{kHook.v, true}, false},
        ShapeCase{"polyline_other_bulge", kHook,
                  Poly{{{{0, 0}, 0.0}, {{10, 0}, 0.0}, {{10, 4}, 0.6}, {{6, 7}, 0.0}}, false},
                  false},
        ShapeCase{"polyline_other_turn", kHook,
                  Poly{{{{0, 0}, 0.0}, {{10, 0}, 0.0}, {{10.5, 4}, 0.5}, {{6, 7}, 0.0}}, false},
                  false},
        ShapeCase{"line_and_arc", Line{{0, 0}, {1, 0}}, Arc{{0, 0}, 1, 0, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- rotations and offsets --------------------------------------------

struct RotationCase {
  const char* name;
  Shape sample;
  Shape candidate;  // the sample turned by `turn` about the origin and shifted by (7, -3)
  double angle;     // what the matcher answers
};

class MatcherRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(MatcherRotation, AngleThenOffsetLandsTheReferencePoint) {
  FindEntMatchOptions options;
  FindEntMatcherRegistry registry(options);
  const auto s = ent(GetParam().sample);
  const auto c = ent(GetParam().candidate);
  // 123 is a sentinel. A matcher that answers true without writing the angle fails the EXPECT_NEAR
  // below.
  double angle = 123.0;
  bool produced = false;
  for (const auto& m : registry.matchers())
    if (m->getRotation(s.get(), c.get(), angle)) {
      produced = true;
      break;
    }
  ASSERT_TRUE(produced);
  EXPECT_NEAR(angle, GetParam().angle, 1e-12);

  // Turned by the angle, the offset is the shift (7, -3) for the right
  // turning sense.
  std::unique_ptr<YqDbEntity> copy(s->clone());
  // The candidate is the sample turned about the origin and then shifted. Turning a clone about
  // the origin by the right angle therefore leaves an offset of exactly (7, -3).
  copy->transformBy(YqGeMatrix3d::rotation(angle, YqGeVector3d::kZAxis));
  YqGeVector3d offset(99, 99, 99);
  for (const auto& m : registry.matchers())
    if (m->getOffset(copy.get(), c.get(), offset)) break;
  std::unique_ptr<YqDbEntity> other(s->clone());
  // 2π − angle is the opposite turning sense, which covers matchers that answer an unsigned angle.
  // For line_minus_30 the matcher answers +30°; only the turn by 330° (that is, -30°) lands the
  // line, so otherOffset is (7, -3).
  other->transformBy(YqGeMatrix3d::rotation(2 * kPi - angle, YqGeVector3d::kZAxis));
  YqGeVector3d otherOffset(99, 99, 99);
  for (const auto& m : registry.matchers())
    if (m->getOffset(other.get(), c.get(), otherOffset)) break;
  const bool oneIsShift = (offset - YqGeVector3d(7, -3, 0)).length() < 1e-9 ||
                          (otherOffset - YqGeVector3d(7, -3, 0)).length() < 1e-9;
  EXPECT_TRUE(oneIsShift);
}

// Builds the candidate as s turned by turn about the origin and then shifted by (7, -3). The
// expected value is what the matcher answers, which can differ from turn; for example, a circle
// answers 0 and its offset is then the plain shift of its centre.
RotationCase turned(const char* name, const Shape& s, double turn, double expected) {
  return {name, s, moved(s, turn, {0, 0}, {7, -3}), expected};
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, MatcherRotation,
    ::testing::Values(turned("line_30", Line{{1, 2}, {11, 2}}, deg(30), deg(30)),
                      turned("line_minus_30_is_unsigned", Line{{1, 2}, {11, 2}}, deg(-30), deg(30)),
                      turned("line_180", Line{{1, 2}, {11, 5}}, deg(180), kPi),
                      turned("arc_100", Arc{{1, 1}, 4, 0.3, 2.0}, deg(100), deg(100)),
                      turned("circle_is_always_0", Circle{{0, 0}, 4}, deg(100), 0.0),
                      turned("ellipse_45", Ellipse{{1, 1}, {4, 1}, 0.5}, deg(45), deg(45)),
                      turned("polyline_minus_30_is_signed", kHook, deg(-30), deg(-30)),
                      turned("polyline_170", kHook, deg(170), deg(170))),
    [](const auto& info) { return std::string(info.param.name); });

// Block kinds answer the candidate's rotation minus the sample's: 1.0 − 0.3 = 0.7, reversed −0.7,
// and for the MInsert pair 0.5 − 2.0 = −1.5. The block-reference matcher refuses an MInsert pair.
TEST(MatcherRotation, BlockKindsAnswerTheSignedRotationDifference) {
  FindEntMatchOptions options;
  FindEntMatcherRegistry registry(options);
  YqDbBlockReference a, b;
  a.setRotation(0.3);
  b.setRotation(1.0);
  double angle = 0.0;
  ASSERT_TRUE(registry.matcher(kFindEntBlockReference)->getRotation(&a, &b, angle));
  EXPECT_NEAR(angle, 0.7, 1e-15);
  ASSERT_TRUE(registry.matcher(kFindEntBlockReference)->getRotation(&b, &a, angle));
  EXPECT_NEAR(angle, -0.7, 1e-15);
  YqDbMInsertBlock ma, mb;
  ma.setRotation(2.0);
  mb.setRotation(0.5);
  ASSERT_TRUE(registry.matcher(kFindEntMInsertBlock)->getRotation(&ma, &mb, angle));
  EXPECT_NEAR(angle, -1.5, 1e-15);
  EXPECT_FALSE(registry.matcher(kFindEntBlockReference)->getRotation(&ma, &mb, angle));
}

// Every matcher answers false for a pair of different kinds or for a null entity, and it leaves
// the angle at 42 and the offset at (1,2,3).
TEST(MatcherRotation, ForeignPairsLeaveTheValuesUntouched) {
  FindEntMatchOptions options;
  FindEntMatcherRegistry registry(options);
  const auto line = ent(Line{{0, 0}, {1, 0}});
  const auto arc = ent(Arc{{0, 0}, 1, 0, 1});
  for (const auto& m : registry.matchers()) {
    double angle = 42.0;
    YqGeVector3d offset(1, 2, 3);
    EXPECT_FALSE(m->getRotation(line.get(), arc.get(), angle));
    EXPECT_FALSE(m->getOffset(line.get(), arc.get(), offset));
    EXPECT_FALSE(m->getRotation(nullptr, line.get(), angle));
    EXPECT_FALSE(m->isSameShape(line.get(), nullptr));
    EXPECT_EQ(angle, 42.0);
    EXPECT_EQ(offset, YqGeVector3d(1, 2, 3));
  }
}

// An empty sample polyline still gets true. Because the angle starts at 0, the check shows only
// that it stays 0, not whether it was written.
TEST(MatcherRotation, PolylineWithoutVerticesKeepsTheEnginesZero) {
  FindEntMatchOptions options;
  FindEntMatcherRegistry registry(options);
  const auto empty = ent(Poly{});
  const auto hook = ent(kHook);
  double angle = 0.0;
  EXPECT_TRUE(registry.matcher(kFindEntPolyline)->getRotation(empty.get(), hook.get(), angle));
  EXPECT_EQ(angle, 0.0);
}

// ---- coincidence and lists --------------------------------------------

struct PlaceCase {
  const char* name;
  Shape copy;
  Shape candidate;
  bool coincide;
};

class MatcherPlaced : public ::testing::TestWithParam<PlaceCase> {};

// The copy has already been moved onto its place, so matchPlaced only tests coincidence with the
// candidate. At most one matcher accepts.
TEST_P(MatcherPlaced, CoincidenceAddsTheCandidateToTheFoundList) {
  TestDrawing d;
  const YqDbObjectId cand = d.add(GetParam().candidate);
  FindEntMatchOptions options;
  FindEntMatcherRegistry registry(options);
  const auto copy = ent(GetParam().copy);
  FindEntPlacement p;
  p.movedCopy = copy.get();
  p.candidateId = cand;
  int accepted = 0;
  for (const auto& m : registry.matchers()) accepted += m->matchPlaced(p) ? 1 : 0;
  EXPECT_EQ(accepted, GetParam().coincide ? 1 : 0);
  // The candidate is closed again on every path.
  YqDbEntity* w = nullptr;
  ASSERT_EQ(yqdbOpenObject(w, cand, YqDb::kForWrite), Yqx::eOk);
  w->close();
}

// Shared so that arc_on_itself compares two equal arcs built from one value.
const Shape kArc = Arc{{2, 3}, 4, 0.5, 2.5};

// Direction matters: a reversed line, a reversed polyline and a reversed major axis do not
// coincide. The tolerance again lies between 5e-9, which coincides, and 2e-8, which does not, and
// a circle whose centre is off by 1e-7 misses.
INSTANTIATE_TEST_SUITE_P(
    Placed, MatcherPlaced,
    ::testing::Values(
        PlaceCase{"line_on_itself", Line{{0, 0}, {10, 0}}, Line{{0, 0}, {10, 0}}, true},
        PlaceCase{"line_reversed", Line{{0, 0}, {10, 0}}, Line{{10, 0}, {0, 0}}, false},
        PlaceCase{"line_end_off_by_2e_8", Line{{0, 0}, {10, 0}}, Line{{0, 0}, {10 + 2e-8, 0}},
                  false},
        PlaceCase{"line_end_off_by_5e_9", Line{{0, 0}, {10, 0}}, Line{{0, 0}, {10 + 5e-9, 0}},
                  true},
        PlaceCase{"arc_on_itself", kArc, kArc, true},
        PlaceCase{"arc_other_sweep", kArc, Arc{{2, 3}, 4, 0.5, 2.6}, false},
        PlaceCase{"circle_on_itself", Circle{{1, 1}, 2}, Circle{{1, 1}, 2}, true},
        PlaceCase{"circle_center_off", Circle{{1, 1}, 2}, Circle{{1, 1 + 1e-7}, 2}, false},
        PlaceCase{"ellipse_arc_on_full_ellipse", Ellipse{{0, 0}, {4, 0}, 0.5, 0.3, 1.0},
                  Ellipse{{0, 0}, {4, 0}, 0.5}, false},
        PlaceCase{"ellipse_arc_on_itself", Ellipse{{0, 0}, {4, 0}, 0.5, 0.3, 1.0},
                  Ellipse{{0, 0}, {4, 0}, 0.5, 0.3, 1.0}, true},
        PlaceCase{"ellipse_arc_on_other_arc_of_it", Ellipse{{0, 0}, {4, 0}, 0.5, 0.3, 1.0},
                  Ellipse{{0, 0}, {4, 0}, 0.5, 1.3, 2.0}, false},
        PlaceCase{"ellipse_major_axis_reversed", Ellipse{{0, 0}, {4, 0}, 0.5},
                  Ellipse{{0, 0}, {-4, 0}, 0.5}, false},
        PlaceCase{"polyline_on_itself", kHook, kHook, true},
        PlaceCase{"polyline_reversed", kHook, kHookReversed, false},
        PlaceCase{"polyline_closed_vs_open", kHook, Poly{kHook.v, true}, false},
        PlaceCase{"line_on_arc", Line{{0, 0}, {1, 0}}, Arc{{0, 0}, 1, 0, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Shows the lifecycle of the two lists: an accepted candidate goes into found, and commitFound
// moves it into counted.
TEST(MatcherLists, FoundCountedAndExcludeCounted) {
  TestDrawing d;
  const Line line{{0, 0}, {10, 0}};
  const YqDbObjectId cand = d.add(line);
  FindEntMatchOptions options;
  CFindEnt_Line matcher(options);
  const auto copy = ent(line);
  FindEntPlacement p;
  p.movedCopy = copy.get();
  p.candidateId = cand;

  ASSERT_TRUE(matcher.matchPlaced(p));
  EXPECT_EQ(matcher.found().size(), 1u);
  // found goes from 1 to 0 and counted from 0 to 1.
  matcher.commitFound();
  EXPECT_EQ(matcher.found().size(), 0u);
  ASSERT_EQ(matcher.counted().size(), 1u);

  // The same geometry again: accepted unless ExcludeCounted.
  EXPECT_TRUE(matcher.matchPlaced(p));
  matcher.clearFound();
  // The matcher reads the options it was built with as they change. Setting ExcludeCounted after
  // construction turns the counted line into a rejection, with nothing added to found.
  options.ExcludeCounted = true;
  EXPECT_FALSE(matcher.matchPlaced(p));
  EXPECT_EQ(matcher.found().size(), 0u);

  // A foreign kind is not counted; clearAll empties both lists.
  const auto arc = ent(Arc{{0, 0}, 1, 0, 1});
  // The line matcher ignores the arc, and the line copy adds a second record beside the committed
  // one.
  matcher.addCounted(arc.get());
  EXPECT_EQ(matcher.counted().size(), 1u);
  matcher.addCounted(copy.get());
  EXPECT_EQ(matcher.counted().size(), 2u);
  matcher.clearAll();
  EXPECT_TRUE(matcher.counted().empty());
  // With counted emptied, the same line is accepted again even though ExcludeCounted is still set.
  EXPECT_TRUE(matcher.matchPlaced(p));
}

TEST(MatcherLists, ExcludeCountedComparesEveryKindFieldByField) {
  // One counted record per kind; a candidate differing in one field by
  // 2e-8 is not a duplicate, one within 5e-9 is.
  struct Case {
    Shape counted;
    Shape near;
    Shape off;
  };
  // In each case, near differs from the counted record in one field by 5e-9 and off by 2e-8,
  // across all five kinds.
  const std::vector<Case> cases = {
      {Line{{0, 0}, {10, 0}}, Line{{0, 0}, {10, 5e-9}}, Line{{0, 0}, {10, 2e-8}}},
      {Arc{{0, 0}, 5, 0, 1}, Arc{{5e-9, 0}, 5, 0, 1}, Arc{{2e-8, 0}, 5, 0, 1}},
      {Circle{{1, 1}, 2}, Circle{{1, 1}, 2 + 5e-9}, Circle{{1, 1}, 2 + 2e-8}},
      {Ellipse{{0, 0}, {4, 0}, 0.5}, Ellipse{{0, 0}, {4, 5e-9}, 0.5},
       Ellipse{{0, 0}, {4, 2e-8}, 0.5}},
      {kHook, Poly{{{{0, 5e-9}, 0.0}, {{10, 0}, 0.0}, {{10, 4}, 0.5}, {{6, 7}, 0.0}}, false},
       Poly{{{{0, 2e-8}, 0.0}, {{10, 0}, 0.0}, {{10, 4}, 0.5}, {{6, 7}, 0.0}}, false}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    TestDrawing d;
    const YqDbObjectId nearId = d.add(cases[i].near);
    const YqDbObjectId offId = d.add(cases[i].off);
    FindEntMatchOptions options;
    options.ExcludeCounted = true;
    FindEntMatcherRegistry registry(options);
    const auto counted = ent(cases[i].counted);
    // Every matcher is offered the counted entity, so whichever matcher handles the kind holds the
    // record.
    for (const auto& m : registry.matchers()) m->addCounted(counted.get());
    // Each copy is the candidate's own shape and so coincides with it; the result depends only on
    // the duplicate check. near is rejected as already counted and off is accepted.
    for (auto [id, shapeOfCopy, expected] :
         {std::tuple{nearId, cases[i].near, false}, std::tuple{offId, cases[i].off, true}}) {
      const auto copy = ent(shapeOfCopy);
      FindEntPlacement p;
      p.movedCopy = copy.get();
      p.candidateId = id;
      bool accepted = false;
      for (const auto& m : registry.matchers()) accepted = accepted || m->matchPlaced(p);
      EXPECT_EQ(accepted, expected);
    }
  }
}

// matchPlaced must refuse a placement with no moved copy, one with a null candidate id, and one
// whose candidate has been erased.
TEST(MatcherLists, MissingCopyOrCandidateNeverMatches) {
  TestDrawing d;
  const Line line{{0, 0}, {10, 0}};
  const YqDbObjectId cand = d.add(line);
  FindEntMatchOptions options;
  FindEntMatcherRegistry registry(options);
  const auto copy = ent(line);
  FindEntPlacement p;
  p.candidateId = cand;
  for (const auto& m : registry.matchers()) EXPECT_FALSE(m->matchPlaced(p));  // no copy
  p.movedCopy = copy.get();
  p.candidateId = YqDbObjectId();
  for (const auto& m : registry.matchers()) EXPECT_FALSE(m->matchPlaced(p));  // no candidate
  {
    YqDbEntity* w = nullptr;
    ASSERT_EQ(yqdbOpenObject(w, cand, YqDb::kForWrite), Yqx::eOk);
    // The candidate is erased through a write-open and closed again, so the last loop meets an
    // erased object rather than an open one.
    w->erase();
    w->close();
  }
  p.candidateId = cand;
  for (const auto& m : registry.matchers()) EXPECT_FALSE(m->matchPlaced(p));  // erased
}

}  // namespace
