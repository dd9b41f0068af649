#pragma once
// YqDbRadialDimension: the radius of a circle or arc (DXF DIMENSION, type
// 4): the distance from center() to chordPoint(), the point where the
// dimension line meets the curve. leaderLength() is the length of the leader
// beyond the chord point. Shown with the prefix "R".
#include "YqDbDimension.h"

class YqDbRadialDimension : public YqDbDimension {
  YQRX_DECLARE_MEMBERS(YqDbRadialDimension)
 public:
  YqDbRadialDimension();
  YqDbRadialDimension(const YqGePoint3d& center, const YqGePoint3d& chordPoint,
                      double leaderLength = 0.0);
  YqDbRadialDimension(const YqDbRadialDimension&) = default;
  YqDbRadialDimension& operator=(const YqDbRadialDimension&) = default;
  ~YqDbRadialDimension() override;

  const YqGePoint3d& center() const { return m_center; }
  Yqx::ErrorStatus setCenter(const YqGePoint3d& p);
  const YqGePoint3d& chordPoint() const { return m_chordPoint; }
  Yqx::ErrorStatus setChordPoint(const YqGePoint3d& p);
  double leaderLength() const { return m_leaderLength; }
  Yqx::ErrorStatus setLeaderLength(double length);

  double measurement() const override;
  using YqDbDimension::measurement;
  YqDbRadialDimension* clone() const override { return new YqDbRadialDimension(*this); }

 protected:
  void addDefiningPoints(YqDbExtents& ext) const override;
  void transformDefiningPoints(const YqGeMatrix3d& xform, double s, bool mirror) override;
  YqString decorate(YqString number) const override;

 private:
  YqGePoint3d m_center;
  YqGePoint3d m_chordPoint;
  double m_leaderLength = 0.0;
};
