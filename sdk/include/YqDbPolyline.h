#pragma once
// YqDbPolyline: the lightweight polyline (DXF LWPOLYLINE). Vertices are 2d
// points in the object coordinate system (OCS) of normal() at height
// elevation(); each carries the bulge and the start and end widths of the
// segment that starts at it.
//
// Segments: segment i runs from vertex i to vertex i + 1; a closed polyline
// has numVerts() segments (the last one back to vertex 0), an open one
// numVerts() - 1. The bulge is tan(sweep / 4) of the segment's arc, positive
// counter-clockwise in the OCS (YqGeBulge.h).
#include <vector>

#include "YqDbEntity.h"

class YqDbPolyline : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbPolyline)
 public:
  enum SegType { kLine, kArc, kCoincident, kPoint, kEmpty };

  YqDbPolyline();
  YqDbPolyline(const YqDbPolyline&) = default;
  YqDbPolyline& operator=(const YqDbPolyline&) = default;
  ~YqDbPolyline() override;

  unsigned int numVerts() const { return static_cast<unsigned int>(m_verts.size()); }
  // Number of segments (see above); 0 for fewer than two vertices.
  unsigned int numSegments() const;

  // Inserts a vertex before index (index == numVerts() appends). Widths must
  // be >= 0; eInvalidIndex when index > numVerts().
  Yqx::ErrorStatus addVertexAt(unsigned int index, const YqGePoint2d& pt, double bulge = 0.0,
                               double startWidth = 0.0, double endWidth = 0.0);
  Yqx::ErrorStatus removeVertexAt(unsigned int index);
  Yqx::ErrorStatus reset();  // removes every vertex

  // Vertex data; eInvalidIndex for an index >= numVerts().
  Yqx::ErrorStatus getPointAt(unsigned int index, YqGePoint2d& pt) const;  // OCS
  Yqx::ErrorStatus getPointAt(unsigned int index, YqGePoint3d& pt) const;  // WCS
  Yqx::ErrorStatus setPointAt(unsigned int index, const YqGePoint2d& pt);
  Yqx::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Yqx::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Yqx::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  Yqx::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);

  bool isClosed() const { return m_closed; }
  Yqx::ErrorStatus setClosed(bool closed);
  // Linetype generation continues across vertices (DXF 70 flag 128).
  bool hasPlinegen() const { return m_plinegen; }
  Yqx::ErrorStatus setPlinegen(bool on);
  double elevation() const { return m_elevation; }
  Yqx::ErrorStatus setElevation(double elevation);
  const YqGeVector3d& normal() const { return m_normal; }
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);
  double thickness() const { return m_thickness; }
  Yqx::ErrorStatus setThickness(double t);
  // eOk and the width when every start and end width is the same; else
  // eNotApplicable.
  Yqx::ErrorStatus getConstantWidth(double& width) const;
  // Sets every start and end width.
  Yqx::ErrorStatus setConstantWidth(double width);
  double constantWidth() const;  // the common width, or 0 when they differ

  // Kind of segment index: kEmpty when the polyline has no vertex or index
  // names no segment, kPoint when it has exactly one vertex, kCoincident
  // when the segment's ends coincide, else kArc (bulge != 0) or kLine.
  SegType segType(unsigned int index) const;
  // WCS ends of a straight segment; eNotApplicable for an arc segment,
  // eInvalidIndex when index names no segment.
  Yqx::ErrorStatus getLineSegAt(unsigned int index, YqGePoint3d& start, YqGePoint3d& end) const;
  // The arc of an arc segment, in WCS: center, radius, the angles of the arc
  // as a counter-clockwise arc in the OCS (from the segment's end to its
  // start when the bulge is negative), and the segment's start and end
  // points in polyline order. eNotApplicable for a straight segment.
  Yqx::ErrorStatus getArcSegAt(unsigned int index, YqGePoint3d& center, double& radius,
                               double& startAngle, double& endAngle, YqGePoint3d& startPoint,
                               YqGePoint3d& endPoint) const;
  double length() const;

  // Exact box of the centre line (vertices and the extreme points of arc
  // segments). A polyline with widths adds, for each segment, the edges
  // offset by half its larger width (exact for constant widths).
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Similarity transforms always; other affine transforms only when every
  // bulge and width is zero (else eCannotScaleNonUniformly).
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbPolyline* clone() const override { return new YqDbPolyline(*this); }

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  struct Vertex {
    YqGePoint2d pt;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
  };
  YqGePoint3d toWcs(const YqGePoint2d& p) const;
  unsigned int segEnd(unsigned int index) const { return index + 1 == numVerts() ? 0 : index + 1; }

  std::vector<Vertex> m_verts;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  double m_elevation = 0.0;
  double m_thickness = 0.0;
  bool m_closed = false;
  bool m_plinegen = false;
};
