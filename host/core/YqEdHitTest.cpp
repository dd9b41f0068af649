/*
 * Finds the entity under a point by walking a block's entities, opening each for read and testing
 * its geometric extents grown by the tolerance; the hit with the smallest area wins. yqedHitNested
 * repeats this inside block references, carrying the accumulated transform and the chain of
 * containing references. yqedEntityByHandle parses a hex handle, and yqedPickTolerance scales with
 * the view height.
 */
#include "YqEdHitTest.h"

#include <limits>

#include "YqApDocument.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbBlockTableRecordIterator.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqEdSelectionArea.h"

namespace {
double area(const YqDbExtents& e) {
  // Only the XY area counts: a 0..2 by 0..3 box gives 6, and a flat horizontal line gives 0, so
  // the line beats any box around it.
  return (e.maxPoint().x - e.minPoint().x) * (e.maxPoint().y - e.minPoint().y);
}

// The point lies in the XY box grown by the pick tolerance, judged as a
// window selection judges it.
bool holds(YqDbExtents e, const YqGePoint3d& p, double tol) {
  // Invalid extents never hold a point.
  if (!e.isValid()) return false;
  e.expandBy(tol);
  return YqEdSelectionArea::window(e.minPoint(), e.maxPoint()).contains(p);
}

// Best of ids under p (ids already in world coordinates).
YqDbObjectId best(const std::vector<YqDbObjectId>& ids, const YqGePoint3d& p, double tol) {
  YqDbObjectId found;
  double smallest = std::numeric_limits<double>::infinity();
  for (YqDbObjectId id : ids) {
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    if (!ent) continue;
    YqDbExtents ext;
    if (ent->getGeomExtents(ext) != Yqx::eOk || !holds(ext, p, tol)) continue;
    const double a = area(ext);
    // The <= lets the later entity win a tie, since ids arrive in block order.
    if (a <= smallest) {
      smallest = a;
      found = id;
    }
  }
  return found;
}

std::vector<YqDbObjectId> entitiesOf(YqDbObjectId blockId) {
  std::vector<YqDbObjectId> ids;
  YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForRead);
  if (!block) return ids;
  for (auto it = block->newIterator(); !it->done(); it->step()) ids.push_back(it->getEntityId());
  return ids;
}
}  // namespace

YqDbObjectId yqedHitEntity(YqDbObjectId blockId, const YqGePoint3d& p, double tol) {
  return best(entitiesOf(blockId), p, tol);
}

YqEdHit yqedHitNested(YqDbObjectId blockId, const YqGePoint3d& p, double tol) {
  YqEdHit hit;
  // The top-level hit starts the descent; the loop stops after 64 levels, at an entity that is no
  // block reference, or when nothing inside is hit.
  hit.entity = yqedHitEntity(blockId, p, tol);
  // Descend while the hit is a block reference: its attributes (in the
  // coordinates of the reference's own space) first, then the block's own
  // entities.
  for (int depth = 0; depth < 64 && !hit.entity.isNull(); ++depth) {
    YqDbObjectId inner;
    YqGeMatrix3d toWorld;
    {
      YqDbObjectPointer<YqDbBlockReference> ref(hit.entity, YqDb::kForRead);
      if (!ref) break;
      const YqGePoint3d here = hit.xform.inverse() * p;
      const YqDbObjectId attr = best(ref->attributeIds(), here, tol);
      if (!attr.isNull()) {
        // An attribute hit keeps hit.xform, because attributes lie in the reference's own space,
        // and it ends the descent.
        hit.containers.insert(hit.containers.begin(), hit.entity);
        hit.entity = attr;
        break;
      }
      // toWorld maps the block definition's coordinates to world, so its inverse brings p into the
      // block, where the block's entities are tested.
      toWorld = hit.xform * ref->blockTransform();
      const YqGePoint3d local = toWorld.inverse() * p;
      inner = yqedHitEntity(ref->blockTableRecord(), local, tol);
    }
    if (inner.isNull()) break;
    hit.containers.insert(hit.containers.begin(), hit.entity);
    hit.entity = inner;
    hit.xform = toWorld;
  }
  return hit;
}

double yqedPickTolerance() {
  YqApDocument* doc = curDoc();
  const double h = doc ? doc->view().height : 1.0;
  // A view 100 high gives a tolerance of 0.5. Without a current document the height is taken as 1,
  // and a non-positive height falls back to 1e-6.
  return h > 0 ? h / 200.0 : 1e-6;
}

YqDbObjectId yqedEntityByHandle(YqDbDatabase& db, YqStringView text) {
  if (text.size() < 2 || text[0] != u'#') return {};
  uint64_t value = 0;
  for (char16_t c : text.substr(1)) {
    const int d = (c >= u'0' && c <= u'9')   ? c - u'0'
                  : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                  : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                             : -1;
    // Rejecting the input when the top four bits are already set keeps the next shift by 4 from
    // overflowing, so at most 16 hex digits fit; "#1A" gives 26.
    if (d < 0 || (value >> 60)) return {};
    value = value * 16 + static_cast<uint64_t>(d);
  }
  const YqDbObjectId id = db.objectIdFromHandle(YqDbHandle(value));
  if (id.isNull() || id.isErased()) return {};
  YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
  return ent ? id : YqDbObjectId();
}
