// Every entity kind through the recorder, on fixture drawings read by our
// reader: the primitives each one draws (kind, count, key points, colour
// resolved), what layers hide, and that every fixture and real drawing draws.
#include <cmath>
#include <numbers>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "DxfReader.h"
#include "HostileDxf.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqDbLayout.h"
#include "YqDbSymbolTableRecord.h"
#include "YqGiRecorder.h"
#include "YqGiViewport.h"
#include "YqTestPaths.h"

namespace {

using Kind = YqGiPrimitive::Kind;
namespace fs = std::filesystem;

std::unique_ptr<YqDbDatabase> read(const fs::path& path) {
  yqdxf::DxfError err;
  auto db = yqdxf::readDxfFile(path.string(), &err);
  EXPECT_TRUE(db) << path;
  return db;
}

// Model space of one fixture, drawn once.
struct Drawn {
  std::unique_ptr<YqDbDatabase> db;
  YqGiRecorder rec;

  explicit Drawn(const char* fixture) : db(read(yqtest::fixturePath(fixture))) {
    if (db) {
      EXPECT_TRUE(rec.drawBlock(db->modelSpaceId()));
    }
  }
  YqDbObjectId id(const char* handle) const {
    return db->objectIdFromHandle(YqDbHandle(std::stoull(handle, nullptr, 16)));
  }
  // What the entity drew, itself or through its block.
  std::vector<const YqGiPrimitive*> of(const char* handle) const {
    std::vector<const YqGiPrimitive*> out;
    const YqDbObjectId e = id(handle);
    for (const YqGiPrimitive& p : rec.primitives())
      if (p.top == e) out.push_back(&p);
    return out;
  }
};

Drawn& drawn(const char* fixture) {
  static std::map<std::string, std::unique_ptr<Drawn>> cache;
  auto& slot = cache[fixture];
  if (!slot) slot = std::make_unique<Drawn>(fixture);
  return *slot;
}

bool near(const YqGePoint3d& a, const YqGePoint3d& b, double tol = 1e-6) {
  return a.distanceTo(b) <= tol;
}

std::string kinds(const std::vector<const YqGiPrimitive*>& ps) {
  static const char* names[] = {"polyline", "polygon", "polypolygon", "circle", "arc", "ellipse", "text"};
  std::string s;
  for (const YqGiPrimitive* p : ps) s += std::string(names[p->kind]) + (p->filled ? "* " : " ");
  return s;
}

struct Case {
  const char* fixture;
  const char* handle;
  const char* what;
  Kind kind;           // of the first primitive drawn
  int count;           // primitives drawn; -1: at least one
  int colorIndex;      // of the first; 0: not checked
  uint32_t rgb;        // of the first; 0: not checked
  YqGePoint3d point;   // a point the first primitive has (NaN: not checked)
  bool filled = false;
};

class EntityDraw : public ::testing::TestWithParam<Case> {};

TEST_P(EntityDraw, DrawsItsPrimitives) {
  const Case& c = GetParam();
  const Drawn& d = drawn(c.fixture);
  ASSERT_TRUE(d.db);
  const auto ps = d.of(c.handle);
  ASSERT_FALSE(ps.empty()) << c.what;
  if (c.count >= 0) {
    EXPECT_EQ(static_cast<int>(ps.size()), c.count) << c.what << ": " << kinds(ps);
  }
  const YqGiPrimitive& p = *ps[0];
  EXPECT_EQ(p.kind, c.kind) << c.what << ": " << kinds(ps);
  EXPECT_EQ(p.filled, c.filled) << c.what;
  if (c.colorIndex) {
    EXPECT_EQ(p.colorIndex, c.colorIndex) << c.what;
  }
  if (c.rgb) {
    EXPECT_EQ(p.rgb, c.rgb) << c.what;
  }
  if (std::isnan(c.point.x)) return;
  bool found = false;
  for (const YqGePoint3d& q : p.points) found = found || near(q, c.point);
  EXPECT_TRUE(found) << c.what << ": no point at " << c.point.x << "," << c.point.y << "," << c.point.z;
}

const double kCos30 = std::cos(M_PI / 6), kSin30 = 0.5;
const YqGePoint3d kAny(NAN, NAN, NAN);

INSTANTIATE_TEST_SUITE_P(
    Fixtures, EntityDraw,
    ::testing::Values(
        Case{"all_entities_r2018.dxf", "6D", "line on GEOMETRY", Kind::kPolyline, 1, 7, 0xFFFFFF, {50, 0, 0}},
        Case{"all_entities_r2018.dxf", "6E", "red line on a dashed layer", Kind::kPolyline, 1, 1, 0xFF0000, {0, 5, 0}},
        Case{"all_entities_r2018.dxf", "6F", "arc 30..210", Kind::kArc, 1, 7, 0, {80 + 15 * kCos30, 20 + 15 * kSin30, 0}},
        Case{"all_entities_r2018.dxf", "70", "true-colour circle", Kind::kCircle, 1, 0, 0xFF8000, {120, 20, 0}},
        Case{"all_entities_r2018.dxf", "71", "full ellipse", Kind::kEllipse, 1, 7, 0, {180, 25, 0}},
        Case{"all_entities_r2018.dxf", "73", "polyline with widths", Kind::kPolygon, 3, 7, 0, {0, 50, 0}, true},
        Case{"all_entities_r2018.dxf", "74", "closed, constant width", Kind::kPolygon, 4, 7, 0, {90, 50 - 0.25, 0}, true},
        Case{"all_entities_r2018.dxf", "171", "solid hatch, true colour", Kind::kPolyPolygon, 1, 0, 0xE6781E, kAny, true},
        Case{"all_entities_r2018.dxf", "18C", "text on a locked layer", Kind::kText, 1, 0, 0, kAny},
        Case{"all_entities_r2018.dxf", "A8", "MINSERT 3 x 4, stretched", Kind::kPolygon, 24, 0, 0, {200 + 3 * kCos30, 160 + 3 * kSin30, 0}},
        Case{"ocs_r2018.dxf", "2F", "mirrored circle", Kind::kCircle, 1, 0, 0, {-100, 10, -2}},
        Case{"ocs_r2018.dxf", "30", "mirrored arc: start", Kind::kArc, 1, 0, 0, {-120 - 6 * kCos30, 10 + 6 * kSin30, 0}},
        Case{"ocs_r2018.dxf", "30", "mirrored arc: end", Kind::kArc, 1, 0, 0, {-120 + 6 * 0.5, 10 + 6 * kCos30, 0}},
        Case{"ocs_r2018.dxf", "33", "mirrored polyline with a bulge", Kind::kPolyline, 2, 0, 0, {-200, 0, -3}},
        Case{"draw_traits.dxf", "3B", "ByBlock circle in a red reference", Kind::kCircle, 2, 1, 0xFF0000, {10, 0, 0}},
        Case{"draw_traits.dxf", "3D", "ByBlock through two levels", Kind::kCircle, 2, 3, 0x00FF00, {30, 0, 0}},
        Case{"kinds_r2018.dxf", "2F", "point: a dot", Kind::kPolyline, 1, 7, 0, {5, 5, 0}},
        Case{"kinds_r2018.dxf", "30", "red solid, corners 3 and 4 swapped", Kind::kPolygon, 1, 1, 0xFF0000, {40, 10, 0}, true},
        Case{"kinds_r2018.dxf", "31", "solid triangle", Kind::kPolygon, 1, 7, 0, {55, 10, 0}, true},
        Case{"kinds_r2018.dxf", "32", "mirrored solid (OCS)", Kind::kPolygon, 1, 7, 0, {-80, 10, 0}, true},
        Case{"kinds_r2018.dxf", "33", "trace", Kind::kPolygon, 1, 7, 0, {100, 4, 0}, true},
        Case{"kinds_r2018.dxf", "34", "3d face, second edge invisible", Kind::kPolyline, 2, 7, 0, {120, 0, 5}},
        Case{"kinds_r2018.dxf", "35", "rational spline from control points", Kind::kPolyline, 1, 7, 0, {0, 20, 0}},
        Case{"kinds_r2018.dxf", "36", "spline through fit points", Kind::kPolyline, 1, 7, 0, {80, 30, 0}},
        Case{"kinds_r2018.dxf", "37", "old 2d polyline, bulged and wide", Kind::kPolygon, 4, 7, 0, kAny, true},
        Case{"kinds_r2018.dxf", "3D", "old 2d polyline, mirrored OCS", Kind::kPolyline, 1, 7, 0, {-40, 70, -2}},
        Case{"kinds_r2018.dxf", "42", "spline-fit 2d polyline", Kind::kPolyline, 1, 7, 0, {55, 64, 0}},
        Case{"kinds_r2018.dxf", "4C", "3d polyline", Kind::kPolyline, 1, 7, 0, {80, 70, 20}},
        Case{"kinds_r2018.dxf", "54", "image frame", Kind::kPolygon, 1, 7, 0, {20, 110, 0}},
        Case{"kinds_r2018.dxf", "56", "clipped image: its boundary", Kind::kPolygon, 1, 7, 0, {35.05, 109.95, 0}},
        Case{"kinds_r2018.dxf", "58", "wipeout frame", Kind::kPolygon, 1, 7, 0, {70, 115, 0}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

// Details of the kinds drawn from faces and vertices: every point of each
// primitive, in drawing order.
TEST(EntityDraw, KindsDrawTheirExactOutlines) {
  struct Want {
    const char* handle;
    const char* what;
    std::vector<YqGePoint3d> points;  // of the first primitive
  };
  const Want wants[] = {
      {"30", "solid: outline 1, 2, 4, 3", {{20, 0, 0}, {40, 0, 0}, {40, 10, 0}, {20, 10, 0}}},
      {"31", "triangle: the repeated corner once", {{50, 0, 0}, {60, 0, 0}, {55, 10, 0}}},
      {"32", "mirrored solid", {{-70, 0, 0}, {-80, 0, 0}, {-80, 10, 0}, {-70, 10, 0}}},
      {"34", "3d face: the edge before the invisible one", {{110, 0, 0}, {120, 0, 5}}},
      {"42", "spline-fit polyline: the fitted vertices, not the frame",
       {{50, 60, 0}, {55, 64, 0}, {60, 65, 0}, {65, 70, 0}}},
      {"4C", "3d polyline", {{70, 60, 0}, {80, 60, 10}, {80, 70, 20}}},
      {"58", "wipeout: its boundary", {{60, 100, 0}, {80, 100, 0}, {70, 115, 0}, {60, 100, 0}}},
  };
  const Drawn& d = drawn("kinds_r2018.dxf");
  ASSERT_TRUE(d.db);
  for (const Want& w : wants) {
    const auto ps = d.of(w.handle);
    ASSERT_FALSE(ps.empty()) << w.what;
    const std::vector<YqGePoint3d>& got = ps[0]->points;
    ASSERT_EQ(got.size(), w.points.size()) << w.what;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(near(got[i], w.points[i])) << w.what << " point " << i << ": " << got[i].x << "," << got[i].y
                                            << "," << got[i].z;
  }
}

// A spline from control points is drawn as its curve, finely sampled from
// end to end; one with fit points only as a curve through them; both within
// their extents.
TEST(EntityDraw, SplinesAreSampledAlongTheirCurve) {
  const Drawn& d = drawn("kinds_r2018.dxf");
  ASSERT_TRUE(d.db);
  for (const char* handle : {"35", "36"}) {
    const auto ps = d.of(handle);
    ASSERT_EQ(ps.size(), 1u) << handle;
    YqDbObjectPointer<YqDbEntity> ent(d.id(handle), YqDb::kForRead);
    ASSERT_TRUE(ent) << handle;
    YqDbExtents ext;
    ASSERT_EQ(ent->getGeomExtents(ext), Yqx::eOk) << handle;
    for (const YqGePoint3d& p : ps[0]->points) {
      EXPECT_TRUE(p.x >= ext.minPoint().x - 1e-9 && p.x <= ext.maxPoint().x + 1e-9) << handle;
      EXPECT_TRUE(p.y >= ext.minPoint().y - 1e-9 && p.y <= ext.maxPoint().y + 1e-9) << handle;
    }
  }
  // Degree 3 over 5 control points, clamped: 2 spans, finely sampled, from
  // the first control point to the last.
  const auto rational = d.of("35")[0]->points;
  EXPECT_GE(rational.size(), 33u);
  EXPECT_TRUE(near(rational.front(), {0, 20, 0}));
  EXPECT_TRUE(near(rational.back(), {40, 20, 0}));
  // Fit points only: a smooth curve through them (4 points of a cubic: one
  // span of 32 samples).
  const auto fitted = d.of("36")[0]->points;
  ASSERT_EQ(fitted.size(), 33u);
  EXPECT_TRUE(near(fitted.front(), {50, 20, 0}));
  EXPECT_TRUE(near(fitted.back(), {80, 30, 0}));
}

// What the fixtures hide or show through layers.
TEST(EntityDraw, LayersHideWhatTheySay) {
  struct Hidden {
    const char* fixture;
    const char* handle;
    const char* what;
  };
  const Hidden hidden[] = {
      {"all_entities_r2018.dxf", "18D", "text on an off layer"},
      {"all_entities_r2018.dxf", "18E", "text on a frozen layer"},
      {"draw_traits.dxf", "3F", "circle on a frozen layer"},
  };
  for (const Hidden& h : hidden) EXPECT_TRUE(drawn(h.fixture).of(h.handle).empty()) << h.what;
}

// A layer frozen in one viewport of the file (VIEWPORT 331): its model-space
// text is not drawn through that viewport, and is drawn in model space.
TEST(EntityDraw, ALayerFrozenInAViewportOfTheFileIsLeftOutThere) {
  auto db = read(yqtest::fixturePath("layouts_and_layers.dxf"));
  ASSERT_TRUE(db);
  const YqDbObjectId viewport = db->objectIdFromHandle(YqDbHandle(0x41));
  ASSERT_FALSE(viewport.isNull());
  const auto texts = [&](bool throughViewport) {
    YqGiViewport view({0, 0}, 1.0, 100, 100);
    if (throughViewport) view.setViewportId(viewport);
    YqGiRecorder rec;
    rec.setViewport(view);
    EXPECT_TRUE(rec.drawBlock(db->modelSpaceId()));
    std::vector<YqString> out;
    for (const YqGiPrimitive& p : rec.primitives())
      if (p.kind == Kind::kText) out.push_back(p.text);
    return out;
  };
  const auto has = [](const std::vector<YqString>& all, YqStringView s) {
    for (const YqString& t : all)
      if (t == s) return true;
    return false;
  };
  const std::vector<YqString> model = texts(false), seen = texts(true);
  EXPECT_TRUE(has(model, u"视口冻结 模型空间文字"));
  EXPECT_FALSE(has(seen, u"视口冻结 模型空间文字"));
  EXPECT_TRUE(has(seen, u"0 模型空间文字"));
}

TEST(EntityDraw, ByLayerOnLayerZeroTakesTheReferencesLayer) {
  const Drawn& d = drawn("draw_traits.dxf");
  const auto ps = d.of("3B");  // BB on BLUE: its layer-0 line is blue
  int lines = 0;
  for (const YqGiPrimitive* p : ps) {
    if (p->kind != Kind::kPolyline) continue;
    ++lines;
    EXPECT_EQ(p->colorIndex, 5);
    EXPECT_TRUE(near(p->points[0], {10, 0, 0}));
    EXPECT_TRUE(near(p->points[1], {12, 0, 0}));
  }
  EXPECT_EQ(lines, 1);
}

TEST(EntityDraw, LinetypesResolveWithTheirScale) {
  struct Want {
    const char* fixture;
    const char* handle;
    const char* linetype;  // the name resolved; "" continuous
    double scale;
  };
  const Want wants[] = {
      {"draw_traits.dxf", "41", "DASHED", 2.5},
      {"all_entities_r2018.dxf", "6E", "DASHED", 1.0},  // ByLayer: the layer's
      {"all_entities_r2018.dxf", "6D", "", 1.0},
  };
  for (const Want& w : wants) {
    const auto ps = drawn(w.fixture).of(w.handle);
    ASSERT_EQ(ps.size(), 1u) << w.handle;
    YqString name;
    if (!ps[0]->linetype.isNull()) {
      YqDbObjectPointer<YqDbSymbolTableRecord> rec(ps[0]->linetype, YqDb::kForRead);
      ASSERT_TRUE(rec);
      name = rec->getName();
    }
    EXPECT_EQ(yq::toUtf8(name), w.linetype) << w.handle;
    EXPECT_DOUBLE_EQ(ps[0]->linetypeScale, w.scale) << w.handle;
  }
}

TEST(EntityDraw, ReferencesShowVisibleAttributesOnly) {
  const Drawn& d = drawn("all_entities_r2018.dxf");
  std::vector<YqString> texts;
  for (const YqGiPrimitive* p : d.of("82"))
    if (p->kind == Kind::kText) texts.push_back(p->text);
  auto has = [&](const YqString& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
  EXPECT_TRUE(has(u"M1"));
  EXPECT_TRUE(has(u"900"));
  EXPECT_FALSE(has(u"某某门业"));  // invisible attribute
  EXPECT_FALSE(has(u"编号"));      // a definition's tag inside the block
  // The constant definition 类型 has an empty value in the file: nothing.
  EXPECT_EQ(texts.size(), 2u);
}

TEST(EntityDraw, PatternHatchLinesRunAtTheirAngleInsideTheBoundary) {
  const Drawn& d = drawn("all_entities_r2018.dxf");
  const auto ps = d.of("172");
  ASSERT_GT(ps.size(), 3u);
  for (const YqGiPrimitive* p : ps) {
    ASSERT_EQ(p->kind, Kind::kPolyline);
    ASSERT_EQ(p->points.size(), 2u);
    const YqGeVector3d v = p->points[1] - p->points[0];
    EXPECT_NEAR(std::abs(v.x), std::abs(v.y), 1e-6 * v.length());  // 45 degrees
  }
}

// Hatches whose drawing defines their pattern lines (hatch_patterns.dxf):
// dashed families at the file's angles, nothing in the island, any pattern
// name (ANSI32 is not in the host's own table).
TEST(EntityDraw, PatternLinesOfTheFileDrawDashedAtTheirAngles) {
  const Drawn& d = drawn("hatch_patterns.dxf");
  struct Case {
    const char* handle;
    std::vector<double> anglesDeg;  // of the families, mod 180
    bool dashed;
  };
  const Case cases[] = {
      {"2F", {30.0, 120.0}, true},  // BRICK at 30: courses and joints
      {"30", {0.0}, true},          // DASH
      {"31", {45.0}, false},        // ANSI32: two continuous families at 45
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    const auto ps = d.of(c.handle);
    ASSERT_GT(ps.size(), 10u);
    std::vector<double> angles;
    double shortest = 1e300;
    for (const YqGiPrimitive* p : ps) {
      ASSERT_EQ(p->kind, Kind::kPolyline);
      ASSERT_EQ(p->points.size(), 2u);
      const YqGeVector3d v = p->points[1] - p->points[0];
      if (v.length() < 1e-9) continue;
      shortest = std::min(shortest, v.length());
      double a = std::atan2(v.y, v.x) * 180.0 / std::numbers::pi;
      a = std::fmod(a + 360.0, 180.0);
      if (a > 179.999) a -= 180.0;
      bool known = false;
      for (double b : angles) known = known || std::abs(a - b) < 1e-6;
      if (!known) angles.push_back(a);
      // Inside the square the hatch fills, never inside BRICK's island.
      for (const YqGePoint3d& q : p->points) {
        const double x0 = c.handle[1] == 'F' ? 0.0 : c.handle[1] == '0' ? 50.0 : 100.0;
        EXPECT_GE(q.x, x0 - 1e-6);
        EXPECT_LE(q.x, x0 + 40.0 + 1e-6);
        EXPECT_GE(q.y, -1e-6);
        EXPECT_LE(q.y, 40.0 + 1e-6);
        if (c.handle[1] == 'F') {
          const YqGePoint3d mid = p->points[0] + v * 0.5;
          EXPECT_FALSE(mid.x > 15.0 + 1e-6 && mid.x < 25.0 - 1e-6 && mid.y > 15.0 + 1e-6 &&
                       mid.y < 25.0 - 1e-6);
        }
      }
    }
    std::sort(angles.begin(), angles.end());
    std::vector<double> want = c.anglesDeg;
    std::sort(want.begin(), want.end());
    ASSERT_EQ(angles.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(angles[i], want[i], 1e-6);
    // Dashes are shorter than the square; continuous lines cross it.
    if (c.dashed) {
      EXPECT_LT(shortest, 10.0);
    }
  }
}

TEST(EntityDraw, SingleLineTextsFollowTheirAlignment) {
  const Drawn& d = drawn("ocs_r2018.dxf");
  // The mirrored left-aligned text starts at its insertion point and reads
  // along the mirrored X axis (towards -X).
  const auto ps = d.of("31");
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_TRUE(near(ps[0]->points[0], {-140, 10, 0}));
  EXPECT_LT(ps[0]->points[1].x, -140);
  EXPECT_NEAR(ps[0]->size, 2.5, 1e-9);
}

TEST(EntityDraw, MultiLineTextsBreakIntoLines) {
  const Drawn& d = drawn("all_entities_r2018.dxf");
  size_t most = 0;
  for (const char* h : {"C4", "C5", "C6", "C7", "C8", "C9", "CA"}) most = std::max(most, d.of(h).size());
  EXPECT_GE(most, 2u);
}

// Every drawing of the fixtures, the real collection and the examples draws
// every layout through the recorder, and something is drawn in model space.
class EveryDrawing : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryDrawing, DrawsEveryLayout) {
  auto db = read(GetParam());
  ASSERT_TRUE(db);
  YqGiRecorder rec;
  YqDbObjectPointer<YqDbBlockTableRecord> probe(db->modelSpaceId(), YqDb::kForRead);
  ASSERT_TRUE(probe);
  const bool hasModel = !probe->entityIds().empty();
  probe->close();
  EXPECT_TRUE(rec.drawBlock(db->modelSpaceId()));
  if (hasModel) {
    EXPECT_FALSE(rec.primitives().empty());
  }
  for (const YqGiPrimitive& p : rec.primitives())
    for (const YqGePoint3d& q : p.points)
      ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
  EXPECT_TRUE(rec.drawBlock(db->paperSpaceId()));
}

std::vector<std::string> everyDrawing() {
  std::vector<std::string> out;
  for (const fs::path& p : yqtest::drawingsIn(
           {yqtest::fixturePath(), yqtest::realDxfPath(), yqtest::sourcePath("examples")}))
    out.push_back(p.string());
  return out;
}

INSTANTIATE_TEST_SUITE_P(Drawings, EveryDrawing, ::testing::ValuesIn(everyDrawing()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = fs::path(info.param).stem().string();
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace

namespace {

std::unique_ptr<YqDbDatabase> readText(std::string dxf) {
  yqdxf::DxfError err;
  auto db = yqdxf::readDxfBuffer(std::move(dxf), &err);
  EXPECT_TRUE(db);
  return db;
}

size_t textsIn(const YqGiRecorder& rec) {
  return std::count_if(rec.primitives().begin(), rec.primitives().end(),
                       [](const YqGiPrimitive& p) { return p.kind == YqGiPrimitive::kText; });
}

// Hostile drawings: references nested as deep as the database follows them
// draw every level; a block inside itself draws once; an array past the cell
// limit draws its first cells; a drawing of 2^29 paths stops when the view
// cancels.
TEST(HostileDraw, DeepNestingDrawsEveryLevelTheDatabaseFollows) {
  auto db = readText(yqtest::nestedBlocksDxf(YqDbBlockReference::kMaxNesting));
  ASSERT_TRUE(db);
  YqGiRecorder rec;
  EXPECT_TRUE(rec.drawBlock(db->modelSpaceId()));
  EXPECT_EQ(textsIn(rec), static_cast<size_t>(YqDbBlockReference::kMaxNesting));
}

TEST(HostileDraw, SelfContainingBlocksAndHugeArraysStayBounded) {
  auto db = readText(yqtest::selfContainingBlockDxf(1000, 1000));
  ASSERT_TRUE(db);
  YqGiRecorder rec;
  EXPECT_TRUE(rec.drawBlock(db->modelSpaceId()));
  // One line for the reference, one per drawn cell (its references to
  // itself are not followed).
  EXPECT_EQ(rec.primitives().size(), 1u + 65536u);
}

TEST(HostileDraw, ACancelledDrawStops) {
  auto db = readText(yqtest::doublingBlocksDxf(30, false));
  ASSERT_TRUE(db);
  YqGiRecorder rec;
  rec.setAbortCheck([&rec] { return rec.primitives().size() >= 5000; });
  EXPECT_FALSE(rec.drawBlock(db->modelSpaceId()));
  EXPECT_GE(rec.primitives().size(), 5000u);
  EXPECT_LE(rec.primitives().size(), 5001u);
}

}  // namespace
