#pragma once
// YqDbRasterImage: a placed image (DXF IMAGE). The host draws its frame, not
// its pixels: the clip boundary when it has one, else the image's rectangle.
// position() is the WCS lower-left corner; uVector and vVector are one pixel
// along the image's width and height; the clip boundary is in pixels, (-0.5,
// -0.5) the image's upper-left corner, y down (two points: a rectangle).
// The display settings and the definition's reactor are kept by the file.
#include <vector>

#include "YqDbEntity.h"
#include "YqGePoint2d.h"
#include "YqGeVector2d.h"

class YqDbRasterImage : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbRasterImage)
 public:
  YqDbRasterImage();
  YqDbRasterImage(const YqDbRasterImage&) = default;
  YqDbRasterImage& operator=(const YqDbRasterImage&) = default;
  ~YqDbRasterImage() override;

  const YqGePoint3d& position() const { return m_position; }
  const YqGeVector3d& uVector() const { return m_u; }
  const YqGeVector3d& vVector() const { return m_v; }
  Yqx::ErrorStatus setOrientation(const YqGePoint3d& position, const YqGeVector3d& u, const YqGeVector3d& v);
  // Width and height in pixels.
  const YqGeVector2d& imageSize() const { return m_size; }
  Yqx::ErrorStatus setImageSize(const YqGeVector2d& size);
  const std::vector<YqGePoint2d>& clipBoundary() const { return m_clip; }
  // DXF 71: 1 rectangle, 2 polygon.
  int clipBoundaryType() const { return m_clipType; }
  Yqx::ErrorStatus setClipBoundary(int type, const std::vector<YqGePoint2d>& points);
  bool isClipped() const { return m_clipped; }  // DXF 280
  Yqx::ErrorStatus setClipped(bool on);
  // The IMAGEDEF object naming the image's file (null for a wipeout).
  YqDbObjectId imageDefId() const { return m_imageDef; }
  Yqx::ErrorStatus setImageDefId(YqDbObjectId id);

  // The WCS frame drawn (see above), as a closed loop.
  std::vector<YqGePoint3d> frame() const;

  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;  // any affine
  YqDbRasterImage* clone() const override { return new YqDbRasterImage(*this); }

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  YqGePoint3d m_position;
  YqGeVector3d m_u = YqGeVector3d::kXAxis;
  YqGeVector3d m_v = YqGeVector3d::kYAxis;
  YqGeVector2d m_size{1, 1};
  std::vector<YqGePoint2d> m_clip;
  int m_clipType = 1;
  bool m_clipped = false;
  YqDbObjectId m_imageDef;
};
