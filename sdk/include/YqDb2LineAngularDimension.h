#pragma once
// YqDb2LineAngularDimension: the angle between two lines (DXF DIMENSION,
// type 2), each given by a start and an end point. The lines cross in the
// plane of the normal and make four sectors; the measurement is the sector
// that holds arcPoint() (the dimension arc passes through it). Parallel
// lines measure NaN.
#include "YqDbDimension.h"

class YqDb2LineAngularDimension : public YqDbDimension {
  YQRX_DECLARE_MEMBERS(YqDb2LineAngularDimension)
 public:
  YqDb2LineAngularDimension();
  YqDb2LineAngularDimension(const YqGePoint3d& xLine1Start, const YqGePoint3d& xLine1End,
                            const YqGePoint3d& xLine2Start, const YqGePoint3d& xLine2End,
                            const YqGePoint3d& arcPoint);
  YqDb2LineAngularDimension(const YqDb2LineAngularDimension&) = default;
  YqDb2LineAngularDimension& operator=(const YqDb2LineAngularDimension&) = default;
  ~YqDb2LineAngularDimension() override;

  const YqGePoint3d& xLine1Start() const { return m_xLine1Start; }
  Yqx::ErrorStatus setXLine1Start(const YqGePoint3d& p);
  const YqGePoint3d& xLine1End() const { return m_xLine1End; }
  Yqx::ErrorStatus setXLine1End(const YqGePoint3d& p);
  const YqGePoint3d& xLine2Start() const { return m_xLine2Start; }
  Yqx::ErrorStatus setXLine2Start(const YqGePoint3d& p);
  const YqGePoint3d& xLine2End() const { return m_xLine2End; }
  Yqx::ErrorStatus setXLine2End(const YqGePoint3d& p);
  const YqGePoint3d& arcPoint() const { return m_arcPoint; }
  Yqx::ErrorStatus setArcPoint(const YqGePoint3d& p);

  double measurement() const override;
  using YqDbDimension::measurement;
  YqDb2LineAngularDimension* clone() const override { return new YqDb2LineAngularDimension(*this); }

 protected:
  void addDefiningPoints(YqDbExtents& ext) const override;
  void transformDefiningPoints(const YqGeMatrix3d& xform, double s, bool mirror) override;
  bool isAngular() const override { return true; }

 private:
  YqGePoint3d m_xLine1Start;
  YqGePoint3d m_xLine1End;
  YqGePoint3d m_xLine2Start;
  YqGePoint3d m_xLine2End;
  YqGePoint3d m_arcPoint;
};
