#pragma once
// YqDbViewTableRecord: a named view (DXF VIEW): the window seen, in the
// view's plane, and where it looks from.
#include "YqDbSymbolTableRecord.h"
#include "YqGePoint2d.h"
#include "YqGePoint3d.h"

class YqDbViewTableRecord : public YqDbSymbolTableRecord {
  YQRX_DECLARE_MEMBERS(YqDbViewTableRecord)
 public:
  YqDbViewTableRecord();
  ~YqDbViewTableRecord() override;

  YqGePoint2d centerPoint() const { return m_center; }  // DXF 10
  Yqx::ErrorStatus setCenterPoint(const YqGePoint2d& p);
  double height() const { return m_height; }  // DXF 40
  Yqx::ErrorStatus setHeight(double h);
  double width() const { return m_width; }  // DXF 41
  Yqx::ErrorStatus setWidth(double w);
  YqGePoint3d target() const { return m_target; }  // DXF 12
  Yqx::ErrorStatus setTarget(const YqGePoint3d& p);
  YqGeVector3d viewDirection() const { return m_direction; }  // from target to camera (DXF 11)
  Yqx::ErrorStatus setViewDirection(const YqGeVector3d& v);  // eInvalidInput when zero
  double viewTwist() const { return m_twist; }  // radians (DXF 50)
  Yqx::ErrorStatus setViewTwist(double angle);

  YqDbViewTableRecord* clone() const override { return new YqDbViewTableRecord(*this); }

 protected:
  YqDbViewTableRecord(const YqDbViewTableRecord&) = default;
  YqDbViewTableRecord& operator=(const YqDbViewTableRecord&) = default;

 private:
  YqGePoint2d m_center;
  YqGePoint3d m_target;
  YqGeVector3d m_direction = YqGeVector3d::kZAxis;
  double m_height = 1.0;
  double m_width = 1.0;
  double m_twist = 0.0;
};
