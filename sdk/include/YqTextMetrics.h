#pragma once
// YqTextMetrics: the host's text-metrics service. It measures the plain
// (displayed) text of a text entity in the text's own unrotated frame:
// x along the baseline, y up.
//
// The service in use is process-wide: current() answers the one installed
// with setCurrent(), or headless() when none is. The headless model is
// deterministic and needs no fonts:
//   - a code point of East Asian width Wide or Fullwidth (Han, Kana,
//     Hangul, full-width forms) advances height * widthFactor;
//   - a nonspacing or enclosing mark (Mn, Me), and "\r" / "\n", advance 0;
//   - every other code point advances 0.6 * height * widthFactor;
//   - lineHeight is height, whatever the style.
//
// Every text width of the host comes from here: the entities' extents, their
// draw code's layout (alignment, wrapping, MTEXT runs) and the highlight of
// the in-place editor. The service lives in yqdb so the entities can measure;
// a process with a QGuiApplication (yqhost --png, the view) installs the Qt
// one (YqUiTextMetrics), so the boxes hold the painted ink. yqhost --console
// without --png keeps the headless model: its transcripts and the result
// store's extents stay the same on every machine.
//
// Threads: install (setCurrent) on the main thread before any drawing is
// read or indexed, and keep that service until no thread measures; measuring
// is const and may run on any thread (the indexer's worker measures while
// the main thread draws).
#include <vector>

#include "YqDbObjectId.h"
#include "YqString.h"

class YqGiTextStyle;

class YqTextMetrics {
 public:
  virtual ~YqTextMetrics();

  // advances[i] is the advance width of code unit i of text (so advances has
  // text.size() entries): the whole code point's width on its first unit,
  // 0 on a trailing surrogate. style: the text style (null for the
  // database default); height > 0; widthFactor > 0.
  virtual void advances(YqStringView text, YqDbObjectId style, double height, double widthFactor,
                        std::vector<double>& advances) const = 0;
  // The same for a text drawn in a style other than its record's (an MTEXT
  // run's font code): this base measures by style.styleId().
  virtual void advancesInStyle(YqStringView text, const YqGiTextStyle& style, double height,
                               double widthFactor, std::vector<double>& advances) const;
  // The height of one line's glyph box (baseline to cap line) for a style
  // and a text height.
  virtual double lineHeight(YqDbObjectId style, double height) const = 0;
  // The band the glyphs of text reach at a height: descent below the
  // baseline (>= 0) and ascent above it. This base (and so the headless
  // model) answers 0 and lineHeight(style, height).
  virtual void inkBand(YqStringView text, YqDbObjectId style, double height, double& descent,
                       double& ascent) const;
  // The advance of the whole text (the sum of advances()).
  double width(YqStringView text, YqDbObjectId style, double height, double widthFactor) const;
  double width(YqStringView text, const YqGiTextStyle& style, double height,
               double widthFactor) const;

  // The deterministic model described above.
  static const YqTextMetrics& headless();
  // The installed service, or headless().
  static const YqTextMetrics& current();
  // Installs metrics (not owned; must outlive its use); null restores the
  // headless model.
  static void setCurrent(const YqTextMetrics* metrics);
};
