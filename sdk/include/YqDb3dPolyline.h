#pragma once
// YqDb3dPolyline: the old-style 3d polyline (DXF POLYLINE of flag 8 with its
// VERTEX records and SEQEND): straight segments through WCS vertices, each
// with its DXF vertex flags. Spline-fitted vertices are drawn; the spline's
// frame (kSplineFrame) is kept but not drawn.
#include <vector>

#include "YqDbEntity.h"

class YqDb3dPolyline : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDb3dPolyline)
 public:
  // DXF 70 bits of the POLYLINE (8, the 3d bit, is implied).
  enum Flags { kClosed = 1, kSplineFit = 4, kPlinegen = 128 };
  // DXF 70 bits of a VERTEX (32, the 3d bit, is implied).
  enum VertexFlags { kSplineVertex = 8, kSplineFrame = 16 };
  struct Vertex {
    YqGePoint3d pt;  // WCS
    int flags = 0;
  };

  YqDb3dPolyline();
  YqDb3dPolyline(const YqDb3dPolyline&) = default;
  YqDb3dPolyline& operator=(const YqDb3dPolyline&) = default;
  ~YqDb3dPolyline() override;

  const std::vector<Vertex>& vertices() const { return m_verts; }
  unsigned int numVerts() const { return static_cast<unsigned int>(m_verts.size()); }
  Yqx::ErrorStatus appendVertex(const Vertex& v);  // finite point
  Yqx::ErrorStatus setVertexAt(unsigned int index, const Vertex& v);
  Yqx::ErrorStatus removeVertexAt(unsigned int index);

  int polylineFlags() const { return m_flags; }
  Yqx::ErrorStatus setPolylineFlags(int flags);
  bool isClosed() const { return m_flags & kClosed; }
  int curveType() const { return m_curveType; }  // DXF 75
  Yqx::ErrorStatus setCurveType(int type);

  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;  // any affine
  YqDb3dPolyline* clone() const override { return new YqDb3dPolyline(*this); }

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  std::vector<YqGePoint3d> drawnPoints() const;

  std::vector<Vertex> m_verts;
  int m_flags = 0;
  int m_curveType = 0;
};
