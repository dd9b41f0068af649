#include "TextHitView.h"

#include "CCommonFun.h"
#include "TextHit.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbEntity.h"
#include "YqDbLayoutManager.h"
#include "YqEdDisplay.h"
#include "YqEdSpace.h"

namespace {
// The view around a text hit, in the text's width and height.
constexpr double kContextWidth = 1.5;
constexpr double kContextHeight = 3.0;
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
  // The text with what lies around it: a third of the view's height, or
  // two thirds of its width when it is long.
  const YqGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  const YqGePoint3d mid((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0);
  const double halfW = (hi.x - lo.x) * kContextWidth / 2, halfH = (hi.y - lo.y) * kContextHeight / 2;
  yqedZoomWindow(YqGePoint3d(mid.x - halfW, mid.y - halfH, 0), YqGePoint3d(mid.x + halfW, mid.y + halfH, 0));
}
