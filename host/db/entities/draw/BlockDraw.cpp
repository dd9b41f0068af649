// Drawing through block definitions: block references (with their
// attributes), arrays of them (MINSERT, every cell), and dimensions and
// tables through their anonymous blocks.
#include <vector>

#include "../BlockGeom.h"
#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDimension.h"
#include "YqDbMInsertBlock.h"
#include "YqDbMLeader.h"
#include "YqGiGeometry.h"
#include "YqGiTextStyle.h"
#include "YqGiWorldDraw.h"
#include "BlockDraw.h"

namespace {

// The blocks being drawn, outermost first (drawing runs on the main thread;
// thread_local keeps a reader thread's draw apart all the same). A block
// met again inside itself is not drawn a second time.
thread_local std::vector<YqDbStub*> t_blocksDrawn;

// An array larger than this draws its first cells only: a hostile file's
// count must not stall the view.
constexpr long kMaxArrayCells = 1L << 16;

}  // namespace

namespace yqent {

bool drawBlockContents(YqGiWorldDraw* wd, YqDbObjectId block, const YqGeMatrix3d& xform) {
  if (block.isNull()) return false;
  for (YqDbStub* s : t_blocksDrawn)
    if (s == block.stub()) return false;
  std::vector<YqDbObjectId> ids;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> btr(block, YqDb::kForRead);
    if (!btr) return false;
    ids = btr->entityIdsInDrawOrder();
  }
  YqGiGeometry& geo = wd->geometry();
  t_blocksDrawn.push_back(block.stub());
  geo.pushModelTransform(xform);
  bool cancelled = false;
  for (YqDbObjectId id : ids) {
    if (wd->regenAbort()) {
      cancelled = true;
      break;
    }
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    if (ent && geo.draw(ent.get())) {
      cancelled = true;
      break;
    }
  }
  geo.popModelTransform();
  t_blocksDrawn.pop_back();
  return !cancelled;
}

}  // namespace yqent

namespace {

void drawAttributes(YqGiWorldDraw* wd, const std::vector<YqDbObjectId>& ids) {
  for (YqDbObjectId id : ids) {
    YqDbObjectPointer<YqDbAttribute> attr(id, YqDb::kForRead);
    if (attr && wd->geometry().draw(attr.get())) return;
  }
}

}  // namespace

bool YqDbBlockReference::subWorldDraw(YqGiWorldDraw* wd) {
  yqent::drawBlockContents(wd, m_blockId, blockTransform());
  drawAttributes(wd, m_attributes);
  return true;
}

bool YqDbMInsertBlock::subWorldDraw(YqGiWorldDraw* wd) {
  YqGePoint3d origin;
  yqent::readBlockOrigin(blockTableRecord(), origin);
  const long columns = std::max(m_columns, 1), rows = std::max(m_rows, 1);
  long cells = 0;
  for (long r = 0; r < rows; ++r) {
    for (long c = 0; c < columns; ++c) {
      if (++cells > kMaxArrayCells || wd->regenAbort()) break;
      yqent::drawBlockContents(wd, blockTableRecord(),
                               cellTransform(static_cast<int>(c), static_cast<int>(r), origin));
    }
  }
  drawAttributes(wd, attributeIds());
  return true;
}

bool YqDbDimension::subWorldDraw(YqGiWorldDraw* wd) {
  if (yqent::drawBlockContents(wd, m_dimBlockId, dimBlockTransform())) return true;
  // No block to show it: the text at its place.
  const YqString shown = displayedText();
  if (shown.empty() || shown == u" ") return true;
  const YqGeVector3d n = m_normal.length() > 0.0 ? m_normal.normal() : YqGeVector3d::kZAxis;
  const YqGeVector3d dir = YqGeMatrix3d::planeToWorld(n) *
                           YqGeVector3d(std::cos(m_textRotation), std::sin(m_textRotation), 0.0);
  const double height = 2.5;  // the default style's DIMTXT; styles are not read here
  YqGiTextStyle style;
  wd->geometry().text(m_textPosition, n, dir, height, 1.0, 0.0, shown, false, style);
  return true;
}
