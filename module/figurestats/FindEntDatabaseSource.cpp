/*
 * Selects candidate entities straight from the database. selectAll walks the layout blocks, while
 * selectWindow and selectPolygon walk the current space and test each entity's XY extents box. The
 * window test is plain containment; the polygon test needs all four box corners inside or on the
 * polygon and no polygon edge running through the box interior.
 */
#include "FindEntDatabaseSource.h"

#include <algorithm>
#include <cmath>

#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"

namespace {

// An XY extents box with x0 <= x1 and y0 <= y1.
struct Box2 {
  double x0, y0, x1, y1;
};

// Visits the ids of the entities of the current space with their XY box.
template <class F>
void forEachInCurrentSpace(YqDbDatabase& db, F&& f) {
  YqDbObjectPointer<YqDbBlockTableRecord> space(db.currentSpaceId(), YqDb::kForRead);
  if (!space) return;
  for (YqDbObjectId id : space->entityIds()) {
    if (id.isErased()) continue;
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    YqDbExtents ext;
    // Entities whose extents cannot be read are skipped, so they never fall inside an area.
    if (!ent || ent->getGeomExtents(ext) != Yqx::eOk || !ext.isValid()) continue;
    f(id, Box2{ext.minPoint().x, ext.minPoint().y, ext.maxPoint().x, ext.maxPoint().y});
  }
}

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  // t is the projection of the point onto the segment: for point (1,1) and segment (0,0)-(2,0), t
  // is 0.5 and the distance is 1. A zero-length segment uses its first end.
  double t = len2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Inside or on the boundary of the closed polygon.
bool insideOrOn(const std::vector<YqGePoint3d>& poly, double px, double py) {
  const double tol = YqGeContext::gTol.equalPoint();
  bool inside = false;
  // Uses even-odd ray casting; poly must not be empty, because j starts at size - 1.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const YqGePoint3d& a = poly[i];
    const YqGePoint3d& b = poly[j];
    // A point within the point tolerance of any edge counts as inside, whatever the crossing
    // parity says.
    if (distanceToSegment(px, py, a.x, a.y, b.x, b.y) <= tol) return true;
    if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

// The segment passes through the open interior of the box: the part of it
// inside the closed box (Liang-Barsky) has its midpoint strictly inside.
bool crossesInterior(const Box2& box, const YqGePoint3d& a, const YqGePoint3d& b) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0.0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  // For box (0,0)-(2,2) and segment (-1,1)-(3,1), t runs from 0.25 to 0.75 and the midpoint (1,1)
  // is inside, so the segment crosses; an edge lying along a box side has its midpoint on the
  // boundary and does not.
  const double tm = 0.5 * (t0 + t1);
  const double mx = a.x + tm * dx, my = a.y + tm * dy;
  return box.x0 < mx && mx < box.x1 && box.y0 < my && my < box.y1;
}

bool boxInsidePolygon(const std::vector<YqGePoint3d>& poly, const Box2& box) {
  if (!insideOrOn(poly, box.x0, box.y0) || !insideOrOn(poly, box.x1, box.y0) ||
      !insideOrOn(poly, box.x1, box.y1) || !insideOrOn(poly, box.x0, box.y1))
    return false;
  // Catches concave polygons whose notch cuts into the box while all four corners stay inside.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if (crossesInterior(box, poly[j], poly[i])) return false;
  return true;
}

}  // namespace

bool FindEntDatabaseSource::selectAll(std::vector<YqDbObjectId>& ids) {
  ids.clear();
  YqDbObjectPointer<YqDbBlockTable> table(m_db.blockTableId(), YqDb::kForRead);
  if (!table) return false;
  // Spaces: every layout's block, and model space and the active paper
  // space even in a drawing without layout objects (R12).
  for (YqDbObjectId blockId : table->recordIds()) {
    YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForRead);
    if (!block) continue;
    if (!block->isLayout() && blockId != m_db.modelSpaceId() && blockId != m_db.paperSpaceId())
      continue;
    for (YqDbObjectId id : block->entityIds())
      if (!id.isErased()) ids.push_back(id);
  }
  return !ids.empty();
}

bool FindEntDatabaseSource::selectWindow(const YqGePoint3d& corner1, const YqGePoint3d& corner2,
                                         std::vector<YqDbObjectId>& ids) {
  ids.clear();
  // The corners are ordered so that either diagonal gives the same window.
  const Box2 window{std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y),
                    std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y)};
  forEachInCurrentSpace(m_db, [&](YqDbObjectId id, const Box2& b) {
    if (b.x0 >= window.x0 && b.x1 <= window.x1 && b.y0 >= window.y0 && b.y1 <= window.y1)
      ids.push_back(id);
  });
  return !ids.empty();
}

bool FindEntDatabaseSource::selectPolygon(const std::vector<YqGePoint3d>& polygon,
                                          std::vector<YqDbObjectId>& ids) {
  ids.clear();
  // Fewer than three vertices form no area, and this check also keeps insideOrOn from seeing an
  // empty polygon.
  if (polygon.size() < 3) return false;
  forEachInCurrentSpace(m_db, [&](YqDbObjectId id, const Box2& b) {
    if (boxInsidePolygon(polygon, b)) ids.push_back(id);
  });
  return !ids.empty();
}
