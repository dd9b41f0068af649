#pragma once
// Marks made for search results, placed from a neutral anchor: each feature
// maps its own hits onto FindMarkTarget or onto a figure's entity and
// corner. A mark is appended to the layout that holds what it marks, bound
// to it (so it follows it), labelled in the drawing's current text style,
// and placed: a find mark at the matched characters, a statistics mark at
// the given corner. A mark that cannot be bound is erased at once.
//
// Threads: main thread only.
#include "YqDbObjectId.h"
#include "YqGeMatrix3d.h"
#include "YqGePoint3d.h"
#include "YqString.h"

class FindMarkAnchor;

struct MarkLook {
  YqString label;  // the hit's number
  bool showLabel = true;
  bool showPin = true;
};

// The characters a find mark stands on.
struct FindMarkTarget {
  YqDbObjectId object;     // the text's entity (or attribute)
  YqDbObjectId outermost;  // the top reference it was reached through, else null
  bool attribute = false;  // object is a block attribute
  YqGeMatrix3d xform;      // object's transform below outermost, when the path cannot be walked
  YqStringView foundText;
  int matchStart = 0, matchLength = 0;
};

// A find mark on target; the anchor lays out the text (and keeps it for the
// next mark on the same text). The null id when the target names no object
// or it cannot be bound.
YqDbObjectId placeFindMark(const FindMarkTarget& target, const MarkLook& look, FindMarkAnchor& anchor);
// A statistics mark bound to figure (the occurrence's first entity) and
// standing at corner; the null id when it cannot be bound.
YqDbObjectId placeStatisticsMark(YqDbObjectId figure, const YqGePoint3d& corner, const MarkLook& look);
