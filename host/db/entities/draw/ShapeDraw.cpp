// Drawing of points, solids and traces, 3d faces, and image and wipeout
// frames.
#include <vector>

#include "YqDbFace.h"
#include "YqDbPoint.h"
#include "YqDbRasterImage.h"
#include "YqDbSolid.h"
#include "YqGiGeometry.h"
#include "YqGiSubEntityTraits.h"
#include "YqGiWorldDraw.h"

bool YqDbPoint::subWorldDraw(YqGiWorldDraw* wd) {
  const YqGePoint3d dot[] = {m_position, m_position};
  wd->geometry().polyline(2, dot, &m_normal);
  return true;
}

bool YqDbSolid::subWorldDraw(YqGiWorldDraw* wd) {
  // The file's third and fourth corners are swapped against the outline; a
  // triangle repeats its third corner.
  std::vector<YqGePoint3d> outline = {corner(0), corner(1), corner(3), corner(2)};
  if (corner(3).isEqualTo(corner(2))) outline.pop_back();
  YqGiSubEntityTraits& traits = wd->subEntityTraits();
  const YqGiFillType fill = traits.fillType();
  traits.setFillType(kYqGiFillAlways);
  wd->geometry().polygon(static_cast<uint32_t>(outline.size()), outline.data());
  traits.setFillType(fill);
  return true;
}

bool YqDbFace::subWorldDraw(YqGiWorldDraw* wd) {
  // Runs of visible edges as polylines; a triangle's fourth edge is empty.
  std::vector<YqGePoint3d> run;
  YqGiGeometry& geo = wd->geometry();
  auto flush = [&]() {
    if (run.size() >= 2 && geo.polyline(static_cast<uint32_t>(run.size()), run.data())) return true;
    run.clear();
    return false;
  };
  for (int i = 0; i < 4; ++i) {
    const YqGePoint3d& a = corner(i);
    const YqGePoint3d& b = corner((i + 1) % 4);
    if ((m_invisible & (1 << i)) || a.isEqualTo(b)) {
      if (flush()) return true;
      continue;
    }
    if (run.empty()) run.push_back(a);
    run.push_back(b);
  }
  flush();
  return true;
}

bool YqDbRasterImage::subWorldDraw(YqGiWorldDraw* wd) {
  const std::vector<YqGePoint3d> loop = frame();
  if (loop.size() < 3) return true;
  YqGiSubEntityTraits& traits = wd->subEntityTraits();
  const YqGiFillType fill = traits.fillType();
  traits.setFillType(kYqGiFillNever);
  wd->geometry().polygon(static_cast<uint32_t>(loop.size()), loop.data());
  traits.setFillType(fill);
  return true;
}
