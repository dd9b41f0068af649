#pragma once
// Find marks on the hits of one text search: each hit mapped onto the
// marks' neutral target. The occurrences of a text shared by several hits
// are found once, and a text is laid out once for all its marks.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "MarkPlacement.h"
#include "SharedText.h"
#include "YqTextSpan.h"

struct TextHit;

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
