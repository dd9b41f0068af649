#pragma once
// The view data of the viewport being drawn: how world points map to the
// pixels of the image the view paints, and the user coordinate system that
// labels drawn in the viewport follow.
//
// Pixels: x to the right, y down, (0, 0) the top-left corner of the image.
// A plan view: world X to the right, world Y up, turned by the twist angle.
#include "YqGeMatrix3d.h"
#include "YqDbObjectId.h"
#include "YqGePoint2d.h"

class YqGiViewport {
 public:
  YqGiViewport() = default;
  // widthPx x heightPx pixels showing worldCenter in their middle at
  // pixelsPerUnit pixels per drawing unit, turned by twist radians
  // (counter-clockwise). A non-positive scale makes a viewport whose
  // conversions fail.
  YqGiViewport(const YqGePoint2d& worldCenter, double pixelsPerUnit, int widthPx, int heightPx,
               double twist = 0.0);

  int widthPx() const { return m_widthPx; }
  int heightPx() const { return m_heightPx; }
  double pixelsPerUnit() const { return m_pixelsPerUnit; }
  bool isValid() const { return m_pixelsPerUnit > 0.0; }

  const YqGeMatrix3d& worldToPixel() const { return m_worldToPixel; }
  const YqGeMatrix3d& pixelToWorld() const { return m_pixelToWorld; }
  // false (and world unchanged) when the viewport is not valid.
  bool toWorld(const YqGePoint2d& pixel, YqGePoint3d& world) const;
  bool toPixel(const YqGePoint3d& world, YqGePoint2d& pixel) const;
  // The world rectangle the image shows (its bounding box when twisted).
  void getVisibleWorldRect(YqGePoint2d& min, YqGePoint2d& max) const;

  // The current UCS (the world system unless set).
  void setUcs(const YqGePoint3d& origin, const YqGeVector3d& xAxis, const YqGeVector3d& yAxis);
  const YqGePoint3d& ucsOrigin() const { return m_ucsOrigin; }
  const YqGeVector3d& ucsXAxis() const { return m_ucsX; }
  const YqGeVector3d& ucsYAxis() const { return m_ucsY; }
  YqGeVector3d ucsZAxis() const;

  // The paper-space viewport entity this view belongs to (null: model space
  // or the layout itself); its frozen layers are not drawn.
  YqDbObjectId viewportId() const { return m_viewportId; }
  void setViewportId(YqDbObjectId id) { m_viewportId = id; }

 private:
  YqGeMatrix3d m_worldToPixel;
  YqGeMatrix3d m_pixelToWorld;
  YqGePoint3d m_ucsOrigin;
  YqGeVector3d m_ucsX = YqGeVector3d::kXAxis;
  YqGeVector3d m_ucsY = YqGeVector3d::kYAxis;
  YqDbObjectId m_viewportId;
  double m_pixelsPerUnit = 0.0;
  int m_widthPx = 0;
  int m_heightPx = 0;
};
