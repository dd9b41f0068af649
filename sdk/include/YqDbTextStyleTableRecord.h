#pragma once
// YqDbTextStyleTableRecord: a text style (DXF STYLE). Flags bit 1 marks a
// shape file, bit 4 vertical text; the text generation flags (DXF 71) hold
// 2 backwards and 4 upside down.
#include "YqDbSymbolTableRecord.h"

class YqDbTextStyleTableRecord : public YqDbSymbolTableRecord {
  YQRX_DECLARE_MEMBERS(YqDbTextStyleTableRecord)
 public:
  YqDbTextStyleTableRecord();
  ~YqDbTextStyleTableRecord() override;

  const YqString& fileName() const { return m_fileName; }  // primary font file (DXF 3)
  Yqx::ErrorStatus setFileName(YqStringView name);
  const YqString& bigFontFileName() const { return m_bigFontFileName; }  // DXF 4
  Yqx::ErrorStatus setBigFontFileName(YqStringView name);
  double textSize() const { return m_textSize; }  // fixed height, 0 = not fixed (DXF 40)
  Yqx::ErrorStatus setTextSize(double size);      // eInvalidInput when negative
  double xScale() const { return m_xScale; }      // width factor (DXF 41)
  Yqx::ErrorStatus setXScale(double factor);      // eInvalidInput unless positive
  double obliquingAngle() const { return m_obliquingAngle; }  // radians (DXF 50 in degrees)
  Yqx::ErrorStatus setObliquingAngle(double angle);
  double priorSize() const { return m_priorSize; }  // last height used (DXF 42)
  Yqx::ErrorStatus setPriorSize(double size);
  int textGenerationFlags() const { return m_generationFlags; }
  Yqx::ErrorStatus setTextGenerationFlags(int flags);
  bool isShapeFile() const { return flags() & 1; }
  Yqx::ErrorStatus setIsShapeFile(bool on);
  bool isVertical() const { return flags() & 4; }
  Yqx::ErrorStatus setIsVertical(bool on);

  YqDbTextStyleTableRecord* clone() const override { return new YqDbTextStyleTableRecord(*this); }

 protected:
  YqDbTextStyleTableRecord(const YqDbTextStyleTableRecord&) = default;
  YqDbTextStyleTableRecord& operator=(const YqDbTextStyleTableRecord&) = default;

 private:
  YqString m_fileName;
  YqString m_bigFontFileName;
  double m_textSize = 0.0;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  double m_priorSize = 2.5;
  int16_t m_generationFlags = 0;
};
