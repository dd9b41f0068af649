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
#include <vector>

#include "YqGiTextStyle.h"

class YqUiFontMap {
 public:
  // Pixel size of the fonts handed out.
  static constexpr double kReferencePx = 100.0;

  struct Face {
    QFont font;
    double capHeight = 70.0;        // in pixels at kReferencePx
    double ideographHeight = 90.0;  // the ink of a Chinese character, likewise
    std::unique_ptr<QFontMetricsF> metrics;
    // Advances by code point, in glyph pixels (lineLength's).
    mutable std::unordered_map<char32_t, double> advances;
    // A text's height is the height of its capital letters and of its
    // Chinese characters, as a drafting standard measures characters and an
    // SHX big font draws them: a length in glyph pixels (at kReferencePx)
    // of a run of wide characters (isWide) times wideScale(height), of any
    // other run times scale(height), is that length in the text's units.
    // The painter draws, YqUiTextMetrics measures and YqUiTextBars bars by
    // this rule.
    double scale(double height) const { return height / capHeight; }
    double wideScale(double height) const { return height / ideographHeight; }
    double scaleFor(char32_t c, double height) const {
      return isWide(c) ? wideScale(height) : scale(height);
    }
  };
  // East Asian wide and full-width characters (Han, kana, Hangul, full-width
  // forms), which the wide scale sizes.
  static bool isWide(char32_t c);
  // The stretches of a line that are all wide or all not, in order (code
  // units of the line).
  struct Run {
    qsizetype from = 0, length = 0;
    bool wide = false;
  };
  static void runsOf(const QString& line, std::vector<Run>& runs);
  // A line's length in a face for a text of height 1: the advances of its
  // characters (without kerning), each at its run's scale.
  static double lineLength(const Face& face, const QString& line);

  YqUiFontMap();
  // The face of a style (cached by style record; a style without a record by
  // its file and face names).
  const Face& face(const YqGiTextStyle& style);
  // The family a style's font file or face name maps to.
  static QString familyFor(const YqGiTextStyle& style);

 private:
  std::unordered_map<QString, std::unique_ptr<Face>> m_faces;
};
