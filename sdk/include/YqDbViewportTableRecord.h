#pragma once
// YqDbViewportTableRecord: a tiled model-space viewport (DXF VPORT); the
// one named "*Active" is the current view.
#include "YqDbSymbolTableRecord.h"
#include "YqGePoint2d.h"
#include "YqGePoint3d.h"

class YqDbViewportTableRecord : public YqDbSymbolTableRecord {
  YQRX_DECLARE_MEMBERS(YqDbViewportTableRecord)
 public:
  YqDbViewportTableRecord();
  ~YqDbViewportTableRecord() override;

  // The viewport's place on the screen, in 0..1 display coordinates (DXF 10, 11).
  YqGePoint2d lowerLeftCorner() const { return m_lowerLeft; }
  Yqx::ErrorStatus setLowerLeftCorner(const YqGePoint2d& p);
  YqGePoint2d upperRightCorner() const { return m_upperRight; }
  Yqx::ErrorStatus setUpperRightCorner(const YqGePoint2d& p);
  YqGePoint2d centerPoint() const { return m_center; }  // view centre (DXF 12)
  Yqx::ErrorStatus setCenterPoint(const YqGePoint2d& p);
  double height() const { return m_height; }  // view height (DXF 40)
  Yqx::ErrorStatus setHeight(double h);       // eInvalidInput unless positive
  double aspectRatio() const { return m_aspect; }  // width / height (DXF 41)
  Yqx::ErrorStatus setAspectRatio(double r);       // eInvalidInput unless positive
  double width() const { return m_height * m_aspect; }
  YqGePoint3d target() const { return m_target; }  // DXF 17
  Yqx::ErrorStatus setTarget(const YqGePoint3d& p);
  YqGeVector3d viewDirection() const { return m_direction; }  // DXF 16
  Yqx::ErrorStatus setViewDirection(const YqGeVector3d& v);   // eInvalidInput when zero

  YqDbViewportTableRecord* clone() const override { return new YqDbViewportTableRecord(*this); }

 protected:
  YqDbViewportTableRecord(const YqDbViewportTableRecord&) = default;
  YqDbViewportTableRecord& operator=(const YqDbViewportTableRecord&) = default;

 private:
  YqGePoint2d m_lowerLeft;
  YqGePoint2d m_upperRight{1.0, 1.0};
  YqGePoint2d m_center;
  YqGePoint3d m_target;
  YqGeVector3d m_direction = YqGeVector3d::kZAxis;
  double m_height = 1.0;
  double m_aspect = 1.0;
};
