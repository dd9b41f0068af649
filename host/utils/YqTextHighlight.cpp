/*
 * Computes the rectangles that highlight an editor's selection in a drawn text. YqTextLayout::of
 * takes style, height and either the width factor or the line spacing from a single-line or a
 * multiline text object. selectionRects walks the editor's plain text up to the selection end and
 * sums per-unit advances from YqTextMetrics to find x positions. Each line break starts a new
 * line, so a selection over two lines yields two rectangles.
 */
#include "YqTextHighlight.h"

#include "CYqFindCmdTextEditor.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqTextMetrics.h"

YqTextLayout YqTextLayout::of(const YqDbText& text) {
  YqTextLayout layout;
  layout.style = text.textStyle();
  layout.height = text.height();
  layout.widthFactor = text.widthFactor();
  return layout;
}

YqTextLayout YqTextLayout::of(const YqDbMText& mtext) {
  YqTextLayout layout;
  layout.style = mtext.textStyle();
  layout.height = mtext.textHeight();
  // Line pitch as a multiple of the height: factor 1.0 gives 5/3, so lines of height 2.5 lie about
  // 4.17 apart.
  layout.lineSpacing = 5.0 / 3.0 * mtext.lineSpacingFactor();
  return layout;
}

std::vector<YqTextRect> YqTextHighlight::selectionRects(const CYqFindCmdTextEditor& editor,
                                                        const YqTextLayout& layout,
                                                        const YqTextMetrics& metrics) {
  std::vector<YqTextRect> rects;
  YqTextSpan range;
  // No selection, or a zero, negative or NaN height or width factor, gives no rectangles; the
  // negated comparisons are what catch NaN.
  if (!editor.selectedRange(range) || !(layout.height > 0.0) || !(layout.widthFactor > 0.0))
    return rects;
  const YqString plain = editor.getTextInTxtEditor();
  // A selection ending past the text is rejected before any unit is read.
  if (range.end > plain.size()) return rects;
  std::vector<double> widths;
  metrics.advances(plain, layout.style, layout.height, layout.widthFactor, widths);
  const double boxHeight = metrics.lineHeight(layout.style, layout.height);

  double x = 0.0;
  int line = 0;
  bool open = false;  // a rectangle of the current line is being widened
  for (uint32_t i = 0; i < range.end; ++i) {
    const char16_t c = plain[i];
    if (c == u'\r' || c == u'\n') {
      // A CR LF pair counts as one break; a lone CR or LF is also a break.
      if (c == u'\r' && i + 1 < plain.size() && plain[i + 1] == u'\n') ++i;
      x = 0.0;
      ++line;
      open = false;
      continue;
    }
    // Units without a measured advance add no width.
    const double w = i < widths.size() ? widths[i] : 0.0;
    if (i >= range.begin) {
      if (!open) {
        rects.push_back({x, -line * layout.lineSpacing * layout.height, 0.0, boxHeight});
        open = true;
      }
      rects.back().width += w;
    }
    x += w;
  }
  return rects;
}
