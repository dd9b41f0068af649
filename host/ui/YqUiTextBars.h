#pragma once
// YqUiTextBars: a text too low on screen to read (under
// YqUiPainterDraw::kMinTextPx) is drawn as one bar per line, as long as the
// line's glyphs, from a quarter to half its height above the baseline. The
// painter draws the bars of such a text and the colour probe keeps them in
// the entity's sketch; both take the lengths from here, so the two agree.
// Threads: the GUI thread only (the font map is).
#include <vector>

#include "YqString.h"

class YqGiTextStyle;
class YqUiFontMap;

namespace yqui {

// Line spacing of the lines of one text, in text heights (MTEXT's default).
constexpr double kTextLineStep = 1.6667;

// The length of each line of string (raw, or with MTEXT codes to resolve)
// in the face of style, in units of the text's em width (the text's
// direction vector): lengths[i] is line i's, 0 for an empty line.
void textBarLengths(YqUiFontMap& fonts, const YqGiTextStyle& style, YqStringView string, bool raw,
                    std::vector<double>& lengths);

}  // namespace yqui
