// The display model: view, highlights and temporary vectors.
#include "YqEdDisplay.h"

#include <algorithm>
#include <cmath>

#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqEdInput.h"
#include "YqResBuf.h"

namespace {
struct Display {
  std::vector<YqEdGrVector> vectors;
  std::vector<YqDbObjectId> highlighted;
  std::function<void()> listener;
};
Display& display() {
  static Display* const d = new Display;  // lives for the process
  return *d;
}
void changed() {
  if (display().listener) display().listener();
}

// Entity system of ent: its own coordinate system is the world system for
// every entity kind the host keeps in world coordinates.
bool validSystem(const YqResBuf* rb) {
  if (!rb) return false;
  if (rb->restype == YqRbEname) return true;
  if (rb->restype == YqRbShort) return rb->asInt() >= 0 && rb->asInt() <= 3;
  return false;
}
int systemOf(const YqResBuf* rb) { return rb->restype == YqRbShort ? int(rb->asInt()) : 0; }
}  // namespace

int yqedGrDraw(const YqGePoint3d& from, const YqGePoint3d& to, int color, int highlight) {
  display().vectors.push_back({from, to, color, highlight != 0});
  changed();
  return RTNORM;
}

int yqedTrans(const YqGePoint3d& pt, const YqResBuf* from, const YqResBuf* to, int disp,
              YqGePoint3d& result) {
  if (!validSystem(from) || !validSystem(to)) return RTERROR;
  // World and user systems coincide; display systems are the plan view with
  // the view centre at their origin.
  const YqGePoint3d c = curDoc() ? curDoc()->view().center : YqGePoint3d();
  YqGePoint3d w = pt;
  if (systemOf(from) >= 2 && !disp) w = YqGePoint3d(pt.x + c.x, pt.y + c.y, pt.z);
  result = w;
  if (systemOf(to) >= 2 && !disp) result = YqGePoint3d(w.x - c.x, w.y - c.y, w.z);
  return RTNORM;
}

int yqedRedraw(const yqds_name ent, int mode) {
  Display& d = display();
  if (!ent || ent[0] == 0 || mode == 0) {
    d.vectors.clear();
    changed();
    return RTNORM;
  }
  YqDbObjectId id;
  if (yqdbGetYqDbObjectId(id, ent) != Yqx::eOk) return RTERROR;
  auto it = std::find(d.highlighted.begin(), d.highlighted.end(), id);
  if (mode == 3 && it == d.highlighted.end()) d.highlighted.push_back(id);
  if (mode == 4 && it != d.highlighted.end()) d.highlighted.erase(it);
  if (mode < 1 || mode > 4) return RTERROR;
  changed();
  return RTNORM;
}

void yqedUpdateDisplay() { changed(); }

int yqedZoomCenter(const YqGePoint3d& center, double height) {
  YqApDocument* doc = curDoc();
  if (!doc || !(height > 0) || !std::isfinite(height)) return RTERROR;
  doc->view().center = center;
  doc->view().height = height;
  changed();
  return RTNORM;
}

int yqedZoomWindow(const YqGePoint3d& a, const YqGePoint3d& b) {
  YqApDocument* doc = curDoc();
  if (!doc) return RTERROR;
  const double w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
  const double aspect = doc->view().aspect > 0 ? doc->view().aspect : 1.0;
  const double height = std::max(h, w / aspect);
  return yqedZoomCenter(YqGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0),
                        height > 0 ? height : 1.0);
}

int yqedZoomObject(YqDbObjectId id) {
  YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
  if (!ent) return RTERROR;
  YqDbExtents ext;
  if (ent->getGeomExtents(ext) != Yqx::eOk) return RTERROR;
  const YqGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
  const double mx = (hi.x - lo.x) * 0.1, my = (hi.y - lo.y) * 0.1;
  return yqedZoomWindow(YqGePoint3d(lo.x - mx, lo.y - my, 0), YqGePoint3d(hi.x + mx, hi.y + my, 0));
}

int yqedZoomExtents() {
  YqApDocument* doc = curDoc();
  if (!doc || !doc->database()) return RTERROR;
  // The extents of the current space's entities.
  YqDbExtents all;
  bool any = false;
  YqDbDatabase* db = doc->database();
  for (YqDbObjectId id : db->objectIds()) {
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    if (!ent || ent->blockId() != db->currentSpaceId()) continue;
    YqDbExtents ext;
    if (ent->getGeomExtents(ext) != Yqx::eOk) continue;
    if (!any) all = ext; else all.addExt(ext);
    any = true;
  }
  if (!any) return RTNORM;
  return yqedZoomWindow(all.minPoint(), all.maxPoint());
}

const std::vector<YqEdGrVector>& yqedGrVectors() { return display().vectors; }
const std::vector<YqDbObjectId>& yqedHighlighted() { return display().highlighted; }
void yqedSetDisplayListener(std::function<void()> listener) {
  display().listener = std::move(listener);
}
