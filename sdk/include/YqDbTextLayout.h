#pragma once
// Text layout services: a single-line text as an equivalent multi-line text,
// and where characters of a multi-line text are drawn. Both measure with
// YqTextMetrics::current(), as the texts are drawn.
#include <memory>

#include "YqGePoint3d.h"

class YqDbMText;
class YqDbText;

// A multi-line text (not in a database; the caller deletes it) whose plain
// text is text's displayed text, character for character, drawn where text
// draws it: the alignment as the matching attachment (left, centre, right;
// baseline and bottom as bottom, middle, top), the location chosen so the
// characters start where the text's do, with its height, direction, normal
// (turned over for a text mirrored in X), style, and its width factor and
// oblique angle as \W and \Q codes when they differ from the style's. Fitted
// and aligned texts keep the width factor and height they are drawn with.
// A multi-line attribute or definition answers a copy of its MTEXT form.
// Null for an empty displayed text.
YqDbMText* yqdbTextToMText(const YqDbText& text);

// The WCS point at the upper left of the characters [start, start + length)
// of mtext's plain text (YqDbMText::text(), "\r\n" a break), as the MTEXT is
// laid out and drawn: the left end of the first of them on its line, one
// text height (its run's) above that line's baseline. False for an empty
// range, a range outside the plain text, or a text that draws nothing.
bool yqdbMTextCharacterPosition(const YqDbMText& mtext, int start, int length, YqGePoint3d& at);

// The same for many ranges of one text (the marks of every match in it):
// laid out once, each range found by halving. Keeps its own copy of the
// text's frame, not the text.
class YqDbMTextCharacters {
 public:
  explicit YqDbMTextCharacters(const YqDbMText& mtext);
  ~YqDbMTextCharacters();
  YqDbMTextCharacters(const YqDbMTextCharacters&) = delete;
  YqDbMTextCharacters& operator=(const YqDbMTextCharacters&) = delete;

  bool position(int start, int length, YqGePoint3d& at) const;
  // The corner of the box the characters [start, start + length) fill on
  // the line of the first of them (baseline to one text height above) that
  // lies highest in the WCS, the leftmost of two as high: the upper left
  // corner of a text that is not turned, the upper end of one turned on
  // its side. False where position() is.
  bool topCorner(int start, int length, YqGePoint3d& at) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
