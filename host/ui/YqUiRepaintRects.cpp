#include "YqUiRepaintRects.h"

namespace yqui {

namespace {

bool meetOrTouch(const QRect& a, const QRect& b) { return a.intersects(b.adjusted(-1, -1, 1, 1)); }

}  // namespace

std::vector<QRect> repaintRects(std::span<const QRect> rects, const QRect& bounds, size_t maxRects) {
  std::vector<QRect> out;
  QRect all;
  size_t given = 0;
  for (const QRect& r : rects) given += !(r & bounds).isEmpty();
  const bool mergeAll = given <= kMergeAllUpTo;
  for (const QRect& rect : rects) {
    QRect r = rect & bounds;
    if (r.isEmpty()) continue;
    all |= r;
    if (!mergeAll) {
      if (!out.empty() && meetOrTouch(out.back(), r))
        out.back() |= r;
      else
        out.push_back(r);
      continue;
    }
    // r takes in every kept rectangle it meets or touches; grown, it may
    // meet one it did not, so the search starts again.
    for (size_t i = 0; i < out.size();) {
      if (!meetOrTouch(out[i], r)) {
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
  if (out.size() > maxRects) out.assign(1, all);
  double area = 0.0;
  for (const QRect& r : out) area += double(r.width()) * r.height();
  if (area > kWholeShare * double(bounds.width()) * bounds.height()) out.assign(1, bounds);
  return out;
}

}  // namespace yqui
