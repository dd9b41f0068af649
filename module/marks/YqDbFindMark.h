#pragma once
// The mark of a found text: the match inside the bound text object, the
// label and the transform of the block path it was reached through.
#include "YqDbMark.h"

class YqDbFindMark : public YqDbMark {
 public:
  YqDbFindMark();
  ~YqDbFindMark() override;

  static YqRxClass* desc();
  YqRxClass* isA() const override;

  const YqString& foundText() const { return m_foundText; }
  int matchStart() const { return m_matchStart; }
  int matchLength() const { return m_matchLength; }
  YqDbObjectId boundObject() const { return m_bound; }
  YqDbObjectId container() const { return m_container; }
  const YqGeMatrix3d& hitTransform() const { return m_xform; }
  bool isAttribute() const { return m_attribute; }

  YqDbFindMark* clone() const override { return new YqDbFindMark(*this); }

 protected:
  YqDbFindMark(const YqDbFindMark&) = default;
  // The pin and the label, as shown.
  void subViewportDraw(YqGiViewportDraw* vd) override;

 private:
  YqString m_foundText;
  int m_matchStart = 0;
  int m_matchLength = 0;
  YqDbObjectId m_labelStyle;
  bool m_showLabel = true;
  bool m_showPin = true;
  YqString m_labelText;
  YqDbObjectId m_bound;
  YqDbObjectId m_container;
  YqGeMatrix3d m_xform;
  bool m_attribute = false;
};
