// Drawing of texts: single-line texts (and attributes and their
// definitions) in their frame per alignment, multi-line texts run by run as
// MTextLayout places them. Widths come from YqTextMetrics::current(); the
// painter draws each run with its font.
#include <cmath>
#include <vector>

#include "../EntityGeom.h"
#include "../MTextLayout.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqGiGeometry.h"
#include "YqGiTextStyle.h"
#include "YqGiSubEntityTraits.h"
#include "YqGiWorldDraw.h"
#include "YqTextMetrics.h"

// The frame comes from textBox: start is the box's (x0,y0) corner mapped through the axes. Aligned
// text takes the box's height, and fitted text scales its width factor so its natural width fills
// the box. For example, a natural width of 20 in a box 30 wide gives a factor of 1.5.
void YqDbText::baselineFrame(const YqString& shown, YqGePoint3d& start, YqGeVector3d& xDir,
                             YqGeVector3d& yDir, double& height, double& widthFactor,
                             double& width) const {
  YqGePoint3d origin;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  textBox(origin, xDir, yDir, x0, y0, x1, y1);
  height = m_height;
  widthFactor = m_widthFactor;
  if (m_horzMode == YqDb::kTextAlign) height = y1 - y0;
  if (m_horzMode == YqDb::kTextFit) {
    const double natural = YqTextMetrics::current().width(shown, m_textStyle, height, 1.0);
    // A zero natural width or an empty box keeps the entity's own width factor.
    if (natural > 0.0 && x1 > x0) widthFactor = (x1 - x0) / natural;
  }
  start = origin + xDir * x0 + yDir * y0;
  width = x1 - x0;
}

void YqDbText::drawString(YqGiWorldDraw* wd, const YqString& shown) const {
  // Empty strings draw nothing, so no style is loaded for them.
  if (shown.empty()) return;
  YqGePoint3d start;
  YqGeVector3d xDir, yDir;
  double height = 0.0, widthFactor = 1.0, width = 0.0;
  baselineFrame(shown, start, xDir, yDir, height, widthFactor, width);
  YqGiTextStyle style;
  style.loadFromRecord(m_textStyle);
  // The frame's axes carry the mirror flags: the plane's normal follows them,
  // so a text mirrored in X reads backwards instead of upside down.
  const YqGeVector3d normal = xDir.crossProduct(yDir).normal();
  wd->geometry().text(start, normal, xDir, height, widthFactor, m_oblique, shown, true, style);
}

bool YqDbText::subWorldDraw(YqGiWorldDraw* wd) {
  drawString(wd, displayedText());
  return true;
}

uint32_t YqDbAttribute::subSetAttributes(YqGiDrawableTraits* traits) {
  const uint32_t flags = YqDbText::subSetAttributes(traits);
  // An invisible attribute adds the invisible flag to whatever the base text set.
  return isInvisible() ? flags | kDrawableIsInvisible : flags;
}

uint32_t YqDbAttributeDefinition::subSetAttributes(YqGiDrawableTraits* traits) {
  uint32_t flags = YqDbText::subSetAttributes(traits);
  // When the owner cannot be opened, the definition is treated as being in a layout, so only its
  // invisible flag can hide it.
  bool inLayout = true;
  if (YqDbObjectPointer<YqDbBlockTableRecord> owner(ownerId(), YqDb::kForRead); owner)
    inLayout = owner->isLayout();
  // Outside a layout, that is inside a block definition, only constant definitions stay visible.
  if (isInvisible() || (!inLayout && !isConstant())) flags |= kDrawableIsInvisible;
  return flags;
}

bool YqDbAttributeMText::worldDraw(YqGiWorldDraw* wd) { return m_mtext.worldDraw(wd); }

bool YqDbAttribute::subWorldDraw(YqGiWorldDraw* wd) {
  // A multi-line attribute draws through its mtext; otherwise it draws as single-line text.
  if (m_mtext.isOn()) return m_mtext.worldDraw(wd);
  return YqDbText::subWorldDraw(wd);
}

bool YqDbAttributeDefinition::subWorldDraw(YqGiWorldDraw* wd) {
  // A definition shows its value only when constant; otherwise its tag.
  if (isConstant() && m_mtext.isOn()) return m_mtext.worldDraw(wd);
  // The tag goes through convertSpecialCodes before drawing, as displayedText() is used for the
  // value.
  drawString(wd, isConstant() ? displayedText() : YqDbText::convertSpecialCodes(tagConst()));
  return true;
}

bool YqDbMText::subWorldDraw(YqGiWorldDraw* wd) {
  // The negated comparison also skips a NaN height, not only zero and negative ones.
  if (!(m_textHeight > 0.0)) return true;
  const yqent::MTextLayout layout = yqent::layoutMText(*this);
  YqGiTextStyle style;
  style.loadFromRecord(m_textStyle);
  YqGeVector3d xDir, yDir, normal;
  yqent::mtextFrame(*this, xDir, yDir, normal);
  // Maps layout coordinates into the text's plane from m_location along the frame axes.
  auto at = [&](double x, double y) { return m_location + xDir * x + yDir * y; };

  // Runs set their own colour; the entity's is restored after each and at
  // the end.
  YqGiSubEntityTraits& traits = wd->subEntityTraits();
  // The entity's index and true colour are captured before any run changes them, so restore can
  // bring back whichever it had.
  const uint16_t ownIndex = traits.color();
  const YqCmColor ownColor = traits.trueColor();
  bool recoloured = false;
  auto restore = [&] {
    if (!recoloured) return;
    if (ownColor.hasTrueColor())
      traits.setTrueColor(ownColor);
    else
      traits.setColor(ownIndex);
    recoloured = false;
  };
  for (const yqent::MTextRun& r : layout.runs) {
    if (r.hasRgb) {
      // rgb is packed with red in bits 16 to 23, green in bits 8 to 15 and blue in bits 0 to 7:
      // 0x336699 gives 0x33, 0x66 and 0x99.
      traits.setTrueColor(YqCmColor::byRgb(static_cast<uint8_t>(r.rgb >> 16),
                                           static_cast<uint8_t>(r.rgb >> 8), static_cast<uint8_t>(r.rgb)));
      recoloured = true;
    } else if (r.colorIndex >= 0) {
      traits.setColor(static_cast<uint16_t>(r.colorIndex));
      recoloured = true;
    } else {
      // A run with no colour of its own returns to the entity's colour if an earlier run changed
      // it.
      restore();
    }
    bool stop = false;
    if (r.kind == yqent::MTextRun::kBar) {
      const YqGePoint3d ends[2] = {at(r.x, r.y), at(r.x2, r.y2)};
      // A bar run, such as a stack's fraction line, is a two-point polyline between its two layout
      // points.
      stop = wd->geometry().polyline(2, ends, &normal);
    } else if (!r.text.empty()) {
      stop = wd->geometry().text(at(r.x, r.y), normal, xDir, r.height, r.widthFactor, r.oblique,
                                 r.text, true,
                                 yqent::runStyle(style, r.fontFamily, r.bold, r.italic));
    }
    // A true return from the geometry stops the remaining runs.
    if (stop) break;
  }
  // Runs after the loop as well, so a break or a recoloured last run still leaves the entity's
  // colour in place.
  restore();
  return true;
}
