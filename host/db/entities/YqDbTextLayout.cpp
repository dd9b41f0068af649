#include "YqDbTextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "MTextLayout.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqGiTextStyle.h"
#include "YqMTextParser.h"

namespace {

// A format code with a number written so that it reads back exactly.
YqString numberCode(char16_t code, double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", value);
  YqString out = {u'\\', code};
  for (const char* c = buf; *c; ++c) out.push_back(static_cast<char16_t>(*c));
  out.push_back(u';');
  return out;
}

// Top, middle or bottom row of the attachment grid (0, 1, 2) for an
// alignment; the baseline sits on the bottom of a one-line MTEXT.
int attachmentRow(const YqDbText& text) {
  switch (text.horizontalMode()) {
    case YqDb::kTextMid: return 1;
    case YqDb::kTextAlign:
    case YqDb::kTextFit: return 2;
    default: break;
  }
  switch (text.verticalMode()) {
    case YqDb::kTextTop: return 0;
    case YqDb::kTextVertMid: return 1;
    default: return 2;
  }
}

int attachmentColumn(const YqDbText& text) {
  switch (text.horizontalMode()) {
    case YqDb::kTextCenter:
    case YqDb::kTextMid: return 1;
    case YqDb::kTextRight: return 2;
    default: return 0;
  }
}

}  // namespace

YqDbMText* yqdbTextToMText(const YqDbText& text) {
  if (const auto* attribute = YqDbAttribute::cast(&text); attribute && attribute->isMTextAttribute())
    return attribute->getMTextAttribute();
  if (const auto* definition = YqDbAttributeDefinition::cast(&text);
      definition && definition->isMTextAttributeDefinition())
    return definition->getMTextAttributeDefinition();
  const YqString shown = text.displayedText();
  if (shown.empty()) return nullptr;

  YqGePoint3d start;
  YqGeVector3d xDir, yDir;
  double height = 0.0, widthFactor = 1.0, width = 0.0;
  text.baselineFrame(shown, start, xDir, yDir, height, widthFactor, width);
  YqGiTextStyle style;
  style.loadFromRecord(text.textStyle());
  const double styleFactor = style.xScale() > 0.0 ? style.xScale() : 1.0;

  YqString contents;
  if (widthFactor != styleFactor) contents += numberCode(u'W', widthFactor);
  if (text.oblique() != style.obliquingAngle())
    contents += numberCode(u'Q', text.oblique() * 180.0 / std::numbers::pi);
  contents += YqMTextParser::escapeText(shown);

  const int row = attachmentRow(text), column = attachmentColumn(text);
  // A one-line MTEXT's baseline lies one height below a top attachment, half
  // of it below a middle one, on a bottom one; its characters start half the
  // line's advance left of a centre attachment, all of it left of a right one.
  const YqGePoint3d location =
      start + xDir * (0.5 * column * width) + yDir * (0.5 * (2 - row) * height);

  auto mtext = std::make_unique<YqDbMText>();
  mtext->setTextStyle(text.textStyle());
  mtext->setTextHeight(height);
  mtext->setNormal(xDir.crossProduct(yDir).normal());
  mtext->setDirection(xDir);
  mtext->setAttachment(static_cast<YqDbMText::AttachmentPoint>(3 * row + column + 1));
  mtext->setLocation(location);
  mtext->setContents(contents);
  return mtext.release();
}

bool yqdbMTextCharacterPosition(const YqDbMText& mtext, int start, int length, YqGePoint3d& at) {
  return YqDbMTextCharacters(mtext).position(start, length, at);
}

struct YqDbMTextCharacters::Impl {
  std::vector<yqent::MTextGlyph> glyphs;  // in plain order
  size_t plainSize = 0;
  YqGePoint3d location;
  YqGeVector3d xDir, yDir;

  bool span(int start, int length, const yqent::MTextGlyph*& first, const yqent::MTextGlyph*& last) const;
};

YqDbMTextCharacters::YqDbMTextCharacters(const YqDbMText& mtext) : m_impl(std::make_unique<Impl>()) {
  if (!(mtext.textHeight() > 0.0)) return;
  m_impl->plainSize = mtext.text().size();
  m_impl->glyphs = yqent::layoutMText(mtext, true).glyphs;
  YqGeVector3d normal;
  yqent::mtextFrame(mtext, m_impl->xDir, m_impl->yDir, normal);
  m_impl->location = mtext.location();
}

YqDbMTextCharacters::~YqDbMTextCharacters() = default;

// The glyphs of [start, start + length) on the line of the first of them:
// first and last; false for none.
bool YqDbMTextCharacters::Impl::span(int start, int length, const yqent::MTextGlyph*& first,
                                     const yqent::MTextGlyph*& last) const {
  if (start < 0 || length <= 0) return false;
  const size_t begin = static_cast<size_t>(start), end = begin + static_cast<size_t>(length);
  if (end > plainSize) return false;
  // The first glyph ending after begin; it must start before end.
  const auto it = std::partition_point(glyphs.begin(), glyphs.end(),
                                       [&](const yqent::MTextGlyph& g) { return g.plainEnd <= begin; });
  if (it == glyphs.end() || it->plainBegin >= end) return false;
  first = last = &*it;
  for (auto next = it + 1; next != glyphs.end() && next->plainBegin < end && next->y == it->y; ++next) last = &*next;
  return true;
}

bool YqDbMTextCharacters::position(int start, int length, YqGePoint3d& at) const {
  const yqent::MTextGlyph *first = nullptr, *last = nullptr;
  if (!m_impl->span(start, length, first, last)) return false;
  at = m_impl->location + m_impl->xDir * first->x + m_impl->yDir * (first->y + first->height);
  return true;
}

bool YqDbMTextCharacters::topCorner(int start, int length, YqGePoint3d& at) const {
  const yqent::MTextGlyph *first = nullptr, *last = nullptr;
  if (!m_impl->span(start, length, first, last)) return false;
  const double left = first->x, right = last->x + last->width;
  const double bottom = first->y, top = first->y + first->height;
  const double tie = 1e-9 * std::max(first->height, 1e-9);
  bool found = false;
  for (double x : {left, right})
    for (double y : {top, bottom}) {
      const YqGePoint3d p = m_impl->location + m_impl->xDir * x + m_impl->yDir * y;
      if (!found || p.y > at.y + tie || (std::abs(p.y - at.y) <= tie && p.x < at.x)) at = p;
      found = true;
    }
  return true;
}
