/*
 * Keeps a statistics mark on its shape: each time the shape is modified, the mark moves to the
 * shape's upper left corner and onto its layer.
 */
#include "StatisticsBindObjectReactor.h"

#include "YqDbStatisticsMark.h"

void StatisticsBindObjectReactor::modified(const YqDbObject* obj) {
  if (!speaks()) return;
  if (!YqDbEntity::cast(obj)) return;
  YqDbExtents box;
  YqDbObjectId layer;
  {
    // The entity is reopened by id, and its scope closes it before the mark is opened for write.
    YqDbObjectPointer<YqDbEntity> ent(obj->objectId(), YqDb::kForRead);
    if (!ent || ent->getGeomExtents(box) != Yqx::eOk) return;
    layer = ent->layerId();
  }
  YqDbObjectPointer<YqDbStatisticsMark> mark(m_mark, YqDb::kForWrite);
  if (!mark) return;
  // For extents (0,0)-(10,5), the anchor becomes (0,5,0). z is always 0.
  mark->setAnchor({box.minPoint().x, box.maxPoint().y, 0.0});
  mark->setLayer(layer);
}
