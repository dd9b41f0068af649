#include "YqUiRepaintRects.h"

namespace yqui {

std::vector<QRect> repaintRects(std::span<const QRect> rects, const QRect& bounds) {
  std::vector<QRect> out;
  QRect all;
  for (const QRect& given : rects) {
    QRect r = given & bounds;
    if (r.isEmpty()) continue;
    all |= r;
    if (out.size() > kMaxRects) continue;  // the bounding rectangle already
    // r takes in every kept rectangle it meets or touches; grown, it may
    // meet one it did not, so the search starts again.
    for (size_t i = 0; i < out.size();) {
      if (!out[i].intersects(r.adjusted(-1, -1, 1, 1))) {
        ++i;
        continue;
      }
      r |= out[i];
      out[i] = out.back();
      out.pop_back();
      i = 0;
    }
    out.push_back(r);
  }
  if (out.size() > kMaxRects) out.assign(1, all);
  double area = 0.0;
  for (const QRect& r : out) area += double(r.width()) * r.height();
  if (area > kWholeShare * double(bounds.width()) * bounds.height()) out.assign(1, bounds);
  return out;
}

}  // namespace yqui
