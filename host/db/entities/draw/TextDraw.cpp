// Drawing of texts: single-line texts (and attributes and their
// definitions) in their frame per alignment, multi-line texts line by line.
// Widths come from the approximate advance of EntityGeom.h until glyphs are
// measured; the painter draws each line with its font.
#include <cmath>
#include <vector>

#include "../EntityGeom.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqGiGeometry.h"
#include "YqGiTextStyle.h"
#include "YqGiWorldDraw.h"
#include "YqTextMetrics.h"

namespace {

// Splits the plain text into lines at its breaks and, when width > 0, where
// a line would run past it (at the last blank, or between any two
// characters of a text without blanks, as CJK text wraps).
std::vector<YqString> layoutLines(const YqString& plain, YqDbObjectId style, double height,
                                  double width) {
  const YqTextMetrics& metrics = YqTextMetrics::current();
  std::vector<YqString> lines;
  size_t from = 0;
  while (from <= plain.size()) {
    size_t brk = plain.find(u"\r\n", from);
    YqString line = plain.substr(from, brk == YqString::npos ? YqString::npos : brk - from);
    while (width > 0.0 && line.size() > 1 && metrics.width(line, style, height, 1.0) > width) {
      size_t cut = 1;
      while (cut < line.size() && metrics.width(line.substr(0, cut + 1), style, height, 1.0) <= width)
        ++cut;
      const size_t blank = line.rfind(u' ', cut);
      if (blank != YqString::npos && blank > 0) cut = blank;
      lines.push_back(line.substr(0, cut));
      line.erase(0, cut);
      while (!line.empty() && line[0] == u' ') line.erase(0, 1);
    }
    lines.push_back(std::move(line));
    if (brk == YqString::npos) break;
    from = brk + 2;
  }
  return lines;
}

}  // namespace

void YqDbText::drawString(YqGiWorldDraw* wd, const YqString& shown) const {
  if (shown.empty()) return;
  YqGePoint3d origin;
  YqGeVector3d xDir, yDir;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  textBox(origin, xDir, yDir, x0, y0, x1, y1);
  double height = m_height, widthFactor = m_widthFactor;
  if (m_horzMode == YqDb::kTextAlign) height = y1 - y0;
  if (m_horzMode == YqDb::kTextFit) {
    const double natural = YqTextMetrics::current().width(shown, m_textStyle, height, 1.0);
    if (natural > 0.0 && x1 > x0) widthFactor = (x1 - x0) / natural;
  }
  YqGiTextStyle style;
  style.loadFromRecord(m_textStyle);
  // The frame's axes carry the mirror flags: the plane's normal follows them,
  // so a text mirrored in X reads backwards instead of upside down.
  const YqGeVector3d normal = xDir.crossProduct(yDir).normal();
  const YqGePoint3d start = origin + xDir * x0 + yDir * y0;
  wd->geometry().text(start, normal, xDir, height, widthFactor, m_oblique, shown, true, style);
}

bool YqDbText::subWorldDraw(YqGiWorldDraw* wd) {
  drawString(wd, displayedText());
  return true;
}

uint32_t YqDbAttribute::subSetAttributes(YqGiDrawableTraits* traits) {
  const uint32_t flags = YqDbText::subSetAttributes(traits);
  return isInvisible() ? flags | kDrawableIsInvisible : flags;
}

uint32_t YqDbAttributeDefinition::subSetAttributes(YqGiDrawableTraits* traits) {
  uint32_t flags = YqDbText::subSetAttributes(traits);
  bool inLayout = true;
  if (YqDbObjectPointer<YqDbBlockTableRecord> owner(ownerId(), YqDb::kForRead); owner)
    inLayout = owner->isLayout();
  if (isInvisible() || (!inLayout && !isConstant())) flags |= kDrawableIsInvisible;
  return flags;
}

bool YqDbAttributeDefinition::subWorldDraw(YqGiWorldDraw* wd) {
  drawString(wd, isConstant() ? displayedText() : YqDbText::convertSpecialCodes(tagConst()));
  return true;
}

bool YqDbMText::subWorldDraw(YqGiWorldDraw* wd) {
  const double h = m_textHeight;
  if (!(h > 0.0)) return true;
  const std::vector<YqString> lines = layoutLines(text(), m_textStyle, h, m_width);
  YqGiTextStyle style;
  style.loadFromRecord(m_textStyle);
  const YqGeVector3d normal = m_normal.length() > 0.0 ? m_normal.normal() : YqGeVector3d::kZAxis;
  YqGeVector3d xDir = m_direction - normal * m_direction.dotProduct(normal);
  xDir = xDir.length() > 0.0 ? xDir.normal() : normal.perpVector().normal();
  const YqGeVector3d yDir = normal.crossProduct(xDir);
  const double spacing = h * 5.0 / 3.0 * (m_lineSpacingFactor > 0.0 ? m_lineSpacingFactor : 1.0);
  const double total = h + spacing * (lines.size() - 1);
  const int a = std::clamp(static_cast<int>(m_attachment), 1, 9) - 1;
  const int col = a % 3, row = a / 3;
  const double firstBaseline = row == 0 ? -h : row == 1 ? total / 2.0 - h : total - h;
  const double widthFactor = style.xScale() > 0.0 ? style.xScale() : 1.0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const double w = YqTextMetrics::current().width(lines[i], m_textStyle, h, widthFactor);
    const double x = col == 0 ? 0.0 : col == 1 ? -w / 2.0 : -w;
    const YqGePoint3d at = m_location + xDir * x + yDir * (firstBaseline - spacing * i);
    if (wd->geometry().text(at, normal, xDir, h, widthFactor, style.obliquingAngle(), lines[i], true,
                            style))
      break;
  }
  return true;
}
