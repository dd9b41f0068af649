#pragma once
// The mark of a counted figure: a label, and the shape it stands on, which
// it follows through a StatisticsBindObjectReactor once bound.
#include "YqDbMark.h"

class YqDbStatisticsMark : public YqDbMark {
 public:
  YqDbStatisticsMark();
  ~YqDbStatisticsMark() override;

  static YqRxClass* desc();
  YqRxClass* isA() const override;
  static YqDbStatisticsMark* cast(const YqRxObject* p) {
    return const_cast<YqDbStatisticsMark*>(dynamic_cast<const YqDbStatisticsMark*>(p));
  }

  // Setters answer eNotOpenForWrite unless the mark is open for write (or in
  // no database).
  Yqx::ErrorStatus setLabelStyle(YqDbObjectId style);
  Yqx::ErrorStatus setLabelText(YqString text);
  Yqx::ErrorStatus setShowLabel(bool show);
  Yqx::ErrorStatus setShowPin(bool show);

  YqDbObjectId boundObject() const { return m_bound; }
  YqDbObjectId labelStyle() const { return m_labelStyle; }
  const YqString& labelText() const { return m_labelText; }
  bool showLabel() const { return m_showLabel; }
  bool showPin() const { return m_showPin; }

  // Binds the mark (in a database, open for write) to a counted entity: the
  // mark takes its layer and follows it. eAlreadyBound when bound already or
  // the object is not valid; else the status of opening it.
  Yqx::ErrorStatus bindObject(YqDbObjectId object);

  YqDbStatisticsMark* clone() const override { return new YqDbStatisticsMark(*this); }

 protected:
  YqDbStatisticsMark(const YqDbStatisticsMark&) = default;
  // The pin and the label, as shown.
  void subViewportDraw(YqGiViewportDraw* vd) override;
  YqDbObjectId followed() const override { return m_bound; }
  std::unique_ptr<YqDbObjectReactor> newBindReactor() const override;

 private:
  YqDbObjectId m_labelStyle;
  YqString m_labelText;
  bool m_showLabel = true;
  bool m_showPin = true;
  YqDbObjectId m_bound;
};
