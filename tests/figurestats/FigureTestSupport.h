#pragma once
// Test fixtures of the figure search: plain shape descriptions that the
// tests move, mirror and scale with their own arithmetic, and a small
// in-memory drawing to put them in.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <variant>
#include <vector>

#include "YqDbDatabase.h"
#include "YqDbObjectId.h"
#include "YqGePoint3d.h"
#include "YqGeScale3d.h"
#include "FindEntHit.h"
#include "FindEntMatchOptions.h"

inline constexpr double kPi = std::numbers::pi;
inline double deg(double d) { return d * kPi / 180.0; }

class YqDbEntity;

struct P2 {
  double x = 0.0;
  double y = 0.0;
};

namespace shape {
struct Line {
  P2 a, b;
};
struct Arc {  // counter-clockwise from a0 to a1
  P2 c;
  double r = 1.0, a0 = 0.0, a1 = 1.0;
};
struct Circle {
  P2 c;
  double r = 1.0;
};
struct Ellipse {
  P2 c;
  P2 major;
  double ratio = 0.5, p0 = 0.0, p1 = 2.0 * kPi;
};
struct Vertex {
  P2 p;
  double bulge = 0.0;
};
struct Poly {
  std::vector<Vertex> v;
  bool closed = false;
};
}  // namespace shape

using Shape = std::variant<shape::Line, shape::Arc, shape::Circle, shape::Ellipse, shape::Poly>;
using Figure = std::vector<Shape>;

// Turns about pivot by angle (radians, counter-clockwise), then shifts.
Shape moved(const Shape& s, double angle, P2 pivot, P2 shift);
Figure moved(const Figure& f, double angle, P2 pivot, P2 shift);
// Mirrors in the horizontal line through pivot.
Figure mirrored(const Figure& f, P2 pivot);
// Scales about pivot.
Figure scaled(const Figure& f, double factor, P2 pivot);

// A new entity (in no database) of the shape; normal +Z.
YqDbEntity* makeEntity(const Shape& s);

// A drawing with the default content, model space current, that takes the
// shapes above; built through the tests' builder (YqTestDrawing.h).
class TestDrawing {
 public:
  TestDrawing() : db(true) {}
  YqDbDatabase db;

  YqDbObjectId add(const Shape& s, YqDbObjectId space = YqDbObjectId());
  std::vector<YqDbObjectId> add(const Figure& f, YqDbObjectId space = YqDbObjectId());
  // Appends ent (closed afterwards) to space (model space by default).
  YqDbObjectId addEntity(YqDbEntity* ent, YqDbObjectId space = YqDbObjectId());
  YqDbObjectId addLayer(YqStringView name);
  // A block definition holding the figure, base point at the origin.
  YqDbObjectId addBlock(YqStringView name, const Figure& content);
  struct Attr {
    std::u16string tag, text;
  };
  YqDbObjectId addInsert(YqDbObjectId block, P2 pos, double rotation,
                         YqGeScale3d scale = YqGeScale3d(1.0), std::vector<Attr> attrs = {},
                         YqDbObjectId layer = YqDbObjectId(), YqDbObjectId space = YqDbObjectId());
  YqDbObjectId addMInsert(YqDbObjectId block, P2 pos, double rotation, int columns, int rows,
                          double columnSpacing, double rowSpacing);
  // Entities of the model space that are not erased.
  size_t liveEntityCount() const;
};

struct SearchOutcome {
  bool ran = false;
  std::vector<FindEntHit> hits;
  std::u16string message;
};

// Runs a fresh engine over the drawing with the fake candidate source
// (FindEntDatabaseSource.h) and the default host services.
SearchOutcome runSearch(YqDbDatabase& db, const std::vector<YqDbObjectId>& samples,
                        const FindEntMatchOptions& options = FindEntMatchOptions(), int scope = 0,
                        YqGePoint3d corner1 = YqGePoint3d(), YqGePoint3d corner2 = YqGePoint3d(),
                        const std::vector<YqGePoint3d>& polygon = {});

// The entity sets of the hits, in hit order.
std::vector<std::vector<YqDbObjectId>> entitySets(const std::vector<FindEntHit>& hits);
std::vector<YqDbObjectId> sorted(std::vector<YqDbObjectId> ids);
std::string describeSets(const std::vector<std::vector<YqDbObjectId>>& sets,
                         const std::vector<YqDbObjectId>& naming);
