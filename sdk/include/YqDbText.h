#pragma once
// YqDbText: single-line text (DXF TEXT). Points are WCS; the rotation is
// radians in the object coordinate system (OCS) of normal().
//
// position() is the insertion point (the left end of the baseline);
// alignmentPoint() anchors every other alignment (and is the second point of
// kTextAlign and kTextFit). With the default alignment (kTextLeft,
// kTextBase) the alignment point is not used.
//
// The text string keeps its special codes as written; displayedText()
// resolves them (see convertSpecialCodes).
#include <vector>

#include "YqDbEntity.h"
#include "YqTextSpan.h"

class YqDbText : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbText)
 public:
  YqDbText();
  YqDbText(const YqGePoint3d& position, YqStringView text, YqDbObjectId style = YqDbObjectId(),
           double height = 2.5, double rotation = 0.0);
  YqDbText(const YqDbText&) = default;
  YqDbText& operator=(const YqDbText&) = default;
  ~YqDbText() override;

  YqString textString() const { return m_text; }
  const YqString& textStringConst() const { return m_text; }
  Yqx::ErrorStatus setTextString(YqStringView text);
  // The text as shown (special codes resolved).
  YqString displayedText() const { return convertSpecialCodes(m_text); }

  const YqGePoint3d& position() const { return m_position; }
  Yqx::ErrorStatus setPosition(const YqGePoint3d& p);
  const YqGePoint3d& alignmentPoint() const { return m_alignmentPoint; }
  Yqx::ErrorStatus setAlignmentPoint(const YqGePoint3d& p);
  bool isDefaultAlignment() const {
    return m_horzMode == YqDb::kTextLeft && m_vertMode == YqDb::kTextBase;
  }
  double height() const { return m_height; }
  Yqx::ErrorStatus setHeight(double height);  // > 0
  double rotation() const { return m_rotation; }
  Yqx::ErrorStatus setRotation(double angle);
  double widthFactor() const { return m_widthFactor; }
  Yqx::ErrorStatus setWidthFactor(double factor);  // > 0
  double oblique() const { return m_oblique; }
  Yqx::ErrorStatus setOblique(double angle);  // within (-85, 85) degrees
  YqDbObjectId textStyle() const { return m_textStyle; }
  Yqx::ErrorStatus setTextStyle(YqDbObjectId style);
  YqDb::TextHorzMode horizontalMode() const { return m_horzMode; }
  Yqx::ErrorStatus setHorizontalMode(YqDb::TextHorzMode mode);
  YqDb::TextVertMode verticalMode() const { return m_vertMode; }
  Yqx::ErrorStatus setVerticalMode(YqDb::TextVertMode mode);
  const YqGeVector3d& normal() const { return m_normal; }
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);
  double thickness() const { return m_thickness; }
  Yqx::ErrorStatus setThickness(double t);
  // Backward (DXF 71 flag 2) and upside down (flag 4).
  bool isMirroredInX() const { return m_mirroredX; }
  Yqx::ErrorStatus mirrorInX(bool on);
  bool isMirroredInY() const { return m_mirroredY; }
  Yqx::ErrorStatus mirrorInY(bool on);

  // The box of the text: it advances the width YqTextMetrics::current()
  // measures for displayedText() in the text's style, and stands one height
  // above its baseline (below it for kTextTop, centred for kTextVertMid and
  // kTextMid; kTextBottom is treated as the baseline). kTextAlign and
  // kTextFit span position..alignmentPoint, kTextAlign with the height scaled
  // as the text would be. The box is sheared by the oblique angle, turned by
  // the rotation, flipped by the mirror flags and extruded by the thickness.
  // eInvalidExtents for an empty displayed text.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Similarity transforms only. A mirroring turns the text backward
  // (toggles isMirroredInX) instead of turning its normal over, so a plan
  // text keeps its normal.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbText* clone() const override { return new YqDbText(*this); }

  // Where shown (codes already resolved) is drawn: the WCS start of its
  // baseline, the unit axes along the baseline and up the glyphs (mirror
  // flags applied), the height and width factor it is drawn with (kTextAlign
  // scales the height, kTextFit the width factor) and its advance.
  void baselineFrame(const YqString& shown, YqGePoint3d& start, YqGeVector3d& xDir,
                     YqGeVector3d& yDir, double& height, double& widthFactor, double& width) const;

  // Special codes of single-line text (case-insensitive):
  //   %%c diameter U+2205, %%d degree U+00B0, %%p plus-minus U+00B1,
  //   %%% a percent sign, %%u and %%o underline / overline toggles (shown
  //   as nothing), %%nnn (exactly three digits) the character with code
  //   nnn (code points 0..255 are Latin-1, so %%177 is the plus-minus sign);
  //   \U+XXXX the UTF-16 code unit XXXX. Any other "%%" stays as written.
  // spans (optional) receives, for every code unit of the result, the span
  // of the raw text it came from.
  static YqString convertSpecialCodes(YqStringView raw, std::vector<YqTextSpan>* spans = nullptr);

 protected:
  // Copies the text data (string, points, sizes, style, modes, normal,
  // flags) of other; the entity data (layer, colour...) stays.
  void copyTextData(const YqDbText& other);
  // The text's frame: the WCS anchor and unit axes along the baseline and up
  // the glyphs (flipped as the mirror flags say), and the local box.
  void textBox(YqGePoint3d& origin, YqGeVector3d& xDir, YqGeVector3d& yDir, double& x0, double& y0,
               double& x1, double& y1) const;

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;
  // Draws shown (codes already resolved) in the text's frame.
  void drawString(YqGiWorldDraw* wd, const YqString& shown) const;

 private:
  YqString m_text;
  YqGePoint3d m_position;
  YqGePoint3d m_alignmentPoint;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  YqDbObjectId m_textStyle;
  double m_height = 2.5;
  double m_rotation = 0.0;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  double m_thickness = 0.0;
  YqDb::TextHorzMode m_horzMode = YqDb::kTextLeft;
  YqDb::TextVertMode m_vertMode = YqDb::kTextBase;
  bool m_mirroredX = false;
  bool m_mirroredY = false;
};
