// The drawing context through the recorder: transforms, ByLayer and ByBlock
// colours, layer visibility and the viewport draw, with drawables of the
// test's own (as a module adds its entity classes).
#include <numbers>

#include "YqDbLayerTableRecord.h"
#include "YqDbViewport.h"
#include "YqGiRecorder.h"
#include "YqGiViewport.h"
#include "YqTestDrawing.h"

namespace {

using Kind = YqGiPrimitive::Kind;

// A circle of radius 1 about its centre.
class TestDot : public YqDbEntity {
 public:
  // Keeps only the centre; the radius is fixed at 1 in subWorldDraw, so the colour tests can tell
  // dots apart by position alone.
  explicit TestDot(const YqGePoint3d& at) : m_at(at) {}
  YqDbEntity* clone() const override { return new TestDot(*this); }

 protected:
  // Draws everything in world draw and returns true. TestPixelSquare returns false instead and is
  // then expected to get one viewport draw.
  bool subWorldDraw(YqGiWorldDraw* wd) override {
    wd->geometry().circle(m_at, 1.0, YqGeVector3d::kZAxis);
    return true;
  }

 private:
  YqGePoint3d m_at;
};

// Draws a line of its own, then the entities it holds inside its transform,
// as a block reference does.
class TestGroup : public YqDbEntity {
 public:
  // The held entities are kept as ids and opened for read only while drawing. The transform
  // applies to them and not to the group's own line.
  TestGroup(std::vector<YqDbObjectId> ids, const YqGeMatrix3d& xform) : m_ids(std::move(ids)), m_xform(xform) {}
  YqDbEntity* clone() const override { return new TestGroup(*this); }

 protected:
  // The line is drawn before the push, so it stays in the group's own space. The pop after the
  // loop keeps the transform from reaching whatever is drawn next. An id that cannot be opened is
  // skipped. Held entities go through geometry().draw, so they can take the group's ByBlock colour
  // and, on layer 0, its layer.
  bool subWorldDraw(YqGiWorldDraw* wd) override {
    const YqGePoint3d line[] = {{0, 0, 0}, {1, 0, 0}};
    wd->geometry().polyline(2, line);
    wd->geometry().pushModelTransform(m_xform);
    for (YqDbObjectId id : m_ids) {
      YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForRead);
      if (e) wd->geometry().draw(e.get());
    }
    wd->geometry().popModelTransform();
    return true;
  }

 private:
  std::vector<YqDbObjectId> m_ids;
  YqGeMatrix3d m_xform;
};

// Sized in pixels: a square of 15 pixels at its corner, drawn per viewport,
// with fill and line weight changed and restored as a mark does.
class TestPixelSquare : public YqGiDrawable {
 public:
  // No database id and no stub, so the recorded primitives carry a null drawable, which the test
  // checks.
  bool isPersistent() const override { return false; }
  YqDbObjectId id() const override { return {}; }
  YqDbStub* getStub() const override { return nullptr; }
  // Counts subViewportDraw calls; the test expects exactly one per draw.
  int viewportDraws = 0;

 protected:
  // Colour index 3 is what the recorder reports as colorIndex for both squares. The flag asks for
  // per-viewport drawing.
  uint32_t subSetAttributes(YqGiDrawableTraits* traits) override {
    traits->setColor(3);
    return kDrawableViewDependentViewportDraw;
  }
  bool subWorldDraw(YqGiWorldDraw*) override { return false; }
  // The side s is the world distance between the pixels (0,0) and (15,0), so at 3 pixels per unit
  // s is 5. If either conversion fails, nothing is drawn. Fill and weight are saved first, so the
  // filled square uses fill with weight 0 and the outline gets the earlier values back (unfilled,
  // weight -3 in the test).
  void subViewportDraw(YqGiViewportDraw* vd) override {
    ++viewportDraws;
    YqGePoint3d a, b;
    if (!vd->viewport().toWorld({0, 0}, a) || !vd->viewport().toWorld({15, 0}, b)) return;
    const double s = a.distanceTo(b);
    YqGiSubEntityTraits& t = vd->subEntityTraits();
    const YqGiFillType fill = t.fillType();
    const int weight = t.lineWeight();
    t.setFillType(kYqGiFillAlways);
    t.setLineWeight(0);
    const YqGePoint3d sq[] = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}};
    vd->geometry().polygon(4, sq);
    t.setLineWeight(weight);
    t.setFillType(fill);
    vd->geometry().polygon(4, sq);
  }
};

// The ASSERTs in these void helpers end only the helper on failure; the calling test goes on.
void setLayerColor(YqDbObjectId layer, int aci) {
  YqDbObjectPointer<YqDbLayerTableRecord> rec(layer, YqDb::kForWrite);
  ASSERT_TRUE(rec);
  ASSERT_EQ(rec->setColor(YqCmColor::byAci(aci)), Yqx::eOk);
}

// The tests pass 0 here to make an entity ByBlock.
void setColor(YqDbObjectId ent, int aci) {
  YqDbObjectPointer<YqDbEntity> e(ent, YqDb::kForWrite);
  ASSERT_TRUE(e);
  ASSERT_EQ(e->setColorIndex(aci), Yqx::eOk);
}

// Keeps the recorder's order and selects by the drawable each primitive came from.
std::vector<const YqGiPrimitive*> byDrawable(const YqGiRecorder& rec, YqDbObjectId id) {
  std::vector<const YqGiPrimitive*> out;
  for (const YqGiPrimitive& p : rec.primitives())
    if (p.drawable == id) out.push_back(&p);
  return out;
}

void expectNear(const YqGePoint3d& a, const YqGePoint3d& b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  EXPECT_NEAR(a.z, b.z, 1e-9);
}

TEST(YqGiRecorder, ColoursResolveByLayerAndByBlockThroughNesting) {
  yqtest::YqTestDrawing d;
  const YqDbObjectId red = d.addLayer(u"RED"), blue = d.addLayer(u"BLUE");
  setLayerColor(red, 1);
  setLayerColor(blue, 5);
  // Only model space is drawn, so the entities in DEFS appear only through the groups that list
  // them.
  const YqDbObjectId defs = d.addBlock(u"DEFS");
  // Inside the group: ByLayer on RED, ByBlock on RED, ByLayer on layer 0.
  const YqDbObjectId onRed = d.add("onRed", new TestDot({1, 0, 0}), defs, u"RED");
  const YqDbObjectId byBlock = d.add("byBlock", new TestDot({2, 0, 0}), defs, u"RED");
  setColor(byBlock, 0);
  const YqDbObjectId onZero = d.add("onZero", new TestDot({3, 0, 0}), defs, u"0");
  // The inner group is ByBlock too: its ByBlock dot takes the outer group's colour.
  const YqDbObjectId inner = d.add("inner", new TestGroup({byBlock}, YqGeMatrix3d()), defs, u"RED");
  setColor(inner, 0);
  const YqDbObjectId outer = d.add(
      "outer", new TestGroup({onRed, byBlock, onZero, inner}, YqGeMatrix3d()), d.model(), u"BLUE");
  // Outer is colour 2 on BLUE. Its ByBlock children take 2, and its layer-0 children take BLUE's
  // 5.
  setColor(outer, 2);
  const YqDbObjectId top = d.add("top", new TestDot({9, 9, 0}), d.model(), u"0");
  // ByBlock on a top-level entity has no block to inherit from; the case table expects 7.
  setColor(top, 0);

  YqGiRecorder rec;
  ASSERT_TRUE(rec.drawBlock(d.model()));
  struct Case {
    YqDbObjectId id;
    std::vector<int> colours;
    YqDbObjectId layer;
  };
  const Case cases[] = {
      {outer, {2}, blue},
      {onRed, {1}, red},
      {byBlock, {2, 2}, red},  // directly, and through the ByBlock inner group
      {onZero, {5}, blue},     // layer 0 inside a block takes the reference's layer
      {inner, {2}, red},
      {top, {7}, YqDbObjectId()},  // ByBlock at the top: white
  };
  // A null layer in a case means its layer is not checked.
  for (const Case& c : cases) {
    std::vector<int> got;
    for (const YqGiPrimitive* p : byDrawable(rec, c.id)) {
      got.push_back(p->colorIndex);
      if (!c.layer.isNull()) {
        EXPECT_EQ(p->layer, c.layer);
      }
    }
    EXPECT_EQ(got, c.colours) << d.labels({c.id});
  }
  // ACI 1 resolves to pure red 0xFF0000.
  const auto reds = byDrawable(rec, onRed);
  ASSERT_EQ(reds.size(), 1u);
  EXPECT_EQ(reds[0]->rgb, 0xFF0000u);
}

TEST(YqGiRecorder, FrozenLayersHideNestedDrawablesOffLayersOnlyTheirOwn) {
  yqtest::YqTestDrawing d;
  const YqDbObjectId frozen = yqtest::addLayer(d.db(), u"FROZEN", {.frozen = true});
  const YqDbObjectId off = yqtest::addLayer(d.db(), u"OFF", {.off = true});
  d.addLayer(u"SHOWN");
  const YqDbObjectId defs = d.addBlock(u"DEFS");
  const YqDbObjectId shown = d.add("shown", new TestDot({}), defs, u"SHOWN");
  const YqDbObjectId zero = d.add("zero", new TestDot({}), defs, u"0");
  // Both groups list the same two dots, so the single primitive for shown tells which group drew
  // it.
  const YqDbObjectId inFrozen = d.add("inFrozen", new TestGroup({shown, zero}, {}), d.model(), u"FROZEN");
  const YqDbObjectId inOff = d.add("inOff", new TestGroup({shown, zero}, {}), d.model(), u"OFF");
  const YqDbObjectId loose = d.add("loose", new TestDot({}), d.model(), u"FROZEN");
  (void)frozen;
  (void)off;

  YqGiRecorder rec;
  // FROZEN hides the group and everything inside it. OFF hides only the group's own line and
  // anything on layer 0 inside it, which takes the group's layer.
  rec.drawBlock(d.model());
  EXPECT_TRUE(byDrawable(rec, inFrozen).empty());
  EXPECT_TRUE(byDrawable(rec, loose).empty());
  EXPECT_TRUE(byDrawable(rec, inOff).empty());      // its own line is off
  EXPECT_EQ(byDrawable(rec, shown).size(), 1u);     // drawn once, through the off group
  EXPECT_TRUE(byDrawable(rec, zero).empty());       // layer 0 follows the group onto OFF
}

TEST(YqGiRecorder, ViewportFrozenLayersAreSkippedInThatViewportOnly) {
  yqtest::YqTestDrawing d;
  const YqDbObjectId layer = d.addLayer(u"L");
  const YqDbObjectId dot = d.add("dot", new TestDot({}), d.model(), u"L");
  auto* vp = new YqDbViewport;
  ASSERT_EQ(vp->setFrozenLayers({layer}), Yqx::eOk);
  const YqDbObjectId vpId = d.add("vp", vp, d.paper());

  // Arguments: world centre, pixels per unit, pixel width, pixel height. The same view is drawn
  // twice and differs only by the viewport id set later.
  YqGiViewport view({0, 0}, 10.0, 100, 100);
  YqGiRecorder plain;
  plain.setViewport(view);
  plain.drawBlock(d.model());
  EXPECT_EQ(byDrawable(plain, dot).size(), 1u);
  // Linking to vpId brings in that viewport's frozen list, which holds L.
  view.setViewportId(vpId);
  YqGiRecorder inViewport;
  inViewport.setViewport(view);
  inViewport.drawBlock(d.model());
  EXPECT_TRUE(byDrawable(inViewport, dot).empty());
}

// The circle is centred at (1,0,0) with radius 1. A non-uniform scale cannot keep it a circle, so
// the stretched case expects a polygon spanning x from 0 to 2 scaled to 0 to 4.
TEST(YqGiRecorder, TransformsMapCirclesAndMirrorArcs) {
  yqtest::YqTestDrawing d;
  YqGiRecorder rec;
  const YqGePoint3d c(1, 0, 0);
  struct Case {
    const char* what;
    YqGeMatrix3d xform;
    Kind kind;
    YqGePoint3d center;
    double radius;
  };
  const Case cases[] = {
      {"moved", YqGeMatrix3d::translation({10, 5, 0}), Kind::kCircle, {11, 5, 0}, 1.0},
      {"scaled 2", YqGeMatrix3d::scaling(2.0), Kind::kCircle, {2, 0, 0}, 2.0},
      {"mirrored", YqGeMatrix3d::mirroring({0, 0, 0}, {1, 0, 0}), Kind::kCircle, {-1, 0, 0}, 1.0},
      {"stretched", YqGeMatrix3d::scaling(2.0, 1.0, 1.0), Kind::kPolygon, {}, 0.0},
  };
  for (const Case& k : cases) {
    // One recorder serves every case, so it is cleared each time and each circle is pushed and
    // popped on its own.
    rec.clear();
    rec.pushModelTransform(k.xform);
    rec.circle(c, 1.0, YqGeVector3d::kZAxis);
    rec.popModelTransform();
    ASSERT_EQ(rec.primitives().size(), 1u) << k.what;
    const YqGiPrimitive& p = rec.primitives()[0];
    EXPECT_EQ(p.kind, k.kind) << k.what;
    if (k.kind == Kind::kCircle) {
      expectNear(p.points[0], k.center);
      EXPECT_NEAR(p.size, k.radius, 1e-12) << k.what;
    } else {
      // The sentinels are far outside the expected 0 to 4 range.
      double minX = 1e9, maxX = -1e9;
      for (const YqGePoint3d& q : p.points) minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
      EXPECT_NEAR(minX, 0.0, 1e-9) << k.what;
      EXPECT_NEAR(maxX, 4.0, 1e-9) << k.what;
    }
  }
  // A quarter arc from +X counter-clockwise, mirrored in the YZ plane: it
  // runs from -X to +Y, through the upper-left quadrant.
  rec.clear();
  rec.pushModelTransform(YqGeMatrix3d::mirroring({0, 0, 0}, {1, 0, 0}));
  rec.circularArc({0, 0, 0}, 1.0, YqGeVector3d::kZAxis, YqGeVector3d::kXAxis, std::numbers::pi / 2);
  rec.popModelTransform();
  ASSERT_EQ(rec.primitives().size(), 1u);
  const YqGiPrimitive& arc = rec.primitives()[0];
  ASSERT_EQ(arc.kind, Kind::kArc);
  // points[1..3] are start, middle and end. The mirror sends +X to -X and leaves +Y, so the middle
  // sits at 135 degrees, at (-sqrt 0.5, sqrt 0.5).
  expectNear(arc.points[1], {-1, 0, 0});
  expectNear(arc.points[2], {-std::sqrt(0.5), std::sqrt(0.5), 0});
  expectNear(arc.points[3], {0, 1, 0});
}

TEST(YqGiRecorder, ViewDependentDrawablesDrawPerViewportAtTheirPixelSize) {
  // Fifteen pixels at each scale: at 30 pixels per unit the square is 0.5 units wide.
  for (double pixelsPerUnit : {1.0, 3.0, 30.0}) {
    YqGiRecorder rec;
    rec.setViewport(YqGiViewport({50, 50}, pixelsPerUnit, 400, 300));
    TestPixelSquare sq;
    rec.draw(&sq);
    EXPECT_EQ(sq.viewportDraws, 1);
    ASSERT_EQ(rec.primitives().size(), 2u);
    const YqGiPrimitive& filled = rec.primitives()[0];
    const YqGiPrimitive& outline = rec.primitives()[1];
    EXPECT_TRUE(filled.filled);
    EXPECT_EQ(filled.lineWeight, 0);
    EXPECT_FALSE(outline.filled);  // restored
    // -3 is the line weight the traits held before the drawable changed it, restored for the
    // outline.
    EXPECT_EQ(outline.lineWeight, -3);
    EXPECT_EQ(filled.colorIndex, 3);
    EXPECT_TRUE(filled.drawable.isNull());
    EXPECT_NEAR(filled.points[1].x, 15.0 / pixelsPerUnit, 1e-9);
  }
}

// Pixel y runs downward from the top left. For pixel (0,0): x = 100 - 100/2 = 50 and y = 50 + 50/2
// = 75. For world (150,25): px = (150-100)*2 + 100 = 200 and py = (50-25)*2 + 50 = 100.
TEST(YqGiViewport, ConvertsBetweenPixelsAndWorld) {
  const YqGiViewport v({100, 50}, 2.0, 200, 100);
  YqGePoint3d w;
  ASSERT_TRUE(v.toWorld({100, 50}, w));
  expectNear(w, {100, 50, 0});
  ASSERT_TRUE(v.toWorld({0, 0}, w));  // top left
  expectNear(w, {50, 75, 0});
  YqGePoint2d px;
  ASSERT_TRUE(v.toPixel({150, 25, 0}, px));
  EXPECT_NEAR(px.x, 200, 1e-9);
  EXPECT_NEAR(px.y, 100, 1e-9);
  YqGePoint2d lo, hi;
  v.getVisibleWorldRect(lo, hi);
  EXPECT_NEAR(lo.x, 50, 1e-9);
  EXPECT_NEAR(hi.y, 75, 1e-9);
  // At zero pixels per unit toWorld fails and leaves its output as it was.
  YqGePoint3d untouched(7, 7, 7);
  EXPECT_FALSE(YqGiViewport({0, 0}, 0.0, 10, 10).toWorld({1, 1}, untouched));
  expectNear(untouched, {7, 7, 7});
}

}  // namespace
