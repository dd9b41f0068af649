/*
 * Holds a block attribute: the text of its base plus a tag, flag bits, a field length, a
 * lock-position setting and an optional MTEXT form kept in m_mtext. setAttributeFromBlock copies a
 * definition's text and settings into a scratch copy and transforms it by the block transform.
 * Only if that succeeds is the result written back. Extents and transforms go through m_mtext,
 * which uses the MTEXT when one is set and the plain-text base otherwise.
 */
#include "YqDbAttribute.h"

#include "AttributeTag.h"
#include "YqDbAttributeDefinition.h"

YQRX_DEFINE_MEMBERS(YqDbAttribute, YqDbText, "ATTRIB")

YqDbAttribute::YqDbAttribute() = default;
YqDbAttribute::YqDbAttribute(const YqGePoint3d& position, YqStringView text, YqStringView tag,
                             YqDbObjectId style)
    : YqDbText(position, text, style), m_tag(tag) {}
YqDbAttribute::~YqDbAttribute() = default;

Yqx::ErrorStatus YqDbAttribute::setAttributeFromBlock(const YqDbAttributeDefinition& def,
                                                      const YqGeMatrix3d& blockTransform) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // All the work is done on a copy, so a failed transform leaves this attribute as it was.
  YqDbAttribute next(*this);
  next.copyTextData(def);
  next.m_tag = def.tagConst();
  next.m_flags = def.flags();
  next.m_fieldLength = def.fieldLength();
  next.m_lockPosition = def.lockPositionInBlock();
  // A definition with no MTEXT form clears this attribute's MTEXT.
  next.m_mtext.assign(def.isMTextAttributeDefinition() ? &def.mtextAttributeDefinitionConst() : nullptr);
  const Yqx::ErrorStatus es = next.transformBy(blockTransform);
  if (es != Yqx::eOk) return es;
  copyTextData(next);
  m_tag = next.m_tag;
  m_flags = next.m_flags;
  m_fieldLength = next.m_fieldLength;
  m_lockPosition = next.m_lockPosition;
  m_mtext = next.m_mtext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbAttribute::setTag(YqStringView tag) {
  if (!yqent::isValidAttributeTag(tag)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_tag.assign(tag);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbAttribute::setFlag(int bit, bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Sets or clears the given bits and keeps all the others.
  m_flags = on ? (m_flags | bit) : (m_flags & ~bit);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbAttribute::setInvisible(bool on) { return setFlag(1, on); }
Yqx::ErrorStatus YqDbAttribute::setConstant(bool on) { return setFlag(2, on); }

// Only values 0 to 15 are accepted, which covers the four low bits.
Yqx::ErrorStatus YqDbAttribute::setFlags(int flags) {
  if (flags < 0 || flags > 15) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_flags = flags;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbAttribute::setLockPositionInBlock(bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_lockPosition = on;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbAttribute::setFieldLength(int length) {
  if (length < 0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_fieldLength = length;
  return Yqx::eOk;
}

// Returns a new heap copy, or null when no MTEXT is set.
YqDbMText* YqDbAttribute::getMTextAttribute() const { return m_mtext.copy(); }

Yqx::ErrorStatus YqDbAttribute::setMTextAttribute(const YqDbMText* mtext) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_mtext.assign(mtext);
  return Yqx::eOk;
}

// Uses the MTEXT's extents when one is set, and the text base's otherwise.
Yqx::ErrorStatus YqDbAttribute::getGeomExtents(YqDbExtents& extents) const {
  return m_mtext.getGeomExtents(*this, extents);
}

Yqx::ErrorStatus YqDbAttribute::transformBy(const YqGeMatrix3d& xform) {
  return m_mtext.transformBy(*this, xform);
}
