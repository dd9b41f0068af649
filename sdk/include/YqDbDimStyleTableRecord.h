#pragma once
// YqDbDimStyleTableRecord: a dimension style (DXF DIMSTYLE). Only the values
// the host uses are fields; the file layer keeps the others.
#include "YqDbSymbolTableRecord.h"

class YqDbDimStyleTableRecord : public YqDbSymbolTableRecord {
  YQRX_DECLARE_MEMBERS(YqDbDimStyleTableRecord)
 public:
  YqDbDimStyleTableRecord();
  ~YqDbDimStyleTableRecord() override;

  double dimscale() const { return m_dimscale; }  // overall scale (DXF 40)
  Yqx::ErrorStatus setDimscale(double v);
  double dimasz() const { return m_dimasz; }      // arrow size (DXF 41)
  Yqx::ErrorStatus setDimasz(double v);
  double dimtxt() const { return m_dimtxt; }      // text height (DXF 140)
  Yqx::ErrorStatus setDimtxt(double v);
  YqDbObjectId dimtxsty() const { return m_dimtxsty; }  // text style (DXF 340)
  Yqx::ErrorStatus setDimtxsty(YqDbObjectId style);

  YqDbDimStyleTableRecord* clone() const override { return new YqDbDimStyleTableRecord(*this); }

 protected:
  YqDbDimStyleTableRecord(const YqDbDimStyleTableRecord&) = default;
  YqDbDimStyleTableRecord& operator=(const YqDbDimStyleTableRecord&) = default;

 private:
  double m_dimscale = 1.0;
  double m_dimasz = 0.18;
  double m_dimtxt = 0.18;
  YqDbObjectId m_dimtxsty;
};
