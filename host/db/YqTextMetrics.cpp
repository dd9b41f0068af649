/*
 * Text measurement through a replaceable process-wide model. HeadlessTextMetrics estimates
 * advances from Unicode properties alone. current() returns whatever setCurrent installed, or the
 * headless model when nothing is installed. Both width overloads fill a per-thread buffer with
 * per-unit advances and sum it.
 */
#include "YqTextMetrics.h"

#include "YqGiTextStyle.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <atomic>

namespace {

class HeadlessTextMetrics final : public YqTextMetrics {
 public:
  void advances(YqStringView text, YqDbObjectId /*style*/, double height, double widthFactor,
                std::vector<double>& out) const override {
    // There is one slot per UTF-16 unit. Each code point's advance goes at its first unit, so the
    // low half of a surrogate pair keeps 0.
    out.assign(text.size(), 0.0);
    const int32_t n = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < n;) {
      const int32_t at = i;
      UChar32 c;
      // U16_NEXT moves i past a whole surrogate pair; at keeps where the code point began.
      U16_NEXT(text.data(), i, n, c);
      out[static_cast<size_t>(at)] = advance(c) * height * widthFactor;
    }
  }

  double lineHeight(YqDbObjectId /*style*/, double height) const override { return height; }

 private:
  // The advance in text heights of a width factor of 1.
  static double advance(UChar32 c) {
    if (c == u'\r' || c == u'\n') return 0.0;
    const int8_t type = u_charType(c);
    // Combining marks attach to the previous character and add no width.
    if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK) return 0.0;
    const int width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    // Wide and fullwidth characters take a full text height and everything else 0.6. At height 2
    // and width factor 1, "ab" measures 0.6*2 + 0.6*2 = 2.4.
    if (width == U_EA_WIDE || width == U_EA_FULLWIDTH) return 1.0;
    return 0.6;
  }
};

// The pointer is not owned: an installed model must outlive every use of current().
std::atomic<const YqTextMetrics*> g_current{nullptr};

}  // namespace

YqTextMetrics::~YqTextMetrics() = default;

void YqTextMetrics::inkBand(YqStringView /*text*/, YqDbObjectId style, double height,
                            double& descent, double& ascent) const {
  // The default ink band runs from the baseline up one line height, with no descent.
  descent = 0.0;
  ascent = lineHeight(style, height);
}

void YqTextMetrics::advancesInStyle(YqStringView text, const YqGiTextStyle& style, double height,
                                    double widthFactor, std::vector<double>& out) const {
  advances(text, style.styleId(), height, widthFactor, out);
}

namespace {

double sum(const std::vector<double>& units) {
  double total = 0.0;
  for (double a : units) total += a;
  return total;
}

}  // namespace

double YqTextMetrics::width(YqStringView text, YqDbObjectId style, double height,
                            double widthFactor) const {
  if (text.empty()) return 0.0;
  // The buffer is reused per thread, so repeated measurements do not allocate each time and
  // threads do not share it.
  thread_local std::vector<double> units;
  advances(text, style, height, widthFactor, units);
  return sum(units);
}

double YqTextMetrics::width(YqStringView text, const YqGiTextStyle& style, double height,
                            double widthFactor) const {
  if (text.empty()) return 0.0;
  thread_local std::vector<double> units;
  advancesInStyle(text, style, height, widthFactor, units);
  return sum(units);
}

const YqTextMetrics& YqTextMetrics::headless() {
  static const HeadlessTextMetrics model;
  return model;
}

const YqTextMetrics& YqTextMetrics::current() {
  // The acquire load pairs with the release store in setCurrent, so a model installed on another
  // thread is seen fully built.
  const YqTextMetrics* installed = g_current.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : headless();
}

// Passing null switches current() back to the headless model.
void YqTextMetrics::setCurrent(const YqTextMetrics* metrics) {
  g_current.store(metrics, std::memory_order_release);
}
