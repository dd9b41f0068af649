// Recording an occurrence: its hit record (layout, extents, position text)
// and the bookkeeping that keeps its entities from being counted again.
#include <cstdio>

#include "FindEntEngineState.h"
#include "FindEntHit.h"
#include "FindEntHostServices.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbMInsertBlock.h"
#include "YqDbViewport.h"
#include "YqFindLayoutNames.h"

namespace {

// Returns an empty name when the entity or the block that owns it cannot be opened; otherwise the
// name comes from the owning block, with modelName passed for the model case.
YqString layoutNameOf(YqDbObjectId id, YqStringView modelName) {
  YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
  if (!ent) return {};
  YqDbObjectPointer<YqDbBlockTableRecord> block(ent->blockId(), YqDb::kForRead);
  return block ? YqFindLayoutNames::ofBlock(*block.get(), modelName) : YqString();
}

// The extents of a multi-insert: the box E of its block's entities (block
// coordinates), transformed by each cell's placement. The cells differ only
// by a shift that is affine in (column, row), so the union over all cells is
// the union over the four corner cells.
void addMInsertExtents(const YqDbMInsertBlock& array, YqGeExtents3d& ext) {
  // With no column or no row there is no cell, and the check also keeps columns() - 1 and rows() -
  // 1 below from going negative.
  if (array.columns() < 1 || array.rows() < 1) return;
  YqGeExtents3d blockExt;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> block(array.blockTableRecord(), YqDb::kForRead);
    if (!block) return;
    for (YqDbObjectId id : block->entityIds()) {
      if (id.isErased()) continue;
      YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
      YqGeExtents3d e;
      if (ent && ent->getGeomExtents(e) == Yqx::eOk && e.isValid()) blockExt.addExt(e);
    }
  }
  // A block with no erased-free entity of valid extents adds nothing to ext.
  if (!blockExt.isValid()) return;
  const YqGeMatrix3d blockXform = array.blockTransform();
  // With 3 columns and 2 rows the corners are columns {0, 2} by rows {0, 1}; with one column both
  // entries are 0 and the same cell is added twice, which leaves the union unchanged.
  const int columns[2] = {0, array.columns() - 1};
  const int rows[2] = {0, array.rows() - 1};
  for (int r : rows) {
    for (int c : columns) {
      // The shift is built along the array's unturned axes (column 2 at spacing 10 gives x = 20),
      // then turned by the array's rotation and applied after the block transform.
      YqGeVector3d shift(c * array.columnSpacing(), r * array.rowSpacing(), 0.0);
      shift.rotateBy(array.rotation(), YqGeVector3d::kZAxis);
      YqGeExtents3d cell = blockExt;
      cell.transformBy(YqGeMatrix3d::translation(shift) * blockXform);
      if (cell.isValid()) ext.addExt(cell);
    }
  }
}

}  // namespace

// Temporary lines are left out, so a hit reports only drawing entities. The hit is built and
// described before the slots are flagged used and matched is cleared; afterwards verifyPlacement
// skips these candidates, and matched is empty again as it must be between placements.
void FindEntEngine::State::recordOccurrence() {
  FindEntHit hit;
  for (YqDbObjectId id : matched)
    if (!tempLines.count(id)) hit.m_setEntities.insert(id);
  describe(hit);
  hits->push_back(std::move(hit));
  for (const auto& matcher : registry.matchers()) matcher->commitFound();
  for (const auto& [kind, i] : matchedSlots) candidateKinds[kind][i].used = true;
  clearMatched();
}

void FindEntEngine::State::clearMatched() {
  matched.clear();
  matchedSlots.clear();
}

void FindEntEngine::State::describe(FindEntHit& hit) const {
  if (hit.m_setEntities.empty()) return;
  hit.m_strLayout = layoutNameOf(*hit.m_setEntities.begin(), host.text(YqFindText::ModelLayout));

  bool tileMode = true;
  // When the host cannot report the tile mode, the hit keeps only its layout name: no extents and
  // no position.
  if (!host.tileMode(tileMode)) return;
  YqGeExtents3d ext;
  for (YqDbObjectId id : hit.m_setEntities) {
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    if (!ent) continue;
    host.unhighlight(id);
    // Outside tile mode, a viewport numbered 1 adds nothing to the extents.
    if (!tileMode) {
      const YqDbViewport* vp = YqDbViewport::cast(ent.get());
      if (vp && vp->number() == 1) continue;
    }
    if (const YqDbMInsertBlock* array = YqDbMInsertBlock::cast(ent.get())) {
      addMInsertExtents(*array, ext);
    } else {
      YqGeExtents3d e;
      if (ent->getGeomExtents(e) == Yqx::eOk && e.isValid()) ext.addExt(e);
    }
  }
  if (!ext.isValid()) return;

  const YqGeMatrix3d toUcs = host.wcsToUcs();
  const YqGePoint3d ucsMin = toUcs * ext.minPoint();
  const YqGePoint3d ucsMax = toUcs * ext.maxPoint();
  hit.m_ptMin = ext.minPoint();
  hit.m_ptMax = ext.maxPoint();
  // m_bUcs is set when either corner moves under the WCS-to-UCS transform. The position is the
  // middle of the two transformed corners, printed with no decimals: x from 10 to 16 gives "X =
  // 13".
  hit.m_bUcs = !ucsMin.isEqualTo(ext.minPoint()) || !ucsMax.isEqualTo(ext.maxPoint());
  char text[128];
  std::snprintf(text, sizeof text, "X = %0.0f,  Y = %0.0f", 0.5 * (ucsMin.x + ucsMax.x),
                0.5 * (ucsMin.y + ucsMax.y));
  hit.m_strPosition = yq::fromUtf8(text);
}
