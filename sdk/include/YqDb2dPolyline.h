#pragma once
// YqDb2dPolyline: the old-style 2d polyline (DXF POLYLINE with its VERTEX
// records and SEQEND). As for YqDbPolyline, vertices are 2d points in the
// object coordinate system (OCS) of normal() at height elevation(), each with
// the bulge and widths of the segment that starts at it, and its DXF vertex
// flags. Vertices made by curve or spline fitting are drawn; the spline's
// frame (kSplineFrame) is kept but not drawn.
#include <vector>

#include "YqDbEntity.h"
#include "YqGePoint2d.h"

class YqDb2dPolyline : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDb2dPolyline)
 public:
  // DXF 70 bits of the POLYLINE.
  enum Flags { kClosed = 1, kCurveFit = 2, kSplineFit = 4, kPlinegen = 128 };
  // DXF 70 bits of a VERTEX.
  enum VertexFlags { kCurveFitVertex = 1, kTangent = 2, kSplineVertex = 8, kSplineFrame = 16 };
  struct Vertex {
    YqGePoint2d pt;  // OCS
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    int flags = 0;
  };

  YqDb2dPolyline();
  YqDb2dPolyline(const YqDb2dPolyline&) = default;
  YqDb2dPolyline& operator=(const YqDb2dPolyline&) = default;
  ~YqDb2dPolyline() override;

  const std::vector<Vertex>& vertices() const { return m_verts; }
  unsigned int numVerts() const { return static_cast<unsigned int>(m_verts.size()); }
  // Finite point and bulge, widths >= 0; eInvalidIndex past the end.
  Yqx::ErrorStatus appendVertex(const Vertex& v);
  Yqx::ErrorStatus setVertexAt(unsigned int index, const Vertex& v);
  Yqx::ErrorStatus removeVertexAt(unsigned int index);
  // The WCS position of a vertex.
  Yqx::ErrorStatus getPointAt(unsigned int index, YqGePoint3d& pt) const;

  int polylineFlags() const { return m_flags; }  // kClosed | kCurveFit | ...
  Yqx::ErrorStatus setPolylineFlags(int flags);
  bool isClosed() const { return m_flags & kClosed; }
  // DXF 75: 0 none, 5 quadratic, 6 cubic B-spline, 8 Bezier.
  int curveType() const { return m_curveType; }
  Yqx::ErrorStatus setCurveType(int type);
  double defaultStartWidth() const { return m_defaultStart; }
  double defaultEndWidth() const { return m_defaultEnd; }
  Yqx::ErrorStatus setDefaultWidths(double start, double end);
  double elevation() const { return m_elevation; }
  Yqx::ErrorStatus setElevation(double elevation);
  const YqGeVector3d& normal() const { return m_normal; }
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);
  double thickness() const { return m_thickness; }
  Yqx::ErrorStatus setThickness(double t);

  // As YqDbPolyline: the drawn vertices' centre line and widths.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Similarity transforms always; other affine transforms only when every
  // bulge and width is zero (else eCannotScaleNonUniformly).
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDb2dPolyline* clone() const override { return new YqDb2dPolyline(*this); }

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  // The vertices drawn: all but the spline frame.
  std::vector<Vertex> drawnVertices() const;

  std::vector<Vertex> m_verts;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  double m_elevation = 0.0;
  double m_thickness = 0.0;
  double m_defaultStart = 0.0;
  double m_defaultEnd = 0.0;
  int m_flags = 0;
  int m_curveType = 0;
};
