/*
 * Holds multiline text anchored at a location, laid out in the plane of a unit normal with a unit
 * text direction inside that plane. Rotation is not stored but derived from the direction. Setters
 * keep the direction perpendicular to the normal by projecting it again whenever either one
 * changes. Extents come from the yqent layout box placed in that local frame. Column settings keep
 * per-column heights in a vector that may be shorter than the column count.
 */
#include "YqDbMText.h"

#include <algorithm>
#include <cmath>

#include "EntityGeom.h"
#include "MTextLayout.h"
#include "YqMTextParser.h"

YQRX_DEFINE_MEMBERS(YqDbMText, YqDbEntity, "MTEXT")

namespace {

// dir projected into the plane of the unit normal n, normalized; the OCS X
// axis when nothing is left.
YqGeVector3d inPlane(const YqGeVector3d& dir, const YqGeVector3d& n) {
  const YqGeVector3d v = dir - n * n.dotProduct(dir);
  // The relative 1e-12 threshold treats a direction almost parallel to n as having nothing left in
  // the plane.
  if (v.length() > 1e-12 * dir.length() && std::isfinite(v.length())) return v.normal();
  return yqent::ocsDirection(0.0, n);
}

bool validLength(double v) { return std::isfinite(v) && v >= 0.0; }

}  // namespace

YqDbMText::YqDbMText() = default;
YqDbMText::~YqDbMText() = default;

Yqx::ErrorStatus YqDbMText::setContents(YqStringView contents) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_contents.assign(contents);
  return Yqx::eOk;
}

// The markup is stripped before returning, so this can be empty even when m_contents is not.
YqString YqDbMText::text() const { return YqMTextParser::toPlainText(m_contents); }

Yqx::ErrorStatus YqDbMText::setLocation(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_location = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setNormal(const YqGeVector3d& n) {
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  // After the plane changes, the old direction is projected into the new plane so the invariant
  // still holds.
  m_direction = inPlane(m_direction, m_normal);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setDirection(const YqGeVector3d& dir) {
  // The direction is projected onto the current plane, so only its in-plane part counts. A
  // direction parallel to the normal projects to zero and is rejected.
  const YqGeVector3d v = dir - m_normal * m_normal.dotProduct(dir);
  if (!std::isfinite(v.length()) || v.isZeroLength()) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_direction = v.normal();
  return Yqx::eOk;
}

// Derived from the stored direction each time. setRotation goes the other way, through
// ocsDirection.
double YqDbMText::rotation() const { return yqent::ocsAngle(m_direction, m_normal); }

Yqx::ErrorStatus YqDbMText::setRotation(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_direction = yqent::ocsDirection(angle, m_normal);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setWidth(double width) {
  if (!validLength(width)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_width = width;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setHeight(double height) {
  if (!validLength(height)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_definedHeight = height;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setTextHeight(double height) {
  if (!std::isfinite(height) || height <= 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_textHeight = height;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setAttachment(AttachmentPoint a) {
  if (a < kTopLeft || a > kBottomRight) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_attachment = a;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setFlowDirection(FlowDirection f) {
  if (f < kLtoR || f > kByStyle) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_flow = f;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setTextStyle(YqDbObjectId style) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_textStyle = style;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setLineSpacingStyle(LineSpacingStyle s) {
  if (s != kAtLeast && s != kExactly) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_lineSpacingStyle = s;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setLineSpacingFactor(double f) {
  // Accepts factors from 0.25 to 4.0 inclusive; anything else, including NaN, is rejected.
  if (!std::isfinite(f) || f < 0.25 || f > 4.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_lineSpacingFactor = f;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setColumnType(ColumnType t) {
  if (t < kNoColumns || t > kDynamicColumns) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_columnType = t;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setColumnCount(int count) {
  if (count < 0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_columnCount = count;
  // Heights beyond the new count are dropped. A larger count does not grow the vector, and missing
  // heights read as 0.
  if (m_columnHeights.size() > static_cast<size_t>(count)) m_columnHeights.resize(count);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setColumnWidth(double w) {
  if (!validLength(w)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_columnWidth = w;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setColumnGutterWidth(double w) {
  if (!validLength(w)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_columnGutter = w;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setColumnAutoHeight(bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_columnAutoHeight = on;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setColumnFlowReversed(bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_columnFlowReversed = on;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::getColumnHeight(int index, double& height) const {
  if (index < 0 || index >= m_columnCount) return Yqx::eInvalidIndex;
  // With count 3 and one stored height, index 2 reads 0.0 rather than failing.
  height = static_cast<size_t>(index) < m_columnHeights.size() ? m_columnHeights[index] : 0.0;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::setColumnHeight(int index, double height) {
  if (index < 0 || index >= m_columnCount) return Yqx::eInvalidIndex;
  if (!validLength(height)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Grows with zeros up to the index, so the heights of skipped columns read as 0.
  if (m_columnHeights.size() <= static_cast<size_t>(index)) m_columnHeights.resize(index + 1, 0.0);
  m_columnHeights[index] = height;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::getGeomExtents(YqDbExtents& extents) const {
  // Empty plain text has no extents, even if m_contents holds markup only.
  if (text().empty()) return Yqx::eInvalidExtents;
  const yqent::MTextLayout layout = yqent::layoutMText(*this);
  // The direction is re-projected defensively, and yDir completes a right-handed frame with the
  // normal.
  const YqGeVector3d xDir = inPlane(m_direction, m_normal);
  const YqGeVector3d yDir = m_normal.crossProduct(xDir);
  YqDbExtents ext;
  // The layout's x0..x1 and y0..y1 are taken along xDir and yDir from the location, so they depend
  // on attachment and the other layout settings.
  yqent::addLocalBox(ext, m_location, xDir, yDir, layout.x0, layout.y0, layout.x1, layout.y1);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMText::transformBy(const YqGeMatrix3d& xform) {
  double scale = 1.0;
  bool mirror = false;
  if (!yqent::isSimilarity(xform, scale, mirror)) return Yqx::eCannotScaleNonUniformly;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  YqGeVector3d normal = yqent::unitNormal(xform * m_normal);
  // A mirroring similarity reverses the mapped normal, so the text keeps a readable orientation in
  // the mirrored plane.
  if (mirror) normal.negate();
  m_location.transformBy(xform);
  // The mapped direction is projected into the new plane so it stays perpendicular to the new
  // normal.
  m_direction = inPlane(xform * m_direction, normal);
  m_normal = normal;
  // Each length is multiplied by the same scale, so layout proportions are kept.
  m_textHeight *= scale;
  m_width *= scale;
  m_definedHeight *= scale;
  m_columnWidth *= scale;
  m_columnGutter *= scale;
  for (double& h : m_columnHeights) h *= scale;
  return Yqx::eOk;
}
