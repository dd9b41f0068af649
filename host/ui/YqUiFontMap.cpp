/*
 * Picks the Qt font family a text style is drawn in, builds and caches a face for each style, and
 * measures lines for it. familyFor takes the style's face name, else a TrueType file name without
 * its extension, else the sans or CJK sans face for a style with no outline font; an uninstalled
 * name goes through the substitution table. face() keys its cache on face, file, big font, bold
 * and italic. runsOf and lineLength walk a line by code point, pairing surrogates and telling wide
 * characters from the rest; lineLength keeps each advance in the face once measured.
 */
#include "YqUiFontMap.h"

#include <QFontDatabase>
#include <QStringList>
#include <unicode/uchar.h>

#include "YqUiStrings.h"

namespace {

const QString kCjkSans = QStringLiteral("Noto Sans CJK SC");
const QString kCjkSerif = QStringLiteral("Noto Serif CJK SC");
const QString kSans = QStringLiteral("DejaVu Sans");


// Faces drawings name that Debian does not ship, and the installed faces
// with the same widths or the same look.
QString substitute(const QString& name) {
  // Matched by substring on the lowercased name, the first row in table order winning: "Arial
  // Narrow" contains "arial" and gets the sans face. No match gives an empty string, which
  // familyFor turns into the sans face.
  const QString n = name.toLower();
  struct Row {
    const char* key;
    const QString* family;
  };
  static const QString serif = QStringLiteral("DejaVu Serif"), mono = QStringLiteral("DejaVu Sans Mono");
  static const Row rows[] = {
      {"arial", &kSans},        {"helvetica", &kSans},       {"verdana", &kSans},
      {"tahoma", &kSans},       {"calibri", &kSans},         {"times", &serif},
      {"georgia", &serif},      {"courier", &mono},          {"consolas", &mono},
      {"simsun", &kCjkSerif},   {"nsimsun", &kCjkSerif},     {"宋体", &kCjkSerif},
      {"fangsong", &kCjkSerif}, {"仿宋", &kCjkSerif},        {"kaiti", &kCjkSerif},
      {"楷体", &kCjkSerif},     {"simhei", &kCjkSans},       {"黑体", &kCjkSans},
      {"microsoft yahei", &kCjkSans}, {"微软雅黑", &kCjkSans}, {"dengxian", &kCjkSans}};
  for (const Row& r : rows)
    if (n.contains(QString::fromUtf8(r.key))) return *r.family;
  return {};
}

}  // namespace

YqUiFontMap::YqUiFontMap() = default;

bool YqUiFontMap::isWide(char32_t c) {
  // Every code point below U+1100 counts as narrow without asking ICU, so Latin text skips the
  // property lookup.
  if (c < 0x1100) return false;
  const int width = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH);
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH;
}

QString YqUiFontMap::familyFor(const YqGiTextStyle& style) {
  QString face = yqui::toQString(style.typeface());
  QString file = yqui::toQString(style.fileName());
  // A face name wins over the file; only without one does a .ttf or .ttc file name stand in, less
  // its four-character extension: "simhei.ttf" becomes "simhei", which the table then maps.
  if (face.isEmpty() && file.endsWith(QStringLiteral(".ttf"), Qt::CaseInsensitive)) {
    face = file.left(file.size() - 4);
  } else if (face.isEmpty() && file.endsWith(QStringLiteral(".ttc"), Qt::CaseInsensitive)) {
    face = file.left(file.size() - 4);
  }
  if (face.isEmpty()) {
    // An SHX font: Chinese big fonts read best in the CJK face.
    return style.bigFontFileName().empty() ? kSans : kCjkSans;
  }
  if (QFontDatabase::hasFamily(face)) return face;
  const QString sub = substitute(face);
  return sub.isEmpty() ? kSans : sub;
}

void YqUiFontMap::runsOf(const QString& line, std::vector<Run>& runs) {
  runs.clear();
  // i moves one or two code units per character and at keeps where it began, so runs count code
  // units: "AB国" gives {0, 2, narrow} and {2, 1, wide}.
  for (qsizetype i = 0; i < line.size();) {
    const qsizetype at = i;
    char32_t c = line[i++].unicode();
    // A high surrogate with no low one after it is taken as a code point on its own.
    if (QChar::isHighSurrogate(c) && i < line.size() && line[i].isLowSurrogate())
      c = QChar::surrogateToUcs4(static_cast<char16_t>(c), line[i++].unicode());
    const bool wide = isWide(c);
    if (runs.empty() || runs.back().wide != wide)
      runs.push_back({at, i - at, wide});
    else
      runs.back().length += i - at;
  }
}

double YqUiFontMap::lineLength(const Face& face, const QString& line) {
  double length = 0.0;
  for (qsizetype i = 0; i < line.size();) {
    const qsizetype at = i;
    char32_t c = line[i++].unicode();
    if (QChar::isHighSurrogate(c) && i < line.size() && line[i].isLowSurrogate())
      c = QChar::surrogateToUcs4(static_cast<char16_t>(c), line[i++].unicode());
    // The advance is measured only the first time a code point is met, from its code units alone,
    // so no kerning enters; scaleFor with height 1 divides by the cap or ideograph height: an
    // advance of 60 with a cap height of 70 adds about 0.857.
    auto [it, added] = face.advances.try_emplace(c, 0.0);
    if (added) it->second = face.metrics->horizontalAdvance(line.mid(at, i - at));
    length += it->second * face.scaleFor(c, 1.0);
  }
  return length;
}

const YqUiFontMap::Face& YqUiFontMap::face(const YqGiTextStyle& style) {
  QString key = yqui::toQString(style.typeface()) + QChar(u'|') + yqui::toQString(style.fileName()) + QChar(u'|') +
                yqui::toQString(style.bigFontFileName()) + QChar(u'|') + QChar(style.isBold() ? u'b' : u'-') +
                QChar(style.isItalic() ? u'i' : u'-');
  // operator[] makes an empty slot on first use; the Face lives behind a unique_ptr, so the
  // reference handed out stays valid when the map grows.
  auto& slot = m_faces[key];
  if (slot) return *slot;
  slot = std::make_unique<Face>();
  QFont font;
  // The CJK sans family comes second so characters the first family lacks still get glyphs.
  font.setFamilies(QStringList{familyFor(style), kCjkSans});
  font.setPixelSize(static_cast<int>(kReferencePx));
  font.setBold(style.isBold());
  font.setItalic(style.isItalic());
  font.setKerning(true);
  slot->font = font;
  slot->metrics = std::make_unique<QFontMetricsF>(font);
  const double cap = slot->metrics->capHeight();
  // A face reporting a cap height of a pixel or less falls back to 0.7 of the reference size (70
  // at 100 pixels); the ideograph height likewise to 0.9.
  slot->capHeight = cap > 1.0 ? cap : 0.7 * kReferencePx;
  // 国 fills its square as most Chinese characters do.
  const double ideograph = slot->metrics->tightBoundingRect(QStringLiteral("国")).height();
  slot->ideographHeight = ideograph > 1.0 ? ideograph : 0.9 * kReferencePx;
  return *slot;
}
