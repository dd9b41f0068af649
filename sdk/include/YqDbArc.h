#pragma once
// YqDbArc: a circular arc (DXF ARC). The center is WCS; the arc runs
// counter-clockwise, seen from the tip of normal(), from startAngle to
// endAngle, both radians in [0, 2pi) measured in the object coordinate
// system (OCS) of the normal. Equal angles mean a full turn.
#include "YqDbEntity.h"

class YqDbArc : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbArc)
 public:
  YqDbArc();
  // A zero normal is taken as (0, 0, 1), a radius that is not > 0 as 1.
  YqDbArc(const YqGePoint3d& center, const YqGeVector3d& normal, double radius, double startAngle,
          double endAngle);
  YqDbArc(const YqDbArc&) = default;
  YqDbArc& operator=(const YqDbArc&) = default;
  ~YqDbArc() override;

  const YqGePoint3d& center() const { return m_center; }
  Yqx::ErrorStatus setCenter(const YqGePoint3d& c);
  double radius() const { return m_radius; }
  Yqx::ErrorStatus setRadius(double radius);  // > 0 and finite
  double startAngle() const { return m_startAngle; }
  Yqx::ErrorStatus setStartAngle(double angle);  // stored reduced to [0, 2pi)
  double endAngle() const { return m_endAngle; }
  Yqx::ErrorStatus setEndAngle(double angle);
  const YqGeVector3d& normal() const { return m_normal; }
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);
  double thickness() const { return m_thickness; }
  Yqx::ErrorStatus setThickness(double t);

  // Counter-clockwise sweep from startAngle to endAngle, in (0, 2pi].
  double totalAngle() const;
  YqGePoint3d startPoint() const;
  YqGePoint3d endPoint() const;
  YqGePoint3d pointAtAngle(double angle) const;
  double length() const { return m_radius * totalAngle(); }

  // Exact: the end points and the extreme points along each axis the arc
  // passes (the quadrant points of an arc parallel to the XY plane).
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Similarity transforms only (else eCannotScaleNonUniformly). The new
  // angles are those of the transformed end points. The normal becomes the
  // image of the normal, so a mirroring in the arc's plane keeps a plan arc's
  // normal and swaps the roles of its end points.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbArc* clone() const override { return new YqDbArc(*this); }

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  YqGePoint3d m_center;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  double m_radius = 1.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
  double m_thickness = 0.0;
};
