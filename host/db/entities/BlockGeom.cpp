#include "BlockGeom.h"

#include <memory>

#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbBlockTableRecordIterator.h"
#include "YqDbMInsertBlock.h"
#include "YqDbTable.h"

namespace yqent {

namespace {

constexpr int kMaxNesting = 32;
thread_local int t_nesting = 0;

struct NestingGuard {
  NestingGuard() { ++t_nesting; }
  ~NestingGuard() { --t_nesting; }
  bool tooDeep() const { return t_nesting > kMaxNesting; }
};

bool skippable(Yqx::ErrorStatus es) { return es == Yqx::eOk || es == Yqx::eInvalidExtents; }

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

Yqx::ErrorStatus addReferenceExtents(const YqDbBlockReference& ref, const YqGeMatrix3d& xform,
                                     YqDbExtents& ext) {
  YqDbExtents found = ext;
  YqGePoint3d origin;
  readBlockOrigin(ref.blockTableRecord(), origin);
  if (ref.blockTableRecord().isNull()) {
    // A reference to no block shows its attributes only.
  } else if (const YqDbMInsertBlock* array = YqDbMInsertBlock::cast(&ref)) {
    for (int r = 0; r < array->rows(); ++r)
      for (int c = 0; c < array->columns(); ++c) {
        const Yqx::ErrorStatus es = addBlockExtents(
            ref.blockTableRecord(), xform * array->cellTransform(c, r, origin), found);
        if (!skippable(es)) return es;
      }
  } else {
    const Yqx::ErrorStatus es =
        addBlockExtents(ref.blockTableRecord(), xform * ref.blockTransform(origin), found);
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
