#pragma once
// The layout of an MTEXT: its contents cut into runs of one format each
// (colour, height, width factor, oblique, font), placed line by line, and
// the bars it draws (underline, overline, strike-through, fraction bars).
// Both the draw code and the extents use it, so the box is what is drawn.
// Widths come from YqTextMetrics::current().
#include <vector>

#include "YqGeVector3d.h"
#include "YqGiTextStyle.h"
#include "YqString.h"

class YqDbMText;

namespace yqent {

// In the MTEXT's own frame: x along its direction from the location, y up.
struct MTextRun {
  enum Kind { kText, kBar };
  Kind kind = kText;
  YqString text;               // kText
  double x = 0.0, y = 0.0;     // kText: baseline start; kBar: one end
  double x2 = 0.0, y2 = 0.0;   // kBar: the other end
  double width = 0.0;          // kText: the advance
  double height = 0.0;         // kText
  double widthFactor = 1.0;
  double oblique = 0.0;        // radians
  int colorIndex = -1;         // ACI from \C; -1: the entity's own
  bool hasRgb = false;         // \c: rgb (0xRRGGBB) instead
  uint32_t rgb = 0;
  YqString fontFamily;         // \f: the face asked for; empty: the style's
  bool bold = false, italic = false;
};

// A character of the plain text (YqDbMText::text()) as laid out, in the
// same frame as the runs: a stack is one glyph for its parts and separator,
// a tab one glyph of its blanks, a break ("\r\n") an empty glyph where its
// line ends, a blank cut off a wrapped line one past the line's end.
struct MTextGlyph {
  size_t plainBegin = 0, plainEnd = 0;  // its code units of the plain text
  double x = 0.0, y = 0.0;              // the left end of its baseline
  double width = 0.0;
  double height = 0.0;  // its run's text height
};

struct MTextLayout {
  std::vector<MTextRun> runs;  // in drawing order
  // Filled only when asked for (layoutMText's withGlyphs), in plain order.
  std::vector<MTextGlyph> glyphs;
  int lines = 0;
  // The box of the block (the reference width when set, the lines and the
  // glyphs' band otherwise), attachment applied.
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

// withGlyphs: also keep where each plain-text character went (drawing and
// extents leave it off and pay nothing for it).
MTextLayout layoutMText(const YqDbMText& mtext, bool withGlyphs = false);

// The MTEXT's frame in WCS: unit axes along its direction (in the plane of
// its normal) and up, and the unit normal.
void mtextFrame(const YqDbMText& mtext, YqGeVector3d& xDir, YqGeVector3d& yDir,
                YqGeVector3d& normal);

// The style a run is measured and drawn in: the MTEXT's own (base), with
// the face its font code chose.
YqGiTextStyle runStyle(const YqGiTextStyle& base, const YqString& family, bool bold, bool italic);

}  // namespace yqent
