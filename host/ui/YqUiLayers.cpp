/*
 * Composes the view's two layers and shifts a picture for a pan, both on 32-bit pixels row by row,
 * so any rectangle gives the same pixels as the whole.
 */
#include "YqUiLayers.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace yqui {

void composeOver(QImage& image, const QImage& drawing, const QImage& over, const QRect& rect) {
  const QRect r = rect & image.rect() & drawing.rect() & over.rect();
  if (r.isEmpty()) return;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const auto* below = reinterpret_cast<const uint32_t*>(drawing.constScanLine(y));
    const auto* above = reinterpret_cast<const uint32_t*>(over.constScanLine(y));
    auto* out = reinterpret_cast<uint32_t*>(image.scanLine(y));
    for (int x = r.left(); x <= r.right(); ++x) {
      // Fully transparent pixels copy the drawing and fully opaque ones the layer; only partial
      // alpha does the arithmetic below.
      const uint32_t o = above[x], alpha = o >> 24;
      if (alpha == 0) {
        out[x] = below[x];
        continue;
      }
      if (alpha == 255) {
        out[x] = o;
        continue;
      }
      // Premultiplied "over": each channel the layer's plus what shows through.
      const uint32_t d = below[x], keep = 255 - alpha;
      uint32_t c = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        // Each drawing channel is scaled by 255 - alpha with rounding, added to the layer's and
        // capped at 255: red 64 at alpha 128 over white gives 64 + 127 = 191, and the result is
        // always opaque.
        const uint32_t ch = ((o >> shift) & 0xFF) + (((d >> shift) & 0xFF) * keep + 127) / 255;
        c |= (ch > 255 ? 255 : ch) << shift;
      }
      out[x] = c;
    }
  }
}

void scroll(QImage& image, int dx, int dy) {
  const int w = image.width(), h = image.height();
  // A shift of the whole width or height or more, or no shift at all, leaves the image untouched.
  if (std::abs(dx) >= w || std::abs(dy) >= h || (dx == 0 && dy == 0)) return;
  const int width = w - std::abs(dx);
  const int from = dx < 0 ? -dx : 0, to = dx > 0 ? dx : 0;
  // Rows in the order that reads each before it is written over.
  for (int k = 0; k < h - std::abs(dy); ++k) {
    // Moving down walks rows bottom up, so each source row above is read before it is overwritten;
    // memmove allows the overlap within a row, as with dx = 3 copying w - 3 pixels from column 0
    // to column 3.
    const int y = dy > 0 ? h - 1 - k : k;
    auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
    const auto* source = reinterpret_cast<const uint32_t*>(image.constScanLine(y - dy));
    std::memmove(row + to, source + from, sizeof(uint32_t) * width);
  }
}

}  // namespace yqui
