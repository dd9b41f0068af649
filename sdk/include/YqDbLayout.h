#pragma once
// YqDbLayout: a layout tab ("Model", "Layout1" ...), kept in the
// "ACAD_LAYOUT" dictionary. Its block table record (a space) points back to
// it with getLayoutId.
#include "YqDbObject.h"

class YqDbLayout : public YqDbObject {
  YQRX_DECLARE_MEMBERS(YqDbLayout)
 public:
  YqDbLayout();
  ~YqDbLayout() override;

  const YqString& layoutName() const { return m_name; }
  Yqx::ErrorStatus setLayoutName(YqStringView name);  // eInvalidInput when empty
  int tabOrder() const { return m_tabOrder; }  // 0 for "Model"
  Yqx::ErrorStatus setTabOrder(int order);
  YqDbObjectId getBlockTableRecordId() const { return m_blockId; }
  Yqx::ErrorStatus setBlockTableRecordId(YqDbObjectId block);
  bool isModelLayout() const { return m_tabOrder == 0; }

  YqDbLayout* clone() const override { return new YqDbLayout(*this); }

 protected:
  YqDbLayout(const YqDbLayout&) = default;
  YqDbLayout& operator=(const YqDbLayout&) = default;

 private:
  YqString m_name;
  YqDbObjectId m_blockId;
  int m_tabOrder = 0;
};
