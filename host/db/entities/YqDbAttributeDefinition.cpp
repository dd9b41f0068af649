/*
 * Holds an attribute definition: the text of its base plus a tag, a prompt, flag bits, a field
 * length, a lock-position setting and an optional MTEXT form. Tags must pass isValidAttributeTag,
 * while the prompt is stored as given. The four flag setters each turn one bit on or off through
 * setFlag. Extents and transforms go through m_mtext, which uses the MTEXT when one is set and the
 * plain-text base otherwise.
 */
#include "YqDbAttributeDefinition.h"

#include "AttributeTag.h"

YQRX_DEFINE_MEMBERS(YqDbAttributeDefinition, YqDbText, "ATTDEF")

YqDbAttributeDefinition::YqDbAttributeDefinition() = default;
YqDbAttributeDefinition::YqDbAttributeDefinition(const YqGePoint3d& position, YqStringView text,
                                                 YqStringView tag, YqStringView prompt,
                                                 YqDbObjectId style)
    : YqDbText(position, text, style), m_tag(tag), m_prompt(prompt) {}
YqDbAttributeDefinition::~YqDbAttributeDefinition() = default;

// The tag is checked before write access, so an invalid tag reports eInvalidInput even on a closed
// object.
Yqx::ErrorStatus YqDbAttributeDefinition::setTag(YqStringView tag) {
  if (!yqent::isValidAttributeTag(tag)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_tag.assign(tag);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbAttributeDefinition::setPrompt(YqStringView prompt) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_prompt.assign(prompt);
  return Yqx::eOk;
}

// Sets or clears the given bits and keeps all the others.
Yqx::ErrorStatus YqDbAttributeDefinition::setFlag(int bit, bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_flags = on ? (m_flags | bit) : (m_flags & ~bit);
  return Yqx::eOk;
}

// The bits used are 1 invisible, 2 constant, 4 verifiable and 8 preset.
Yqx::ErrorStatus YqDbAttributeDefinition::setInvisible(bool on) { return setFlag(1, on); }
Yqx::ErrorStatus YqDbAttributeDefinition::setConstant(bool on) { return setFlag(2, on); }
Yqx::ErrorStatus YqDbAttributeDefinition::setVerifiable(bool on) { return setFlag(4, on); }
Yqx::ErrorStatus YqDbAttributeDefinition::setPreset(bool on) { return setFlag(8, on); }

Yqx::ErrorStatus YqDbAttributeDefinition::setLockPositionInBlock(bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_lockPosition = on;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbAttributeDefinition::setFieldLength(int length) {
  if (length < 0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_fieldLength = length;
  return Yqx::eOk;
}

// Returns a new heap copy, or null when no MTEXT is set.
YqDbMText* YqDbAttributeDefinition::getMTextAttributeDefinition() const { return m_mtext.copy(); }

Yqx::ErrorStatus YqDbAttributeDefinition::setMTextAttributeDefinition(const YqDbMText* mtext) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_mtext.assign(mtext);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbAttributeDefinition::getGeomExtents(YqDbExtents& extents) const {
  return m_mtext.getGeomExtents(*this, extents);
}

// When an MTEXT is set, both it and the text base are moved.
Yqx::ErrorStatus YqDbAttributeDefinition::transformBy(const YqGeMatrix3d& xform) {
  return m_mtext.transformBy(*this, xform);
}
