#pragma once
// The font and shape of a text as the drawing's text style record gives it:
// the font file (an SHX name or a TrueType file), the TrueType face name when
// the style names one, the big font for CJK characters of SHX styles, and the
// style's flags.
#include "YqDbObjectId.h"
#include "YqErrorStatus.h"
#include "YqString.h"

class YqGiTextStyle {
 public:
  enum Flags : uint8_t { kVertical = 1, kBackward = 2, kUpsideDown = 4 };

  YqGiTextStyle() = default;

  // Fills this from a text style record (STYLE). eNullObjectId, or the
  // opening status, when the record cannot be read; this is then unchanged.
  Yqx::ErrorStatus loadFromRecord(YqDbObjectId styleId);

  const YqString& fileName() const { return m_fileName; }
  void setFileName(YqStringView name) { m_fileName = YqString(name); }
  const YqString& bigFontFileName() const { return m_bigFontFileName; }
  void setBigFontFileName(YqStringView name) { m_bigFontFileName = YqString(name); }
  // The TrueType family (from the record's ACAD extended data); empty for an
  // SHX style.
  const YqString& typeface() const { return m_typeface; }
  void setTypeface(YqStringView face) { m_typeface = YqString(face); }
  bool isBold() const { return m_bold; }
  bool isItalic() const { return m_italic; }
  void setBoldItalic(bool bold, bool italic) { m_bold = bold; m_italic = italic; }

  double textSize() const { return m_textSize; }  // 0: not fixed
  void setTextSize(double size) { m_textSize = size; }
  double xScale() const { return m_xScale; }
  void setXScale(double factor) { m_xScale = factor; }
  double obliquingAngle() const { return m_oblique; }  // radians
  void setObliquingAngle(double angle) { m_oblique = angle; }
  uint8_t flags() const { return m_flags; }
  void setFlags(uint8_t flags) { m_flags = flags; }
  YqDbObjectId styleId() const { return m_styleId; }

 private:
  YqString m_fileName;
  YqString m_bigFontFileName;
  YqString m_typeface;
  YqDbObjectId m_styleId;
  double m_textSize = 0.0;
  double m_xScale = 1.0;
  double m_oblique = 0.0;
  uint8_t m_flags = 0;
  bool m_bold = false;
  bool m_italic = false;
};
