#pragma once
// The rectangles one repaint of a view paints for many changed ones: those
// that meet or touch are merged into their bounding rectangle until none
// do; more than kMaxRects of them, or together more than kWholeShare of the
// view, give one rectangle (the bounding one, or the view): a few large
// paints cost far less than thousands of small ones, each of which draws
// again every mark within reach.
#include <QRect>
#include <span>
#include <vector>

namespace yqui {

inline constexpr size_t kMaxRects = 8;
inline constexpr double kWholeShare = 0.5;

// Disjoint rectangles inside bounds covering every pixel of rects inside it.
std::vector<QRect> repaintRects(std::span<const QRect> rects, const QRect& bounds);

}  // namespace yqui
