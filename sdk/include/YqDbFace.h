#pragma once
// YqDbFace: a three- or four-sided face in space (DXF 3DFACE). Four WCS
// vertices in outline order (a triangle repeats its third; a fourth never set
// is the third); each edge (i to i + 1) may be invisible.
#include "YqDbEntity.h"

class YqDbFace : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbFace)
 public:
  YqDbFace();
  YqDbFace(const YqGePoint3d& p0, const YqGePoint3d& p1, const YqGePoint3d& p2, const YqGePoint3d& p3);
  YqDbFace(const YqDbFace&) = default;
  YqDbFace& operator=(const YqDbFace&) = default;
  ~YqDbFace() override;

  // index 0..3; eInvalidIndex otherwise.
  Yqx::ErrorStatus getVertexAt(unsigned int index, YqGePoint3d& point) const;
  Yqx::ErrorStatus setVertexAt(unsigned int index, const YqGePoint3d& point);
  Yqx::ErrorStatus isEdgeVisibleAt(unsigned int index, bool& visible) const;
  Yqx::ErrorStatus makeEdgeVisibleAt(unsigned int index);
  Yqx::ErrorStatus makeEdgeInvisibleAt(unsigned int index);
  // Bit i set: edge i invisible (DXF 70).
  int invisibleEdges() const { return m_invisible; }
  Yqx::ErrorStatus setInvisibleEdges(int bits);

  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbFace* clone() const override { return new YqDbFace(*this); }

 protected:
  // The visible edges.
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  const YqGePoint3d& corner(unsigned int index) const {
    return index == 3 && !m_hasFourth ? m_points[2] : m_points[index];
  }

  YqGePoint3d m_points[4];
  int m_invisible = 0;
  bool m_hasFourth = false;
};
