#include "BindObjectReactor.h"

#include "CPtSystem.h"
#include "FindMarkAnchor.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbFindMark.h"

void BindObjectReactor::modified(const YqDbObject* obj) {
  if (!speaks() || !CPtSystem::instance()->isViewActive()) return;
  if (!YqDbEntity::cast(obj)) return;  // a block definition, or no entity
  YqDbObjectPointer<YqDbEntity> ent(obj->objectId(), YqDb::kForRead);
  if (!ent) return;
  const YqDbBlockReference* ref = YqDbBlockReference::cast(ent.get());
  if (!ref) {
    updateMark(*ent.get(), YqGeMatrix3d(), ent->layerId());
    return;
  }
  // The reference the text was reached through: where the text now lies
  // under it.
  bool attribute = false;
  {
    YqDbObjectPointer<YqDbFindMark> mark(m_mark, YqDb::kForRead);
    if (!mark) return;
    attribute = mark->isAttribute();
  }
  YqGeMatrix3d xform;
  if (!FindMarkAnchor::transformBelow(*ref, m_bound, attribute, xform)) xform = ref->blockTransform();
  YqDbObjectPointer<YqDbEntity> bound(m_bound, YqDb::kForRead);
  if (bound) updateMark(*bound.get(), xform, ref->layerId());
}

void BindObjectReactor::updateMark(const YqDbEntity& object, const YqGeMatrix3d& xform, YqDbObjectId layer) {
  YqGePoint3d anchor;
  {
    YqDbObjectPointer<YqDbFindMark> mark(m_mark, YqDb::kForRead);
    if (!mark) return;
    anchor = FindMarkAnchor::of(object, xform, mark->matchStart(), mark->matchLength());
    // A mark where it stands already is left unwritten: the view does not
    // paint it again (a Replace All of thousands of hits) and undo keeps no
    // copy of it.
    if (mark->anchor() == anchor && mark->hitTransform() == xform &&
        (!layer.isValid() || mark->layerId() == layer))
      return;
  }
  YqDbObjectPointer<YqDbFindMark> mark(m_mark, YqDb::kForWrite);
  if (!mark) return;
  mark->setTransform(xform);
  mark->setAnchor(anchor);
  if (layer.isValid()) mark->setLayer(layer);
}
