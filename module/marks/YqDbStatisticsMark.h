#pragma once
// The mark of a counted figure: a label and the bound object.
#include "YqDbMark.h"

class YqDbStatisticsMark : public YqDbMark {
 public:
  YqDbStatisticsMark();
  ~YqDbStatisticsMark() override;

  static YqRxClass* desc();
  YqRxClass* isA() const override;

  YqDbObjectId boundObject() const { return m_bound; }
  const YqString& labelText() const { return m_labelText; }

  YqDbStatisticsMark* clone() const override { return new YqDbStatisticsMark(*this); }

 protected:
  YqDbStatisticsMark(const YqDbStatisticsMark&) = default;
  // The pin and the label, as shown.
  void subViewportDraw(YqGiViewportDraw* vd) override;

 private:
  YqDbObjectId m_labelStyle;
  YqString m_labelText;
  bool m_showLabel = true;
  bool m_showPin = true;
  YqDbObjectId m_bound;
};
