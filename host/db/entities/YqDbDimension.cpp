#include "YqDbDimension.h"

#include <charconv>
#include <cmath>

#include "BlockGeom.h"
#include "EntityGeom.h"

YQRX_DEFINE_ABSTRACT_MEMBERS(YqDbDimension, YqDbEntity)

YqDbDimension::YqDbDimension() = default;
YqDbDimension::~YqDbDimension() = default;

Yqx::ErrorStatus YqDbDimension::setDimensionText(YqStringView text) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_text.assign(text);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbDimension::measurement(double& value) const {
  const double m = measurement();
  if (std::isnan(m)) return Yqx::eDegenerateGeometry;
  value = m;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbDimension::setDecimalPlaces(int places) {
  if (places < 0 || places > 8) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_decimalPlaces = places;
  return Yqx::eOk;
}

YqString YqDbDimension::formatNumber(double value) const {
  if (!std::isfinite(value)) return {};
  const double unit = std::pow(10.0, -m_decimalPlaces);
  if (std::fabs(value) < 0.5 * unit) value = 0.0;
  char buf[64];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, m_decimalPlaces);
  if (res.ec != std::errc()) return {};
  return YqString(buf, res.ptr);
}

YqString YqDbDimension::formattedMeasurement() const {
  YqString number = formatNumber(displayValue(measurement()));
  if (number.empty()) return number;
  return decorate(std::move(number));
}

YqString YqDbDimension::displayedText() const {
  if (m_text == u" ") return {};
  if (m_text.empty()) return formattedMeasurement();
  const YqString value = formattedMeasurement();
  YqString out;
  size_t from = 0;
  for (size_t at = m_text.find(u"<>"); at != YqString::npos; at = m_text.find(u"<>", from)) {
    out.append(m_text, from, at - from);
    out += value;
    from = at + 2;
  }
  out.append(m_text, from, YqString::npos);
  return out;
}

Yqx::ErrorStatus YqDbDimension::setTextPosition(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_textPosition = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbDimension::setTextRotation(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_textRotation = yqent::normalizedAngle(angle);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbDimension::setDimBlockId(YqDbObjectId block) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_dimBlockId = block;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbDimension::setDimBlockPosition(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_dimBlockPosition = p;
  return Yqx::eOk;
}

YqGeMatrix3d YqDbDimension::dimBlockTransform() const {
  return m_blockXform * YqGeMatrix3d::translation(m_dimBlockPosition.asVector());
}

Yqx::ErrorStatus YqDbDimension::setDimensionStyle(YqDbObjectId style) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_dimStyle = style;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbDimension::setNormal(const YqGeVector3d& n) {
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  return Yqx::eOk;
}

YqGeVector2d YqDbDimension::toPlane(const YqGeVector3d& v) const {
  return (YqGeMatrix3d::worldToPlane(m_normal) * v).convert2d();
}

Yqx::ErrorStatus YqDbDimension::getGeomExtents(YqDbExtents& extents) const {
  if (!m_dimBlockId.isNull() && m_dimBlockId.isValid() && !m_dimBlockId.isErased()) {
    YqDbExtents fromBlock;
    if (yqent::addBlockExtents(m_dimBlockId, dimBlockTransform(), fromBlock) == Yqx::eOk &&
        fromBlock.isValid()) {
      extents = fromBlock;
      return Yqx::eOk;
    }
  }
  YqDbExtents ext;
  addDefiningPoints(ext);
  ext.addPoint(m_textPosition);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbDimension::transformBy(const YqGeMatrix3d& xform) {
  double s = 1.0;
  bool mirror = false;
  if (!yqent::isSimilarity(xform, s, mirror)) return Yqx::eCannotScaleNonUniformly;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  const YqGeVector3d textDir = xform * yqent::ocsDirection(m_textRotation, m_normal);
  const YqGeVector3d normal = yqent::unitNormal(xform * m_normal);
  transformDefiningPoints(xform, s, mirror);
  m_textPosition.transformBy(xform);
  m_blockXform = xform * m_blockXform;
  m_normal = normal;
  m_textRotation = yqent::ocsAngle(textDir, normal);
  return Yqx::eOk;
}
