/*
 * Keeps a face as four corners, a flag for the fourth corner and a four-bit mask of invisible
 * edges, where bit i stands for edge i. Corner and edge indexes run from 0 to 3. The edge helpers
 * all go through setInvisibleEdges, so the write check and range check sit in one place.
 * transformBy accepts any finite affine matrix and maps each corner on its own.
 */
#include "YqDbFace.h"

#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbFace, YqDbEntity, "3DFACE")

YqDbFace::YqDbFace() = default;
YqDbFace::YqDbFace(const YqGePoint3d& p0, const YqGePoint3d& p1, const YqGePoint3d& p2,
                   const YqGePoint3d& p3)
    : m_points{p0, p1, p2, p3}, m_hasFourth(true) {}
YqDbFace::~YqDbFace() = default;

Yqx::ErrorStatus YqDbFace::getVertexAt(unsigned int index, YqGePoint3d& point) const {
  // Indexes 0 to 3 are valid. Because the index is unsigned, a negative value passed in wraps to a
  // large one and is rejected.
  if (index > 3) return Yqx::eInvalidIndex;
  point = corner(index);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbFace::setVertexAt(unsigned int index, const YqGePoint3d& point) {
  if (index > 3) return Yqx::eInvalidIndex;
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_points[index] = point;
  // Writing corner 3 sets the fourth-corner flag. Other indexes leave the flag as it is.
  if (index == 3) m_hasFourth = true;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbFace::isEdgeVisibleAt(unsigned int index, bool& visible) const {
  if (index > 3) return Yqx::eInvalidIndex;
  // A set bit means the edge is hidden. Example: a mask of 5 (binary 0101) hides edges 0 and 2.
  visible = !(m_invisible & (1 << index));
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbFace::makeEdgeVisibleAt(unsigned int index) {
  if (index > 3) return Yqx::eInvalidIndex;
  return setInvisibleEdges(m_invisible & ~(1 << index));
}

Yqx::ErrorStatus YqDbFace::makeEdgeInvisibleAt(unsigned int index) {
  if (index > 3) return Yqx::eInvalidIndex;
  return setInvisibleEdges(m_invisible | (1 << index));
}

Yqx::ErrorStatus YqDbFace::setInvisibleEdges(int bits) {
  // Only the four low bits may be set, which gives a range of 0 to 15.
  if (bits < 0 || bits > 15) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_invisible = bits;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbFace::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  // All four corners are read through corner, which bounds the face.
  for (unsigned int i = 0; i < 4; ++i) ext.addPoint(corner(i));
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbFace::transformBy(const YqGeMatrix3d& xform) {
  // Unlike the entities that keep a normal, a face maps point by point, so no similarity is
  // required.
  if (!yqent::isFiniteAffine(xform)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  for (YqGePoint3d& p : m_points) p.transformBy(xform);
  return Yqx::eOk;
}
