#pragma once
// The object snap under the cursor of a drawing view and its marker: a
// square at an end, a triangle at a midpoint, a circle at a centre, a
// diamond at a quadrant, an X at an intersection, an hourglass at a nearest
// point, a square with a cross at an insertion point.
//
// Threads: the GUI thread only.
#include <QPointF>
#include <optional>

#include "YqEdObjectSnap.h"

class QPainter;
class YqGiViewport;
class YqUiDrawingView;

class YqUiSnapMarker {
 public:
  static constexpr double kAperturePixels = 10.0;
  // Finds the snap near pixel when a point is asked and snaps are on (else
  // none); answers true when what is shown changed.
  bool track(const YqUiDrawingView& view, const QPointF& pixel);
  bool clear();
  const std::optional<YqEdSnap>& snap() const { return m_snap; }
  // The marker at the snap's point.
  void paint(QPainter& painter, const YqGiViewport& viewport) const;

 private:
  std::optional<YqEdSnap> m_snap;
};
