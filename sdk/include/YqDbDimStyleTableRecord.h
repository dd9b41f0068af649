#pragma once
// YqDbDimStyleTableRecord: a dimension style (DXF DIMSTYLE). Only the values
// the host uses are fields; the file layer keeps the others.
//
// The values that format a measurement (see YqDbDimension.h), with their DXF
// group codes; the defaults are those a file without the group means:
//   DIMLUNIT 277  linear units: 1 scientific, 2 decimal (default), 3
//                 engineering, 4 architectural, 5 fractional, 6 decimal
//   DIMDEC   271  decimal places of linear values (4); for units 4 and 5
//                 the smallest fraction is 1/2^DIMDEC
//   DIMZIN    78  zero suppression (0): 4 leading zeros of decimals, 8
//                 trailing zeros; 0..3 feet and inches for units 3 and 4
//                 (0 drops zero feet and zero inches, 1 keeps both, 2 keeps
//                 zero feet, 3 keeps zero inches)
//   DIMRND    45  rounding of linear values to a multiple (0: none)
//   DIMLFAC  144  scale of linear measurements (1; a negative one counts as
//                 its magnitude)
//   DIMPOST    3  prefix and suffix of linear values: "<>" stands for the
//                 value, else the text is a suffix ("")
//   DIMDSEP  278  decimal separator, a character code (46 '.')
//   DIMAUNIT 275  angle units: 0 decimal degrees (default), 1 degrees
//                 minutes seconds, 2 grads, 3 radians, 4 (surveyor's) shown
//                 as decimal degrees
//   DIMADEC  179  decimal places of angles (0); -1 takes DIMDEC
//   DIMAZIN   79  zero suppression of angles (0): 1 leading, 2 trailing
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

  // Formatting values (table above). Setters answer eInvalidInput out of
  // range: units 1..6, places 0..8 (DIMADEC -1..8), DIMZIN 0..15, DIMAZIN
  // 0..3, DIMRND >= 0, DIMLFAC finite and not 0, DIMDSEP a character other
  // than 0.
  int dimlunit() const { return m_dimlunit; }
  Yqx::ErrorStatus setDimlunit(int v);
  int dimdec() const { return m_dimdec; }
  Yqx::ErrorStatus setDimdec(int v);
  int dimzin() const { return m_dimzin; }
  Yqx::ErrorStatus setDimzin(int v);
  double dimrnd() const { return m_dimrnd; }
  Yqx::ErrorStatus setDimrnd(double v);
  double dimlfac() const { return m_dimlfac; }
  Yqx::ErrorStatus setDimlfac(double v);
  const YqString& dimpost() const { return m_dimpost; }
  Yqx::ErrorStatus setDimpost(YqStringView v);
  int dimdsep() const { return m_dimdsep; }
  Yqx::ErrorStatus setDimdsep(int v);
  int dimaunit() const { return m_dimaunit; }
  Yqx::ErrorStatus setDimaunit(int v);
  int dimadec() const { return m_dimadec; }
  Yqx::ErrorStatus setDimadec(int v);
  int dimazin() const { return m_dimazin; }
  Yqx::ErrorStatus setDimazin(int v);

  YqDbDimStyleTableRecord* clone() const override { return new YqDbDimStyleTableRecord(*this); }

 protected:
  YqDbDimStyleTableRecord(const YqDbDimStyleTableRecord&) = default;
  YqDbDimStyleTableRecord& operator=(const YqDbDimStyleTableRecord&) = default;

 private:
  double m_dimscale = 1.0;
  double m_dimasz = 0.18;
  double m_dimtxt = 0.18;
  YqDbObjectId m_dimtxsty;
  double m_dimrnd = 0.0;
  double m_dimlfac = 1.0;
  YqString m_dimpost;
  int m_dimlunit = 2;
  int m_dimdec = 4;
  int m_dimzin = 0;
  int m_dimdsep = '.';
  int m_dimaunit = 0;
  int m_dimadec = 0;
  int m_dimazin = 0;
};
