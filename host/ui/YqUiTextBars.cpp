/*
 * Measures each line of a text in its style's face, giving one set of lengths that both the
 * painter's bars and the colour probe's sketch use.
 */
#include "YqUiTextBars.h"

#include <QStringList>

#include "YqMTextParser.h"
#include "YqUiFontMap.h"
#include "YqUiStrings.h"

namespace yqui {

void textBarLengths(YqUiFontMap& fonts, const YqGiTextStyle& style, YqStringView string, bool raw,
                    std::vector<double>& lengths) {
  lengths.clear();
  const YqUiFontMap::Face& face = fonts.face(style);
  const YqString plain = raw ? YqString(string) : YqMTextParser::toPlainText(string);
  const QString text = toQString(plain);
  // Lines split on CRLF only; an empty line gets 0 without being measured.
  for (const QString& line : text.split(QStringLiteral("\r\n")))
    lengths.push_back(line.isEmpty() ? 0.0 : YqUiFontMap::lineLength(face, line));
}

}  // namespace yqui
