// The display model: view, highlights, temporary vectors and transients.
#include "YqEdDisplay.h"
#include "YqEdDisplayModel.h"

#include <algorithm>
#include <cmath>

#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqEdInput.h"
#include "YqEdUcs.h"
#include "YqGiDrawable.h"
#include "YqResBuf.h"

namespace {
// Process-wide display state shared by every drawing: vectors drawn by yqedGrDraw, highlighted
// entity ids, transient drawables held as raw pointers that are not owned, and one listener that
// every change notifies.
struct Display {
  std::vector<YqEdGrVector> vectors;
  std::vector<YqDbObjectId> highlighted;
  std::vector<YqGiDrawable*> transients;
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
  // An entity name is accepted and maps to system 0 through systemOf; a short is accepted only for
  // codes 0 to 3; null and any other type make yqedTrans return RTERROR.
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

namespace {
// A point (or with disp a displacement) of system `system` in world
// coordinates, and back. The user system is the current UCS; the display
// systems have the UCS's axes and the view centre as their origin.
YqGePoint3d toWorld(const YqGePoint3d& p, int system, bool disp, const YqGeUcsFrame& ucs,
                    const YqGePoint3d& centerInUcs) {
  // System 0 is world and 1 is the UCS; 2 and 3 also shift a point by the view centre given in UCS
  // coordinates. For example, system 2 point (1,0,0) with centre (10,5,0) becomes UCS (11,5,0)
  // before toWcs. A displacement skips the shift and is only rotated into world axes.
  if (system == 0) return p;
  YqGePoint3d u = p;
  if (system >= 2 && !disp) u = p + centerInUcs.asVector();
  if (disp) return YqGePoint3d() + ucs.toWcs(u.asVector());
  return ucs.toWcs(u);
}
YqGePoint3d fromWorld(const YqGePoint3d& w, int system, bool disp, const YqGeUcsFrame& ucs,
                      const YqGePoint3d& centerInUcs) {
  // The inverse of toWorld: convert into the UCS first, then subtract the view centre for systems
  // 2 and 3.
  if (system == 0) return w;
  const YqGePoint3d u = disp ? YqGePoint3d() + ucs.toUcs(w.asVector()) : ucs.toUcs(w);
  if (system >= 2 && !disp) return u - centerInUcs.asVector();
  return u;
}
}  // namespace

int yqedTrans(const YqGePoint3d& pt, const YqResBuf* from, const YqResBuf* to, int disp,
              YqGePoint3d& result) {
  if (!validSystem(from) || !validSystem(to)) return RTERROR;
  const YqGeUcsFrame ucs = yqedCurrentUcs();
  // With no current document the view centre is taken as the origin.
  const YqGePoint3d center = ucs.toUcs(curDoc() ? curDoc()->view().center : YqGePoint3d());
  const YqGePoint3d w = toWorld(pt, systemOf(from), disp != 0, ucs, center);
  result = fromWorld(w, systemOf(to), disp != 0, ucs, center);
  return RTNORM;
}

int yqedRedraw(const yqds_name ent, int mode) {
  Display& d = display();
  // A null or zero name, or mode 0, clears only the temporary vectors; highlights are kept.
  if (!ent || ent[0] == 0 || mode == 0) {
    d.vectors.clear();
    changed();
    return RTNORM;
  }
  YqDbObjectId id;
  if (yqdbGetYqDbObjectId(id, ent) != Yqx::eOk) return RTERROR;
  auto it = std::find(d.highlighted.begin(), d.highlighted.end(), id);
  // Mode 3 adds a highlight with no duplicates and mode 4 removes one; modes 1 and 2 only notify
  // the listener; any other mode returns RTERROR without notifying.
  if (mode == 3 && it == d.highlighted.end()) d.highlighted.push_back(id);
  if (mode == 4 && it != d.highlighted.end()) d.highlighted.erase(it);
  if (mode < 1 || mode > 4) return RTERROR;
  changed();
  return RTNORM;
}

void yqedUpdateDisplay() { changed(); }

// Only checks that the name resolves to an id, then asks for a repaint.
int yqdbEntUpd(const yqds_name ent) {
  YqDbObjectId id;
  if (!ent || yqdbGetYqDbObjectId(id, ent) != Yqx::eOk) return RTERROR;
  changed();
  return RTNORM;
}

int yqedZoomCenter(const YqGePoint3d& center, double height) {
  YqApDocument* doc = curDoc();
  // The check !(height >= 0) also rejects NaN; negative and infinite heights and a non-finite
  // centre x or y fail before the view changes.
  if (!doc || !(height >= 0) || !std::isfinite(height)) return RTERROR;
  if (!std::isfinite(center.x) || !std::isfinite(center.y)) return RTERROR;
  doc->pushPreviousView(doc->view());  // for ZOOM Previous
  doc->view().center = center;
  if (height > 0) doc->view().height = height;  // 0: the height stays
  changed();
  return RTNORM;
}

int yqedZoomWindow(const YqGePoint3d& a, const YqGePoint3d& b) {
  YqApDocument* doc = curDoc();
  if (!doc) return RTERROR;
  // The height is chosen so the window fits in both directions: for corners (0,0) and (20,5) with
  // aspect 2, h is 5 and w/aspect is 10, so the height is 10. A one-point window gives 0, which is
  // replaced by 1.0.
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
  // Adds a 10% margin on each side: extents 50 wide gain 5 on the left and 5 on the right.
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
  // Scans every object id and keeps only entities owned by the current space block; if none has
  // extents, the view is left unchanged and RTNORM is returned.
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

int yqedZoomPrevious() {
  YqApDocument* doc = curDoc();
  YqEdView previous;
  if (!doc || !doc->popPreviousView(previous)) return RTERROR;
  // Returns RTERROR when no previous view is stored; the restored view keeps the current aspect,
  // since the aspect describes the window rather than the view.
  const double aspect = doc->view().aspect;  // the window's shape stays
  doc->view() = previous;
  doc->view().aspect = aspect;
  changed();
  return RTNORM;
}

const std::vector<YqEdGrVector>& yqedGrVectors() { return display().vectors; }

void yqedAddTransient(YqGiDrawable* drawable) {
  std::vector<YqGiDrawable*>& list = display().transients;
  // Null, persistent and already listed drawables are ignored; only a raw pointer is kept, so a
  // drawable must be removed before it is destroyed.
  if (!drawable || drawable->isPersistent() || std::find(list.begin(), list.end(), drawable) != list.end())
    return;
  list.push_back(drawable);
  changed();
}

void yqedRemoveTransient(YqGiDrawable* drawable) {
  std::vector<YqGiDrawable*>& list = display().transients;
  const auto it = std::find(list.begin(), list.end(), drawable);
  if (it == list.end()) return;
  list.erase(it);
  changed();
}

const std::vector<YqGiDrawable*>& yqedTransients() { return display().transients; }
const std::vector<YqDbObjectId>& yqedHighlighted() { return display().highlighted; }

void yqedForgetDrawing(const YqDbDatabase* db) {
  auto& lit = display().highlighted;
  // Notifies the listener only if at least one highlight belonged to db.
  const auto gone = std::remove_if(lit.begin(), lit.end(), [db](YqDbObjectId id) { return id.database() == db; });
  if (gone == lit.end()) return;
  lit.erase(gone, lit.end());
  changed();
}
void yqedSetDisplayListener(std::function<void()> listener) {
  display().listener = std::move(listener);
}
