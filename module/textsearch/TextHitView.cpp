#include "TextHitView.h"

#include <algorithm>

#include "CCommonFun.h"
#include "TextHit.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbEntity.h"
#include "YqDbLayoutManager.h"
#include "YqEdDisplay.h"
#include "YqEdSpace.h"

namespace {
// A little room around a text zoomed to.
constexpr double kZoomMargin = 0.25;
}  // namespace

void switchToSpaceOf(const TextHit& hit) {
  const YqDbObjectId top = hit.m_idOutermostBlk.isValid() ? hit.m_idOutermostBlk : hit.m_id;
  YqDbObjectId blockId;
  {
    YqDbObjectPointer<YqDbEntity> ent(top, YqDb::kForRead);
    if (!ent) return;
    blockId = ent->blockId();
  }
  YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForRead);
  if (!block) return;
  YqDbLayoutManager* layouts = yqdbHostApplicationServices()->layoutManager();
  if (block->isLayout() && layouts && layouts->getActiveLayoutId(block->database()) != block->getLayoutId())
    layouts->setCurrentLayoutId(block->getLayoutId());
  int cvport = 1;
  CCommonFun::yqedGetVarEx(u"CVPORT", cvport);
  if (!block->isModelSpace() && cvport > 1) yqedPspace();
}

void zoomToObjectOf(const TextHit& hit) {
  yqedZoomObject(hit.m_idOutermostBlk.isValid() ? hit.m_idOutermostBlk : hit.m_id);
}

void zoomToText(const TextHit& hit) {
  YqDbObjectPointer<YqDbEntity> ent(hit.m_id, YqDb::kForRead);
  YqDbExtents box;
  if (!ent || ent->getGeomExtents(box) != Yqx::eOk || !box.isValid()) {
    zoomToObjectOf(hit);
    return;
  }
  box.transformBy(hit.m_mat);
  const YqGeVector3d size = box.maxPoint() - box.minPoint();
  box.expandBy(std::max(size.x, size.y) * kZoomMargin);
  yqedZoomWindow(box.minPoint(), box.maxPoint());
}
