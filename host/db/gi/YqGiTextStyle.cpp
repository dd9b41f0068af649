/*
 * Builds a drawing text style from a text style table record: loadFromRecord opens the record for
 * read, copies its font files, size, width factor, obliquing angle and generation flags into a
 * fresh style, then adds the TrueType typeface and bold/italic from the record's ACAD extended
 * data. Only after all of that does it replace *this, so a null id or a failed open returns its
 * status and leaves the style unchanged.
 */
#include "YqGiTextStyle.h"

#include "YqDbObject.h"
#include "YqDbTextStyleTableRecord.h"

namespace {

// A TrueType style names its family in its ACAD extended data: 1001 ACAD,
// 1000 the family, 1071 the font flags (bit 24 italic, bit 25 bold).
void readTypeface(const YqDbTextStyleTableRecord& rec, YqGiTextStyle& style) {
  YqResBufPtr xd(rec.xData(u"ACAD"));
  for (const YqResBuf* rb = xd.get(); rb; rb = rb->rbnext) {
    // Once a typeface is set, later 1000 entries leave it as it is.
    if (rb->restype == 1000 && style.typeface().empty()) style.setTypeface(rb->asString());
    if (rb->restype == 1071) {
      const int64_t flags = rb->asInt();
      style.setBoldItalic(flags & 0x2000000, flags & 0x1000000);
    }
  }
}

}  // namespace

Yqx::ErrorStatus YqGiTextStyle::loadFromRecord(YqDbObjectId styleId) {
  if (styleId.isNull()) return Yqx::eNullObjectId;
  YqDbObjectPointer<YqDbTextStyleTableRecord> rec(styleId, YqDb::kForRead);
  if (!rec) return rec.openStatus();
  YqGiTextStyle s;
  s.m_styleId = styleId;
  s.m_fileName = rec->fileName();
  s.m_bigFontFileName = rec->bigFontFileName();
  s.m_textSize = rec->textSize();
  s.m_xScale = rec->xScale();
  s.m_oblique = rec->obliquingAngle();
  const int gen = rec->textGenerationFlags();
  s.m_flags = static_cast<uint8_t>((rec->isVertical() ? kVertical : 0) | (gen & 2 ? kBackward : 0) |
                                   (gen & 4 ? kUpsideDown : 0));
  readTypeface(*rec.get(), s);
  *this = std::move(s);
  return Yqx::eOk;
}
