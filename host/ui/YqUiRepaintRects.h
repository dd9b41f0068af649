#pragma once
// The rectangles one repaint of a view paints for many changed ones: few of
// them are merged, those that meet or touch into their bounding rectangle,
// until none do; many are merged only with the one before when they meet
// (the old and new box of one entity), as finding every pair would cost
// more than painting them. More than maxRects of them give their bounding
// rectangle, more than kWholeShare of the view the view: one large paint
// costs less than that many small ones.
#include <QRect>
#include <span>
#include <vector>

namespace yqui {

// Up to this many are merged wherever they meet.
inline constexpr size_t kMergeAllUpTo = 64;
inline constexpr double kWholeShare = 0.5;

// Rectangles inside bounds covering every pixel of rects inside it.
std::vector<QRect> repaintRects(std::span<const QRect> rects, const QRect& bounds, size_t maxRects);

}  // namespace yqui
