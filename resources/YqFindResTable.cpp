// yqfindres: the text tables of the yqfind plug-in (see YqResourceLibrary.h
// for the interface the host reads).
#include <cstddef>

#include "YqResourceLibrary.h"

namespace {

#define YQ_RES_TEXT(id, text) \
  YqResStringEntry { id, sizeof(text) / sizeof(char16_t) - 1, text }

constexpr YqResStringEntry kChinese[] = {
#include "texts_zh.inc"
};

constexpr YqResStringEntry kEnglish[] = {
#include "texts_en.inc"
};

#undef YQ_RES_TEXT

template <size_t N>
constexpr bool idsStrictlyAscending(const YqResStringEntry (&table)[N]) {
  for (size_t i = 1; i < N; ++i)
    if (table[i - 1].id >= table[i].id) return false;
  return true;
}

static_assert(idsStrictlyAscending(kChinese), "texts_zh.inc: ids must be strictly ascending");
static_assert(idsStrictlyAscending(kEnglish), "texts_en.inc: ids must be strictly ascending");

}  // namespace

YQ_RES_EXPORT const YqResStringEntry* yqResStringTable(int language, size_t* count) {
  const YqResStringEntry* table = nullptr;
  size_t n = 0;
  if (language == kYqResChinese) {
    table = kChinese;
    n = sizeof(kChinese) / sizeof(kChinese[0]);
  } else if (language == kYqResEnglish) {
    table = kEnglish;
    n = sizeof(kEnglish) / sizeof(kEnglish[0]);
  }
  if (count != nullptr) *count = n;
  return table;
}
