#pragma once
// The mark of a found text: the match inside the bound text object, the
// label and the transform of the block path it was reached through. Bound
// (bindObject), it follows its text through a BindObjectReactor.
#include "YqDbMark.h"

class YqDbFindMark : public YqDbMark {
 public:
  YqDbFindMark();
  ~YqDbFindMark() override;

  static YqRxClass* desc();
  YqRxClass* isA() const override;
  static YqDbFindMark* cast(const YqRxObject* p) {
    return const_cast<YqDbFindMark*>(dynamic_cast<const YqDbFindMark*>(p));
  }

  // Setters answer eNotOpenForWrite unless the mark is open for write (or in
  // no database).
  Yqx::ErrorStatus setFoundText(YqStringView text);
  Yqx::ErrorStatus setMatchStart(int start);
  Yqx::ErrorStatus setMatchLength(int length);
  Yqx::ErrorStatus setLabelStyle(YqDbObjectId style);
  Yqx::ErrorStatus setLabelText(YqStringView text);
  Yqx::ErrorStatus setShowLabel(bool show);
  Yqx::ErrorStatus setShowPin(bool show);
  Yqx::ErrorStatus setTransform(const YqGeMatrix3d& xform);

  const YqString& foundText() const { return m_foundText; }
  int matchStart() const { return m_matchStart; }
  int matchLength() const { return m_matchLength; }
  YqDbObjectId labelStyle() const { return m_labelStyle; }
  const YqString& labelText() const { return m_labelText; }
  bool showLabel() const { return m_showLabel; }
  bool showPin() const { return m_showPin; }
  YqDbObjectId boundObject() const { return m_bound; }
  YqDbObjectId container() const { return m_container; }
  const YqGeMatrix3d& hitTransform() const { return m_xform; }
  bool isAttribute() const { return m_attribute; }

  // Binds the mark (in a database, open for write) to the text bound,
  // reached through the block reference container (null when the text lies
  // in a layout): the mark takes the layer of the container, else of the
  // text, and follows it. eAlreadyBound when the mark is bound already or
  // bound is not a valid object; else the status of opening what it
  // follows.
  Yqx::ErrorStatus bindObject(YqDbObjectId bound, YqDbObjectId container, bool attribute);

  YqDbFindMark* clone() const override { return new YqDbFindMark(*this); }

 protected:
  YqDbFindMark(const YqDbFindMark&) = default;
  // The pin and the label, as shown.
  void subViewportDraw(YqGiViewportDraw* vd) override;
  // The bind reactor hangs on the container when valid, else on the text.
  YqDbObjectId followed() const override { return m_container.isValid() ? m_container : m_bound; }
  std::unique_ptr<YqDbObjectReactor> newBindReactor() const override;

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
