#pragma once
// YqTextHighlight: where the selected occurrence of the in-place text
// editor lies on the text, for the frame and the marks that show a hit.
//
// Rectangles are in the text's unrotated frame, relative to its insertion
// point: x along the first line's baseline, y up. Lines are the editor's
// plain text split at line breaks ("\r\n", "\r" or "\n"; MTEXT \P, \X, \N
// and ^J). Line k's baseline lies at y = -k * lineSpacing * height. Each
// character advances by the metrics' width at the layout's height and width
// factor; inline height and width codes of MTEXT, wrapping at the reference
// width and columns are not applied.
#include <vector>

#include "YqDbObjectId.h"

class CYqFindCmdTextEditor;
class YqDbMText;
class YqDbText;
class YqTextMetrics;

struct YqTextRect {
  double x = 0.0;  // left, from the insertion point
  double y = 0.0;  // bottom (the line's baseline)
  double width = 0.0;
  double height = 0.0;
  friend bool operator==(const YqTextRect&, const YqTextRect&) = default;
};

struct YqTextLayout {
  YqDbObjectId style;
  double height = 2.5;       // text height, > 0
  double widthFactor = 1.0;  // > 0
  double lineSpacing = 5.0 / 3.0;  // baseline distance in text heights

  // A single-line text's height, width factor and style.
  static YqTextLayout of(const YqDbText& text);
  // A multiline text's height and style; lines advance 5/3 * its line
  // spacing factor text heights.
  static YqTextLayout of(const YqDbMText& mtext);
};

class YqTextHighlight {
 public:
  // One rectangle per line the selected occurrence covers (lines it only
  // passes through with a line break give none), in text order, each as
  // wide as the occurrence's characters on that line and
  // metrics.lineHeight tall. Empty when nothing is selected or the layout
  // is invalid (height or width factor not positive).
  static std::vector<YqTextRect> selectionRects(const CYqFindCmdTextEditor& editor,
                                                const YqTextLayout& layout,
                                                const YqTextMetrics& metrics);
};
