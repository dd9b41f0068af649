#pragma once
// YqDbAlignedDimension: a linear dimension parallel to its extension line
// origins (DXF DIMENSION, type 1): their distance. dimLinePoint() lies on the
// dimension line; oblique() is the angle of the extension lines.
#include "YqDbDimension.h"

class YqDbAlignedDimension : public YqDbDimension {
  YQRX_DECLARE_MEMBERS(YqDbAlignedDimension)
 public:
  YqDbAlignedDimension();
  YqDbAlignedDimension(const YqGePoint3d& xLine1, const YqGePoint3d& xLine2,
                       const YqGePoint3d& dimLine);
  YqDbAlignedDimension(const YqDbAlignedDimension&) = default;
  YqDbAlignedDimension& operator=(const YqDbAlignedDimension&) = default;
  ~YqDbAlignedDimension() override;

  const YqGePoint3d& xLine1Point() const { return m_xLine1Point; }
  Yqx::ErrorStatus setXLine1Point(const YqGePoint3d& p);
  const YqGePoint3d& xLine2Point() const { return m_xLine2Point; }
  Yqx::ErrorStatus setXLine2Point(const YqGePoint3d& p);
  const YqGePoint3d& dimLinePoint() const { return m_dimLinePoint; }
  Yqx::ErrorStatus setDimLinePoint(const YqGePoint3d& p);
  double oblique() const { return m_oblique; }
  Yqx::ErrorStatus setOblique(double angle);

  double measurement() const override;
  using YqDbDimension::measurement;
  YqDbAlignedDimension* clone() const override { return new YqDbAlignedDimension(*this); }

 protected:
  void addDefiningPoints(YqDbExtents& ext) const override;
  void transformDefiningPoints(const YqGeMatrix3d& xform, double s, bool mirror) override;

 private:
  YqGePoint3d m_xLine1Point;
  YqGePoint3d m_xLine2Point;
  YqGePoint3d m_dimLinePoint;
  double m_oblique = 0.0;
};
