#include "BlockGeom.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbBlockTableRecordIterator.h"
#include "YqDbMInsertBlock.h"
#include "YqDbTable.h"

namespace yqent {

namespace {

thread_local int t_nesting = 0;

struct NestingGuard {
  NestingGuard() { ++t_nesting; }
  ~NestingGuard() { --t_nesting; }
  bool tooDeep() const { return t_nesting > YqDbBlockReference::kMaxNesting; }
};

bool skippable(Yqx::ErrorStatus es) { return es == Yqx::eOk || es == Yqx::eInvalidExtents; }

// A reference whose block reaches more entities than this (every path
// through nested blocks counted) takes its extents from the block's own box,
// computed once per block, instead of from every entity on every path: a
// few kilobytes of nested blocks can reach billions of paths. The box is
// exact for references that are not rotated off the axes, a little larger
// for rotated ones.
constexpr double kExactEntityLimit = 200'000;

// What one outermost extents call learns of blocks, shared by its nested
// calls on the same thread.
struct BlockMemo {
  std::unordered_map<int64_t, double> reach;                      // entities through the block
  std::unordered_map<int64_t, std::optional<YqDbExtents>> boxes;  // in block coordinates
};
thread_local BlockMemo* t_memo = nullptr;

struct MemoScope {
  BlockMemo own;
  bool outermost = t_memo == nullptr;
  MemoScope() {
    if (outermost) t_memo = &own;
  }
  ~MemoScope() {
    if (outermost) t_memo = nullptr;
  }
  MemoScope(const MemoScope&) = delete;
  MemoScope& operator=(const MemoScope&) = delete;
};

double cellCount(const YqDbBlockReference& ref) {
  const YqDbMInsertBlock* array = YqDbMInsertBlock::cast(&ref);
  return array ? double(std::max(array->rows(), 0)) * double(std::max(array->columns(), 0)) : 1.0;
}

// The entities a block reaches, each path counted (capped once past the
// limit: only the comparison matters).
double reachOf(YqDbObjectId block) {
  if (block.isNull()) return 0;
  // A block on its own way down (it contains itself) counts as too many.
  auto [it, fresh] = t_memo->reach.emplace(block.asOldId(), kExactEntityLimit + 1);
  if (!fresh) return it->second;
  NestingGuard guard;
  if (guard.tooDeep()) return 0;
  std::unique_ptr<YqDbBlockTableRecordIterator> entities;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> btr(block, YqDb::kForRead);
    if (!btr) return 0;
    entities = btr->newIterator(true, true);
  }
  double n = 0;
  for (; entities && !entities->done() && n <= kExactEntityLimit; entities->step()) {
    YqDbEntity* ent = nullptr;
    if (entities->getEntity(ent, YqDb::kForRead) != Yqx::eOk) continue;
    const YqDbBlockReference* ref = YqDbBlockReference::cast(ent);
    if (ref && !YqDbTable::cast(ent))
      n += 1 + cellCount(*ref) * reachOf(ref->blockTableRecord());
    else
      n += 1;
    ent->close();
  }
  t_memo->reach[block.asOldId()] = n;
  return n;
}

// The cells whose extents bound the whole array: a cell's offset is linear
// in its column and row, so every coordinate is extreme at a corner cell.
std::vector<std::pair<int, int>> cornerCells(const YqDbMInsertBlock& array) {
  const int lastColumn = array.columns() - 1, lastRow = array.rows() - 1;
  std::vector<std::pair<int, int>> cells;
  if (lastColumn < 0 || lastRow < 0) return cells;
  for (int c : {0, lastColumn})
    for (int r : {0, lastRow})
      if (std::find(cells.begin(), cells.end(), std::make_pair(c, r)) == cells.end()) cells.emplace_back(c, r);
  return cells;
}

Yqx::ErrorStatus addBlockUnder(YqDbObjectId block, const YqGeMatrix3d& xform, YqDbExtents& ext);

}  // namespace

bool readBlockOrigin(YqDbObjectId blockTableRecord, YqGePoint3d& origin) {
  if (blockTableRecord.isNull() || !blockTableRecord.isValid()) return false;
  YqDbObjectPointer<YqDbBlockTableRecord> btr(blockTableRecord, YqDb::kForRead);
  if (!btr) return false;
  origin = btr->origin();
  return true;
}

Yqx::ErrorStatus addBlockExtents(YqDbObjectId blockTableRecord, const YqGeMatrix3d& xform,
                                 YqDbExtents& ext) {
  MemoScope memo;
  NestingGuard guard;
  if (guard.tooDeep()) return Yqx::eOk;
  if (blockTableRecord.isNull()) return Yqx::eNullObjectId;
  std::unique_ptr<YqDbBlockTableRecordIterator> it;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> btr(blockTableRecord, YqDb::kForRead);
    if (!btr) return btr.openStatus();
    it = btr->newIterator(true, true);
  }
  YqDbExtents found = ext;
  for (; it && !it->done(); it->step()) {
    YqDbEntity* ent = nullptr;
    const Yqx::ErrorStatus es = it->getEntity(ent, YqDb::kForRead);
    if (es != Yqx::eOk) return es;
    Yqx::ErrorStatus part = Yqx::eOk;
    const YqDbAttributeDefinition* def = YqDbAttributeDefinition::cast(ent);
    if (!def || def->isConstant()) part = addEntityExtents(*ent, xform, found);
    ent->close();
    if (!skippable(part)) return part;
  }
  ext = found;
  return Yqx::eOk;
}

namespace {

// The block under xform: exactly, or through its box when it reaches too
// many entities.
Yqx::ErrorStatus addBlockUnder(YqDbObjectId block, const YqGeMatrix3d& xform, YqDbExtents& ext) {
  if (reachOf(block) <= kExactEntityLimit) return addBlockExtents(block, xform, ext);
  const int64_t key = block.asOldId();
  // Empty while it is being computed: a block inside itself adds nothing.
  if (t_memo->boxes.try_emplace(key).second) {
    YqDbExtents box;
    const Yqx::ErrorStatus es = addBlockExtents(block, YqGeMatrix3d::kIdentity, box);
    if (!skippable(es)) return es;
    if (box.isValid()) t_memo->boxes[key] = box;
  }
  if (const std::optional<YqDbExtents>& box = t_memo->boxes[key]) {
    YqDbExtents placed = *box;
    ext.addExt(placed.transformBy(xform));
  }
  return Yqx::eOk;
}

}  // namespace

Yqx::ErrorStatus addReferenceExtents(const YqDbBlockReference& ref, const YqGeMatrix3d& xform,
                                     YqDbExtents& ext) {
  MemoScope memo;
  YqDbExtents found = ext;
  YqGePoint3d origin;
  readBlockOrigin(ref.blockTableRecord(), origin);
  if (ref.blockTableRecord().isNull()) {
    // A reference to no block shows its attributes only.
  } else if (const YqDbMInsertBlock* array = YqDbMInsertBlock::cast(&ref)) {
    for (const auto& [c, r] : cornerCells(*array)) {
      const Yqx::ErrorStatus es =
          addBlockUnder(ref.blockTableRecord(), xform * array->cellTransform(c, r, origin), found);
      if (!skippable(es)) return es;
    }
  } else {
    const Yqx::ErrorStatus es =
        addBlockUnder(ref.blockTableRecord(), xform * ref.blockTransform(origin), found);
    if (!skippable(es)) return es;
  }
  for (YqDbObjectId id : ref.attributeIds()) {
    if (id.isNull() || id.isErased()) continue;
    YqDbObjectPointer<YqDbAttribute> attr(id, YqDb::kForRead);
    if (!attr) return attr.openStatus();
    const Yqx::ErrorStatus es = addEntityExtents(*attr.get(), xform, found);
    if (!skippable(es)) return es;
  }
  ext = found;
  return Yqx::eOk;
}

Yqx::ErrorStatus addEntityExtents(const YqDbEntity& entity, const YqGeMatrix3d& xform,
                                  YqDbExtents& ext) {
  const YqDbBlockReference* ref = YqDbBlockReference::cast(&entity);
  if (ref && !YqDbTable::cast(&entity)) return addReferenceExtents(*ref, xform, ext);
  YqDbExtents box;
  if (xform == YqGeMatrix3d::kIdentity) {
    const Yqx::ErrorStatus es = entity.getGeomExtents(box);
    if (es != Yqx::eOk) return es;
    ext.addExt(box);
    return Yqx::eOk;
  }
  std::unique_ptr<YqDbEntity> copy(entity.clone());
  if (copy && copy->transformBy(xform) == Yqx::eOk) {
    const Yqx::ErrorStatus es = copy->getGeomExtents(box);
    if (es != Yqx::eOk) return es;
    ext.addExt(box);
    return Yqx::eOk;
  }
  const Yqx::ErrorStatus es = entity.getGeomExtents(box);
  if (es != Yqx::eOk) return es;
  ext.addExt(box.transformBy(xform));
  return Yqx::eOk;
}

}  // namespace yqent
