/*
 * Measures a diameter from two stored points, with an optional leader length, and plugs into the
 * YqDbDimension base through overrides. measurement gives the value. addDefiningPoints and
 * transformDefiningPoints carry the two points into extents and transforms. decorate shapes the
 * number that is shown.
 */
#pragma once
// YqDbDiametricDimension: the diameter of a circle or arc (DXF DIMENSION,
// type 3): the distance between chordPoint() and farChordPoint(), opposite
// points of the curve. Shown with the prefix U+2205.
#include "YqDbDimension.h"

class YqDbDiametricDimension : public YqDbDimension {
  YQRX_DECLARE_MEMBERS(YqDbDiametricDimension)
 public:
  YqDbDiametricDimension();
  YqDbDiametricDimension(const YqGePoint3d& chordPoint, const YqGePoint3d& farChordPoint,
                         double leaderLength = 0.0);
  YqDbDiametricDimension(const YqDbDiametricDimension&) = default;
  YqDbDiametricDimension& operator=(const YqDbDiametricDimension&) = default;
  ~YqDbDiametricDimension() override;

  const YqGePoint3d& chordPoint() const { return m_chordPoint; }
  Yqx::ErrorStatus setChordPoint(const YqGePoint3d& p);
  const YqGePoint3d& farChordPoint() const { return m_farChordPoint; }
  Yqx::ErrorStatus setFarChordPoint(const YqGePoint3d& p);
  double leaderLength() const { return m_leaderLength; }
  Yqx::ErrorStatus setLeaderLength(double length);

  // The using declaration below keeps the base's other measurement overloads visible, since this
  // override would otherwise hide them.
  double measurement() const override;
  using YqDbDimension::measurement;
  YqDbDiametricDimension* clone() const override { return new YqDbDiametricDimension(*this); }

 protected:
  void addDefiningPoints(YqDbExtents& ext) const override;
  void transformDefiningPoints(const YqGeMatrix3d& xform, double s, bool mirror) override;
  YqString decorate(YqString number) const override;

 private:
  YqGePoint3d m_chordPoint;
  YqGePoint3d m_farChordPoint;
  // Defaults to zero, matching the constructor's default leaderLength.
  double m_leaderLength = 0.0;
};
