/*
 * Resolves the space of an entity from its owning block record: the kind (model or paper), the
 * block id, and a layout name read from the block's layout object.
 */
#include "YqEdEntitySpace.h"

#include "YqDbBlockTableRecord.h"
#include "YqDbEntity.h"
#include "YqDbLayout.h"

std::optional<YqEdEntitySpace> YqEdEntitySpace::of(const YqDbEntity& entity) {
  return ofBlock(entity.blockId());
}

std::optional<YqEdEntitySpace> YqEdEntitySpace::ofBlock(YqDbObjectId blockId) {
  if (blockId.isNull()) return std::nullopt;
  YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForRead);
  if (!block) return std::nullopt;
  YqEdEntitySpace space;
  space.m_blockId = blockId;
  if (block->isModelSpace()) {
    space.m_kind = kModel;
  } else if (block->isLayout() || block->isPaperSpace()) {
    space.m_kind = kPaper;
  } else {
    return std::nullopt;
  }
  const YqDbObjectId layoutId = block->getLayoutId();
  if (!layoutId.isNull()) {
    YqDbObjectPointer<YqDbLayout> layout(layoutId, YqDb::kForRead);
    if (layout) space.m_layoutName = layout->layoutName();
  }
  // Model space without a readable layout still answers "Model"; a paper space in that case stays
  // unnamed.
  if (space.m_layoutName.empty() && space.m_kind == kModel) space.m_layoutName = u"Model";
  return space;
}
