#pragma once
// YqUiTextMetrics: the text-metrics service of a process with a
// QGuiApplication. It measures with the face YqUiFontMap picks for the
// style, the face the painter draws with, scaled by the painter's rule (the
// text height is the height of the face's capitals and of its Chinese
// characters, YqUiFontMap::Face::scaleFor), so a
// text's box holds its painted ink. Advances are summed per code point (no
// kerning); the ink band is the union of the glyphs' tight bounds.
//
// Threads: measuring may run on any thread (the indexer's worker measures
// while the GUI thread paints). Every measurement takes one mutex; under it
// the service keeps its own font map and a cache of each face's glyphs by
// code point, so Qt's font objects are used by one thread at a time. Make
// and install it on the GUI thread, after the QGuiApplication.
#include <mutex>
#include <unordered_map>

#include "YqTextMetrics.h"
#include "YqUiFontMap.h"

class YqUiTextMetrics final : public YqTextMetrics {
 public:
  YqUiTextMetrics();
  ~YqUiTextMetrics() override;

  void advances(YqStringView text, YqDbObjectId style, double height, double widthFactor,
                std::vector<double>& advances) const override;
  void advancesInStyle(YqStringView text, const YqGiTextStyle& style, double height,
                       double widthFactor, std::vector<double>& advances) const override;
  // The cap height, which is the text height by the painter's rule.
  double lineHeight(YqDbObjectId style, double height) const override;
  void inkBand(YqStringView text, YqDbObjectId style, double height, double& descent,
               double& ascent) const override;

 private:
  // In glyph pixels at YqUiFontMap::kReferencePx, y up.
  struct Glyph {
    double advance = 0.0;
    double descent = 0.0;
    double ascent = 0.0;
  };
  using Glyphs = std::unordered_map<char32_t, Glyph>;

  // The face of a style and its glyph cache; m_mutex held.
  const YqUiFontMap::Face& faceOf(const YqGiTextStyle& style, Glyphs*& glyphs) const;
  static const Glyph& glyphOf(const YqUiFontMap::Face& face, Glyphs& glyphs, char32_t c);

  mutable std::mutex m_mutex;
  mutable YqUiFontMap m_fonts;
  mutable std::unordered_map<const YqUiFontMap::Face*, Glyphs> m_glyphs;
};
