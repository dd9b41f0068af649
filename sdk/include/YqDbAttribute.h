#pragma once
// YqDbAttribute: the value of one attribute of a block reference (DXF
// ATTRIB). It is owned by its reference (YqDbBlockReference::appendAttribute)
// and its text base holds the value. A multi-line attribute also keeps its
// text as a YqDbMText copy (YqDbAttributeMText, shared with the definition).
#include "YqDbAttributeMText.h"
#include "YqDbText.h"

class YqDbAttributeDefinition;

class YqDbAttribute : public YqDbText {
  YQRX_DECLARE_MEMBERS(YqDbAttribute)
 public:
  YqDbAttribute();
  YqDbAttribute(const YqGePoint3d& position, YqStringView text, YqStringView tag,
                YqDbObjectId style = YqDbObjectId());
  YqDbAttribute(const YqDbAttribute&) = default;
  YqDbAttribute& operator=(const YqDbAttribute&) = default;
  ~YqDbAttribute() override;

  // Copies the definition's text properties, tag, flags and multi-line form,
  // then applies blockTransform (the reference's block transform) as
  // transformBy does. Fails as transformBy does.
  Yqx::ErrorStatus setAttributeFromBlock(const YqDbAttributeDefinition& def,
                                         const YqGeMatrix3d& blockTransform);

  const YqString& tagConst() const { return m_tag; }
  YqString tag() const { return m_tag; }
  // Tags hold no blanks and are not empty (eInvalidInput).
  Yqx::ErrorStatus setTag(YqStringView tag);

  // Flags (DXF 70): 1 invisible, 2 constant, 4 verify, 8 preset.
  bool isInvisible() const { return m_flags & 1; }
  Yqx::ErrorStatus setInvisible(bool on);
  bool isConstant() const { return m_flags & 2; }
  Yqx::ErrorStatus setConstant(bool on);
  bool isVerifiable() const { return m_flags & 4; }
  bool isPreset() const { return m_flags & 8; }
  int flags() const { return m_flags; }
  Yqx::ErrorStatus setFlags(int flags);  // 0..15
  bool lockPositionInBlock() const { return m_lockPosition; }
  Yqx::ErrorStatus setLockPositionInBlock(bool on);
  int fieldLength() const { return m_fieldLength; }
  Yqx::ErrorStatus setFieldLength(int length);

  // Multi-line form. getMTextAttribute returns a new copy that the caller
  // deletes, or null when the attribute is single-line.
  bool isMTextAttribute() const { return m_mtext.isOn(); }
  YqDbMText* getMTextAttribute() const;
  // Copies mtext and makes the attribute multi-line; null makes it
  // single-line again.
  Yqx::ErrorStatus setMTextAttribute(const YqDbMText* mtext);
  const YqDbMText& mtextAttributeConst() const { return m_mtext.mtext(); }

  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbAttribute* clone() const override { return new YqDbAttribute(*this); }

 protected:
  // Invisible attributes are not drawn.
  uint32_t subSetAttributes(YqGiDrawableTraits* traits) override;
  // The multi-line form when it is on, else the single-line text.
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  Yqx::ErrorStatus setFlag(int bit, bool on);

  YqString m_tag;
  YqDbAttributeMText m_mtext;
  int m_flags = 0;
  int m_fieldLength = 0;
  bool m_lockPosition = false;
};
