#pragma once
// YqUiFontMap: the Qt font a text style is drawn with. A TrueType style gets
// its own face when the system has it, else a metric-compatible one (Arial
// and Helvetica: DejaVu Sans; Times: DejaVu Serif; Courier: DejaVu Sans
// Mono; SimSun and other Chinese serif faces: Noto Serif CJK SC; SimHei and
// other Chinese sans faces: Noto Sans CJK SC). SHX fonts and big fonts have
// no outlines here: they map to DejaVu Sans, with Noto Sans CJK SC for the
// characters it lacks. Every font falls back to Noto Sans CJK SC so Chinese
// text always has glyphs.
//
// Fonts are made at one reference pixel size; the painter scales them.
// Threads: one thread at a time per map (the painter's on the GUI thread;
// YqUiTextMetrics keeps its own under its mutex).
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <memory>
#include <unordered_map>

#include "YqGiTextStyle.h"

class YqUiFontMap {
 public:
  // Pixel size of the fonts handed out.
  static constexpr double kReferencePx = 100.0;

  struct Face {
    QFont font;
    double capHeight = 70.0;  // in pixels at kReferencePx
    std::unique_ptr<QFontMetricsF> metrics;
    // A text's height is its face's cap height: a length in glyph pixels
    // (at kReferencePx) times scale(height) is that length in the text's
    // units. The painter draws and YqUiTextMetrics measures by this rule.
    double scale(double height) const { return height / capHeight; }
  };

  YqUiFontMap();
  // The face of a style (cached by style record; a style without a record by
  // its file and face names).
  const Face& face(const YqGiTextStyle& style);
  // The family a style's font file or face name maps to.
  static QString familyFor(const YqGiTextStyle& style);

 private:
  std::unordered_map<QString, std::unique_ptr<Face>> m_faces;
};
