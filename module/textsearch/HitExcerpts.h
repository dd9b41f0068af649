#pragma once
// HitExcerpts: the text a result list shows for each hit: the part of its
// text around its occurrence (the whole text when it is short). The
// occurrences of a text are found once for all its hits, which share it.
//
// Threads: main thread only.
#include <vector>

#include "SharedText.h"
#include "YqString.h"
#include "YqTextSpan.h"

struct TextHit;

class HitExcerpts {
 public:
  // The hits matched find under the store's query flags.
  HitExcerpts(YqStringView find, uint32_t flags) : m_find(find), m_flags(flags) {}

  YqString of(const TextHit& hit);

 private:
  YqString m_find;
  uint32_t m_flags;
  SharedText m_text;
  std::vector<YqTextSpan> m_spans;
};
