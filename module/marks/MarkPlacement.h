#pragma once
// Marks made for search results: a find mark on a found text, a statistics
// mark on a counted figure. Each is appended to the layout that holds what
// it marks, bound to it (so it follows it), labelled in the drawing's
// current text style, and placed: a find mark at the matched characters, a
// statistics mark at the upper left corner of the figure. A mark that
// cannot be bound is erased at once.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "SharedText.h"
#include "YqDbObjectId.h"
#include "YqString.h"
#include "YqTextSpan.h"

class FindMarkAnchor;
struct FindEntHit;
struct TextHit;

struct MarkLook {
  YqString label;  // the hit's number
  bool showLabel = true;
  bool showPin = true;
};

// Find marks on the hits of one search: the occurrences of a text shared by
// several hits are found once, and a text is laid out once for all its
// marks.
class FindMarkPlacer {
 public:
  // The hits matched findText under the store's query flags.
  FindMarkPlacer(YqStringView findText, uint32_t flags);
  ~FindMarkPlacer();
  FindMarkPlacer(const FindMarkPlacer&) = delete;
  FindMarkPlacer& operator=(const FindMarkPlacer&) = delete;

  // A find mark on hit; the null id when the hit names no object or it
  // cannot be bound.
  YqDbObjectId place(const TextHit& hit, const MarkLook& look);

 private:
  YqString m_find;
  uint32_t m_flags;
  SharedText m_text;  // the text m_spans were found in
  std::vector<YqTextSpan> m_spans;
  std::unique_ptr<FindMarkAnchor> m_anchor;
};
// A statistics mark on the occurrence's first entity; the null id when there
// is none or it cannot be bound.
YqDbObjectId placeStatisticsMark(const FindEntHit& hit, const MarkLook& look);
