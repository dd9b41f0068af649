// Drawing of multileaders (leader lines, arrow heads, content) and of
// viewports (their frame on the sheet).
#include <vector>

#include "BlockDraw.h"
#include "YqDbMLeader.h"
#include "YqDbViewport.h"
#include "YqGiGeometry.h"
#include "YqGiSubEntityTraits.h"
#include "YqGiWorldDraw.h"

// Draws each non-empty leader as a polyline, extended by the dogleg when it is enabled, with a
// filled triangular arrow head at its first vertex, then draws the content, mtext or block, chosen
// by m_contentType; it returns true whatever the geometry calls return.
bool YqDbMLeader::subWorldDraw(YqGiWorldDraw* wd) {
  YqGiGeometry& geo = wd->geometry();
  YqGiSubEntityTraits& traits = wd->subEntityTraits();
  // A zero-length normal falls back to the Z axis, so the polyline plane and the arrow's side
  // vector stay defined.
  const YqGeVector3d n = m_normal.length() > 0.0 ? m_normal.normal() : YqGeVector3d::kZAxis;
  std::vector<YqGePoint3d> line;
  for (const std::vector<YqGePoint3d>& leader : m_leaders) {
    if (leader.empty()) continue;
    // Copying lets the dogleg vertex be appended without changing the stored leader.
    line = leader;
    if (m_doglegEnabled && m_doglegLength > 0.0 && m_doglegDirection.length() > 0.0)
      line.push_back(line.back() + m_doglegDirection.normal() * m_doglegLength);
    if (line.size() >= 2) geo.polyline(static_cast<uint32_t>(line.size()), line.data(), &n);
    // A closed filled arrow head at the first vertex, along the first segment.
    if (line.size() >= 2 && m_arrowSize > 0.0) {
      const YqGeVector3d along = line[1] - line[0];
      if (along.length() > 0.0) {
        const YqGeVector3d u = along.normal();
        // With n perpendicular to u, an arrow size of 3 puts the base 3 along the segment and each
        // base corner 0.5 to either side, so the head is 3 long and 1 wide.
        const YqGeVector3d side = n.crossProduct(u) * (m_arrowSize / 6.0);
        const YqGePoint3d base = line[0] + u * m_arrowSize;
        const YqGePoint3d head[] = {line[0], base + side, base - side};
        // The current fill type is saved and restored around the head, so geometry drawn after it
        // is not filled.
        const YqGiFillType fill = traits.fillType();
        traits.setFillType(kYqGiFillAlways);
        geo.polygon(3, head);
        traits.setFillType(fill);
      }
    }
  }
  if (m_contentType == kMTextContent) m_mtext.worldDraw(wd);
  if (m_contentType == kBlockContent) yqent::drawBlockContents(wd, m_blockId, blockContentTransform());
  return true;
}

bool YqDbViewport::subWorldDraw(YqGiWorldDraw* wd) {
  // Viewport 1 is the sheet's own view: it has no frame.
  if (m_number == 1 || m_width <= 0.0 || m_height <= 0.0) return true;
  // Half extents: a 200 by 100 viewport centred at (0,0) gets corners (-100,-50), (100,-50),
  // (100,50) and (-100,50).
  const double w = m_width / 2.0, h = m_height / 2.0;
  const YqGePoint3d& c = m_center;
  const YqGePoint3d frame[] = {{c.x - w, c.y - h, c.z}, {c.x + w, c.y - h, c.z},
                               {c.x + w, c.y + h, c.z}, {c.x - w, c.y + h, c.z}};
  const YqGiFillType fill = wd->subEntityTraits().fillType();
  // Never filled, so the frame shows as an outline over what lies beneath it.
  wd->subEntityTraits().setFillType(kYqGiFillNever);
  wd->geometry().polygon(4, frame);
  wd->subEntityTraits().setFillType(fill);
  return true;
}
