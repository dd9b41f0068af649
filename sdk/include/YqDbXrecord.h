#pragma once
// YqDbXrecord: arbitrary application data as a result-buffer list (DXF
// XRECORD), usually kept in a dictionary.
#include "YqDbObject.h"

class YqDbXrecord : public YqDbObject {
  YQRX_DECLARE_MEMBERS(YqDbXrecord)
 public:
  YqDbXrecord();
  ~YqDbXrecord() override;

  // A copy of the list (null when empty); the caller frees it.
  Yqx::ErrorStatus rbChain(YqResBuf*& chain) const;
  const YqResBuf* data() const { return m_data.get(); }
  // Replaces the list with a copy of chain (null empties it).
  Yqx::ErrorStatus setFromRbChain(const YqResBuf* chain);
  int mergeStyle() const { return m_mergeStyle; }  // DXF 280
  Yqx::ErrorStatus setMergeStyle(int style);

  YqDbXrecord* clone() const override { return new YqDbXrecord(*this); }

 protected:
  YqDbXrecord(const YqDbXrecord& other);
  YqDbXrecord& operator=(const YqDbXrecord& other);

 private:
  YqResBufPtr m_data;
  int16_t m_mergeStyle = 1;
};
