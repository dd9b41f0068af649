/*
 * Measures text with Qt font metrics behind a single mutex. Each public call resolves the style's
 * face and its glyph cache, then walks the text one code point at a time. A glyph is measured with
 * QFontMetrics only on its first use per face, and later lookups hit the cache. Advances are
 * written at the index of each code point's first code unit, and inkBand keeps the largest scaled
 * descent and ascent. Style records are loaded before the lock is taken.
 */
#include "YqUiTextMetrics.h"

#include <QRectF>
#include <QString>
#include <algorithm>

#include "YqGiTextStyle.h"

namespace {

// Calls f(index of the first code unit, code point) for each code point.
template <typename F>
void forEachCodePoint(YqStringView text, F f) {
  // Decodes UTF-16: a high surrogate followed by a low one joins into one code point (0xD83D
  // 0xDE00 gives 0x1F600), while an unpaired surrogate passes through as itself.
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    char32_t c = text[i++];
    if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    f(at, c);
  }
}

}  // namespace

YqUiTextMetrics::YqUiTextMetrics() = default;
YqUiTextMetrics::~YqUiTextMetrics() = default;

const YqUiFontMap::Face& YqUiTextMetrics::faceOf(const YqGiTextStyle& style,
                                                 Glyphs*& glyphs) const {
  const YqUiFontMap::Face& face = m_fonts.face(style);
  // operator[] creates an empty cache the first time a face is used; the cache is keyed by the
  // face's address.
  glyphs = &m_glyphs[&face];
  return face;
}

const YqUiTextMetrics::Glyph& YqUiTextMetrics::glyphOf(const YqUiFontMap::Face& face,
                                                       Glyphs& glyphs, char32_t c) {
  auto it = glyphs.find(c);
  if (it != glyphs.end()) return it->second;
  Glyph g;
  // Carriage return and line feed keep zero advance and ink, so line breaks add no width.
  if (c != U'\r' && c != U'\n') {
    const QString s = QString::fromUcs4(&c, 1);
    g.advance = face.metrics->horizontalAdvance(s);
    const QRectF ink = face.metrics->tightBoundingRect(s);
    // A glyph with no ink keeps zero bounds; Qt's y grows downward, so the ascent is the negated
    // top.
    if (!ink.isEmpty()) {
      g.descent = std::max(0.0, ink.bottom());
      g.ascent = -ink.top();
    }
  }
  return glyphs.emplace(c, g).first->second;
}

void YqUiTextMetrics::advances(YqStringView text, YqDbObjectId style, double height,
                               double widthFactor, std::vector<double>& out) const {
  // The record is read before the lock: the mutex guards Qt objects only.
  YqGiTextStyle record;
  record.loadFromRecord(style);
  advancesInStyle(text, record, height, widthFactor, out);
}

void YqUiTextMetrics::advancesInStyle(YqStringView text, const YqGiTextStyle& style, double height,
                                      double widthFactor, std::vector<double>& out) const {
  // The low surrogate's slot stays 0, so the sum of out is the text's advance.
  out.assign(text.size(), 0.0);
  std::lock_guard<std::mutex> lock(m_mutex);
  Glyphs* glyphs = nullptr;
  const YqUiFontMap::Face& face = faceOf(style, glyphs);
  forEachCodePoint(text, [&](size_t at, char32_t c) {
    out[at] = glyphOf(face, *glyphs, c).advance * face.scaleFor(c, height) * widthFactor;
  });
}

double YqUiTextMetrics::lineHeight(YqDbObjectId /*style*/, double height) const { return height; }

void YqUiTextMetrics::inkBand(YqStringView text, YqDbObjectId style, double height,
                              double& descent, double& ascent) const {
  // Starts at zero descent and full height, so glyphs can only widen the band.
  descent = 0.0;
  ascent = height;
  // The record is read before the lock: the mutex guards Qt objects only.
  YqGiTextStyle record;
  record.loadFromRecord(style);
  std::lock_guard<std::mutex> lock(m_mutex);
  Glyphs* glyphs = nullptr;
  const YqUiFontMap::Face& face = faceOf(record, glyphs);
  forEachCodePoint(text, [&](size_t, char32_t c) {
    const Glyph& g = glyphOf(face, *glyphs, c);
    const double k = face.scaleFor(c, height);
    descent = std::max(descent, g.descent * k);
    ascent = std::max(ascent, g.ascent * k);
  });
}
