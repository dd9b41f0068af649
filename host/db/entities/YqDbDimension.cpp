/*
 * Base class for dimension entities. It holds override text, the text position and rotation, a
 * style id, a normal, and the id, position and accumulated matrix of the dimension's block.
 * Subclasses supply measurement, defining points and decorate. Formatting reads the style's
 * variables and then applies per-entity overrides kept in "ACAD" xdata. Displayed text comes from
 * the block's first MTEXT while the dimension and its style are unmodified since load, and
 * otherwise from formattedText. Extents come from the block when it gives a valid box, and
 * otherwise from the defining points and text position.
 */
#include "YqDbDimension.h"

#include <cmath>
#include <memory>
#include <optional>

#include "BlockGeom.h"
#include "DimFormat.h"
#include "EntityGeom.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDimStyleTableRecord.h"
#include "YqDbMText.h"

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
  // A NaN measurement is reported as degenerate geometry, and value is left untouched.
  if (std::isnan(m)) return Yqx::eDegenerateGeometry;
  value = m;
  return Yqx::eOk;
}

namespace {

// The style's variables with the dimension's overrides.
yqent::DimFormatVars formatVarsOf(const YqDbDimension& dim) {
  yqent::DimFormatVars vars;
  // Without a style, or when it cannot be opened, the default variables are kept. The xdata
  // overrides are still applied on top.
  if (!dim.dimensionStyle().isNull()) {
    YqDbObjectPointer<YqDbDimStyleTableRecord> style(dim.dimensionStyle(), YqDb::kForRead);
    if (style) vars = yqent::DimFormatVars::of(style.get());
  }
  const YqResBufPtr acad(dim.xData(u"ACAD"));
  vars.applyOverrides(acad.get());
  return vars;
}

// The contents of the first MTEXT of the block, if it has one.
std::optional<YqString> firstMTextOf(YqDbObjectId blockId) {
  // A null, invalid or erased block id gives no text.
  if (blockId.isNull() || !blockId.isValid() || blockId.isErased()) return std::nullopt;
  std::unique_ptr<YqDbBlockTableRecordIterator> it;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForRead);
    if (!block) return std::nullopt;
    it = block->newIterator();
  }
  for (; !it->done(); it->step()) {
    YqDbEntity* ent = nullptr;
    // Entities that fail to open are skipped, not reported.
    if (it->getEntity(ent, YqDb::kForRead) != Yqx::eOk) continue;
    std::optional<YqString> contents;
    if (const auto* mtext = YqDbMText::cast(ent)) contents = mtext->contents();
    // Each entity is closed before any return, so the contents are copied out first.
    ent->close();
    if (contents) return contents;
  }
  return std::nullopt;
}

// The block's text while the block is current (see YqDbDimension.h).
std::optional<YqString> currentBlockText(const YqDbDimension& dim) {
  // The block's text is used only for a dimension read from a file and not modified since. The
  // style is checked the same way just below.
  if (dim.filerData() == nullptr || dim.isModifiedSinceLoad()) return std::nullopt;
  if (!dim.dimensionStyle().isNull()) {
    YqDbObjectPointer<YqDbDimStyleTableRecord> style(dim.dimensionStyle(), YqDb::kForRead);
    if (style && style->isModifiedSinceLoad()) return std::nullopt;
  }
  return firstMTextOf(dim.dimBlockId());
}

}  // namespace

int YqDbDimension::decimalPlaces() const {
  const yqent::DimFormatVars vars = formatVarsOf(*this);
  // Angular dimensions use adec when it is non-negative and dec otherwise. Example: adec = -1 and
  // dec = 2 give 2.
  return isAngular() && vars.adec >= 0 ? vars.adec : vars.dec;
}

Yqx::ErrorStatus YqDbDimension::setDecimalPlaces(int places) {
  if (places < 0 || places > 8) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  const YqResBufPtr acad(xData(u"ACAD"));
  // The override code depends on isAngular, matching the variable that decimalPlaces reads back
  // through formatVarsOf.
  const YqResBufPtr changed(yqent::withOverride(acad.get(), isAngular() ? 179 : 271, int64_t{places}));
  return setXData(changed.get());
}

YqString YqDbDimension::formattedMeasurement() const {
  const double m = measurement();
  const yqent::DimFormatVars vars = formatVarsOf(*this);
  // Angular values skip both decorate and the dimpost.
  if (isAngular()) return yqent::formatAngle(m, vars);
  YqString number = yqent::formatLinear(m, vars);
  // An empty number is returned as is, without a prefix or dimpost.
  if (number.empty()) return number;
  return yqent::withDimpost(decorate(std::move(number)), vars.post);
}

YqString YqDbDimension::formattedText() const {
  // A text of a single space hides the text entirely, while an empty text shows only the
  // measurement.
  if (m_text == u" ") return {};
  if (m_text.empty()) return formattedMeasurement();
  const YqString value = formattedMeasurement();
  YqString out;
  size_t from = 0;
  // Every "<>" is replaced by the formatted value. Example: "R<> typ" with a value of "5.00" gives
  // "R5.00 typ". A text without "<>" comes back unchanged.
  for (size_t at = m_text.find(u"<>"); at != YqString::npos; at = m_text.find(u"<>", from)) {
    out.append(m_text, from, at - from);
    out += value;
    from = at + 2;
  }
  out.append(m_text, from, YqString::npos);
  return out;
}

bool YqDbDimension::showsBlockText() const { return currentBlockText(*this).has_value(); }

YqString YqDbDimension::displayedText() const {
  std::optional<YqString> shown = currentBlockText(*this);
  return shown ? std::move(*shown) : formattedText();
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
  // The block position's translation is applied first, then the matrix accumulated by transformBy.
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
  // The block is used only when it yields a valid box; otherwise the defining points and the text
  // position bound the dimension.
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
  // The text direction is built from the old rotation and normal before either is replaced, so the
  // order of these lines matters.
  const YqGeVector3d textDir = xform * yqent::ocsDirection(m_textRotation, m_normal);
  const YqGeVector3d normal = yqent::unitNormal(xform * m_normal);
  transformDefiningPoints(xform, s, mirror);
  m_textPosition.transformBy(xform);
  // Multiplying on the left puts each new transform after all the earlier ones, so
  // dimBlockTransform follows every move.
  m_blockXform = xform * m_blockXform;
  m_normal = normal;
  // The rotation is measured again in the plane of the new normal.
  m_textRotation = yqent::ocsAngle(textDir, normal);
  return Yqx::eOk;
}
