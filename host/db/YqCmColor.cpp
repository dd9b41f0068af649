// Colours. The standard index palette is derived from its rule rather than
// listed: 1..9 are fixed colours; 10..249 are 24 hues (15 degrees apart) of
// 10 entries each, alternating full and half saturation over five
// brightness levels; 250..255 are greys.
#include "YqCmColor.h"

#include <array>
#include <cmath>

namespace {
uint32_t packRgb(double r, double g, double b) {
  auto c = [](double v) {
    long x = std::lround(v * 255.0);
    return static_cast<uint32_t>(x < 0 ? 0 : x > 255 ? 255 : x);
  };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}

// Six-sector HSV conversion: hue / 60 picks the sector and f is the fraction within it. For
// example, hue 90, s 1, v 1 gives h 1.5, sector 1, f 0.5, q 0.5 and p 0, so the result is (0.5, 1,
// 0) = 0x80FF00. Sector 5 reaches the default branch; fmod keeps h below 6.
uint32_t hsvToRgb(double hueDeg, double s, double v) {
  double h = std::fmod(hueDeg, 360.0) / 60.0;
  int sector = static_cast<int>(h);
  double f = h - sector;
  double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return packRgb(v, t, p);
    case 1: return packRgb(q, v, p);
    case 2: return packRgb(p, v, t);
    case 3: return packRgb(p, q, v);
    case 4: return packRgb(t, p, v);
    default: return packRgb(v, p, q);
  }
}

// The table is built once, on the first call, as a function-local static. Entry 0 is black and is
// never returned by aciToRgb or nearestAci.
const std::array<uint32_t, 256>& palette() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    const uint32_t fixed[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    for (int i = 0; i < 10; ++i) t[i] = fixed[i];
    const double levels[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
    for (int i = 10; i < 250; ++i) {
      // Index 37 worked through: 27 / 10 gives hue step 2 (30 degrees). Shade 7 is odd, so
      // saturation is 0.5, and the brightness is levels[7 / 2] = levels[3] = 0.5.
      int hue = (i - 10) / 10, shade = (i - 10) % 10;
      t[i] = hsvToRgb(hue * 15.0, shade % 2 ? 0.5 : 1.0, levels[shade / 2]);
    }
    const double greys[6] = {0.2, 0.357, 0.518, 0.678, 0.839, 1.0};
    for (int i = 0; i < 6; ++i) t[250 + i] = packRgb(greys[i], greys[i], greys[i]);
    return t;
  }();
  return table;
}
}  // namespace

// Indices outside 1..255, including 0 and 256, give 0.
uint32_t YqCmColor::aciToRgb(int index) {
  return index >= 1 && index <= 255 ? palette()[static_cast<size_t>(index)] : 0;
}

// A linear search over indices 1..255 by squared RGB distance. Because the comparison is strict, a
// tie keeps the lower index. bestDist starts at -1, so index 1 always replaces the initial 7.
// 0xFF0000 matches index 1 at distance 0.
int YqCmColor::nearestAci(uint32_t rgb) {
  int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  int best = 7;
  long bestDist = -1;
  for (int i = 1; i <= 255; ++i) {
    uint32_t c = palette()[static_cast<size_t>(i)];
    long dr = r - static_cast<int>((c >> 16) & 0xFF), dg = g - static_cast<int>((c >> 8) & 0xFF),
         db = b - static_cast<int>(c & 0xFF);
    long d = dr * dr + dg * dg + db * db;
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}

YqCmColor YqCmColor::byAci(int index) {
  YqCmColor c;
  c.setColorIndex(index);
  return c;
}

YqCmColor YqCmColor::byRgb(uint8_t r, uint8_t g, uint8_t b) {
  YqCmColor c;
  c.setRGB(r, g, b);
  return c;
}

// The top byte picks the kind of colour. 0xC1 gives ByBlock (index 0). 0xC2 takes the low 24 bits
// as RGB, so 0xC2FF8000 gives (255, 128, 0). 0xC3 takes the low byte as an index, and a low byte
// of 0 gives a default colour. Any other top byte also gives a default colour.
YqCmColor YqCmColor::byColorWord(uint32_t word) {
  const uint8_t r = static_cast<uint8_t>(word >> 16), g = static_cast<uint8_t>(word >> 8),
                low = static_cast<uint8_t>(word);
  switch (word >> 24) {
    case 0xC1: return byAci(0);
    case 0xC2: return byRgb(r, g, low);
    case 0xC3: return low >= 1 ? byAci(low) : YqCmColor();
    default: return YqCmColor();
  }
}

// Returns the same convention setColorIndex accepts: 256 for ByLayer, 0 for ByBlock. For a true
// colour it returns the index that setRGB stored with it.
int YqCmColor::colorIndex() const {
  switch (m_method) {
    case kByLayer: return 256;
    case kByBlock: return 0;
    default: return m_aci;
  }
}

// An index outside 0..256 leaves the colour unchanged. Every accepted index clears the stored RGB.
void YqCmColor::setColorIndex(int index) {
  if (index < 0 || index > 256) return;
  m_rgb = 0;
  m_aci = 0;
  if (index == 0) {
    m_method = kByBlock;
  } else if (index == 256) {
    m_method = kByLayer;
  } else {
    m_method = kByAci;
    m_aci = static_cast<uint8_t>(index);
  }
}

void YqCmColor::setRGB(uint8_t r, uint8_t g, uint8_t b, int fallbackIndex) {
  m_method = kByColor;
  m_rgb = (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
  // If no fallback in 1..255 is given, the stored index comes from a 255-entry nearestAci search.
  m_aci = static_cast<uint8_t>(fallbackIndex >= 1 && fallbackIndex <= 255 ? fallbackIndex
                                                                          : nearestAci(m_rgb));
}

// NaN and infinities count as 0, and the value is clamped to 0..100. Alpha is then opaque-high:
// 40% transparent gives 60 * 2.55 = 153. The result is stored with the top-byte value 0x02 set.
YqCmTransparency YqCmTransparency::byAlphaPercent(double percentTransparent) {
  double p = std::isfinite(percentTransparent) ? percentTransparent : 0.0;
  p = p < 0 ? 0 : p > 100 ? 100 : p;
  long alpha = std::lround((100.0 - p) * 255.0 / 100.0);
  return YqCmTransparency(0x02000000u | static_cast<uint32_t>(alpha));
}
