#pragma once
// YqDbAttributeDefinition: the template of an attribute in a block
// definition (DXF ATTDEF). The text base holds the default value; tag()
// names the attribute and prompt() is asked when a reference is inserted.
// A multi-line definition also keeps its text as a YqDbMText copy
// (YqDbAttributeMText, shared with the attribute).
#include "YqDbAttributeMText.h"
#include "YqDbText.h"

class YqDbAttributeDefinition : public YqDbText {
  YQRX_DECLARE_MEMBERS(YqDbAttributeDefinition)
 public:
  YqDbAttributeDefinition();
  YqDbAttributeDefinition(const YqGePoint3d& position, YqStringView text, YqStringView tag,
                          YqStringView prompt, YqDbObjectId style = YqDbObjectId());
  YqDbAttributeDefinition(const YqDbAttributeDefinition&) = default;
  YqDbAttributeDefinition& operator=(const YqDbAttributeDefinition&) = default;
  ~YqDbAttributeDefinition() override;

  const YqString& tagConst() const { return m_tag; }
  YqString tag() const { return m_tag; }
  // Tags hold no blanks and are not empty (eInvalidInput).
  Yqx::ErrorStatus setTag(YqStringView tag);
  YqString prompt() const { return m_prompt; }
  const YqString& promptConst() const { return m_prompt; }
  Yqx::ErrorStatus setPrompt(YqStringView prompt);

  // Flags (DXF 70): 1 invisible, 2 constant, 4 verify, 8 preset.
  bool isInvisible() const { return m_flags & 1; }
  Yqx::ErrorStatus setInvisible(bool on);
  bool isConstant() const { return m_flags & 2; }
  Yqx::ErrorStatus setConstant(bool on);
  bool isVerifiable() const { return m_flags & 4; }
  bool isVerify() const { return isVerifiable(); }
  Yqx::ErrorStatus setVerifiable(bool on);
  bool isPreset() const { return m_flags & 8; }
  Yqx::ErrorStatus setPreset(bool on);
  int flags() const { return m_flags; }
  bool lockPositionInBlock() const { return m_lockPosition; }
  Yqx::ErrorStatus setLockPositionInBlock(bool on);
  int fieldLength() const { return m_fieldLength; }
  Yqx::ErrorStatus setFieldLength(int length);

  // Multi-line form. getMTextAttributeDefinition returns a new copy that the
  // caller deletes, or null when the definition is single-line.
  bool isMTextAttributeDefinition() const { return m_mtext.isOn(); }
  YqDbMText* getMTextAttributeDefinition() const;
  // Copies mtext and makes the definition multi-line; null makes it
  // single-line again.
  Yqx::ErrorStatus setMTextAttributeDefinition(const YqDbMText* mtext);
  const YqDbMText& mtextAttributeDefinitionConst() const { return m_mtext.mtext(); }

  // The multi-line text's box for a multi-line definition, else the text's.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbAttributeDefinition* clone() const override { return new YqDbAttributeDefinition(*this); }

 protected:
  // Drawn (as its tag) only outside block definitions, where a reference
  // shows its attribute instead; a constant one shows its value.
  uint32_t subSetAttributes(YqGiDrawableTraits* traits) override;
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  Yqx::ErrorStatus setFlag(int bit, bool on);

  YqString m_tag;
  YqString m_prompt;
  YqDbAttributeMText m_mtext;
  int m_flags = 0;
  int m_fieldLength = 0;
  bool m_lockPosition = false;
};
