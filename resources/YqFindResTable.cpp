// yqfindres: the text tables of the yqfind plug-in (see YqResourceLibrary.h
// for the interface the host reads).
#include <cstddef>

#include "YqFindText.h"
#include "YqResourceLibrary.h"

namespace {

#define YQ_RES_ENTRY(id, text) \
  YqResStringEntry { id, sizeof(text) / sizeof(char16_t) - 1, text }

#define YQ_RES_TEXT(id, name, text) YQ_RES_ENTRY(id, text)
#define YQ_RES_TEXT_EN_BUILTIN(id, name, text) YQ_RES_ENTRY(id, text)
#define YQ_RES_UNLISTED(id, name)
constexpr YqResStringEntry kChinese[] = {
#include "texts_zh.inc"
};
#undef YQ_RES_TEXT
#undef YQ_RES_TEXT_EN_BUILTIN
#undef YQ_RES_UNLISTED

#define YQ_RES_TEXT(id, text) YQ_RES_ENTRY(id, text)
constexpr YqResStringEntry kEnglish[] = {
#include "texts_en.inc"
};
#undef YQ_RES_TEXT
#undef YQ_RES_ENTRY

constexpr size_t kCount = sizeof(kChinese) / sizeof(kChinese[0]);

template <size_t N>
constexpr bool idsStrictlyAscending(const YqResStringEntry (&table)[N]) {
  for (size_t i = 1; i < N; ++i)
    if (table[i - 1].id >= table[i].id) return false;
  return true;
}

static_assert(idsStrictlyAscending(kChinese), "texts_zh.inc: ids must be strictly ascending");
static_assert(idsStrictlyAscending(kEnglish), "texts_en.inc: ids must be strictly ascending");

// Every text in both languages: the tables hold the same ids.
constexpr bool sameIds() {
  if (sizeof(kEnglish) / sizeof(kEnglish[0]) != kCount) return false;
  for (size_t i = 0; i < kCount; ++i)
    if (kChinese[i].id != kEnglish[i].id) return false;
  return true;
}
static_assert(sameIds(), "texts_zh.inc and texts_en.inc must hold the same ids");

// The placeholders of a text in order ("%s", "%d": 's', 'd'), or "!" for a
// '%' that is neither; at most 8.
struct Placeholders {
  char kinds[9] = {};
  constexpr bool operator==(const Placeholders& other) const {
    for (size_t i = 0; i < sizeof(kinds); ++i)
      if (kinds[i] != other.kinds[i]) return false;
    return true;
  }
};
constexpr Placeholders placeholders(const YqResStringEntry& e) {
  Placeholders p;
  size_t n = 0;
  for (unsigned i = 0; i < e.length; ++i) {
    if (e.text[i] != u'%') continue;
    const char16_t next = i + 1 < e.length ? e.text[i + 1] : u'\0';
    if (n == 8 || (next != u's' && next != u'd')) return Placeholders{{'!'}};
    p.kinds[n++] = static_cast<char>(next);
    ++i;
  }
  return p;
}

// The first id whose two texts differ in their placeholders (findResFormat
// fills them in order, so a translation must keep them) or hold a stray
// '%', or 0.
constexpr unsigned firstPlaceholderMismatch() {
  if (!sameIds()) return 0;  // said above
  for (size_t i = 0; i < kCount; ++i) {
    const Placeholders zh = placeholders(kChinese[i]);
    if (zh.kinds[0] == '!' || !(zh == placeholders(kEnglish[i]))) return kChinese[i].id;
  }
  return 0;
}
static_assert(firstPlaceholderMismatch() == 0,
              "texts_zh.inc and texts_en.inc: the texts of the id in the note differ in their placeholders");

constexpr const YqResStringEntry* find(const YqResStringEntry* table, YqFindText name) {
  for (size_t i = 0; i < kCount; ++i)
    if (table[i].id == static_cast<unsigned>(name)) return &table[i];
  return nullptr;
}
constexpr bool sameText(const YqResStringEntry& a, const YqResStringEntry& b) {
  if (a.length != b.length) return false;
  for (unsigned i = 0; i < a.length; ++i)
    if (a.text[i] != b.text[i]) return false;
  return true;
}

// A count's forms (YqFindText.h): listed, one text in Chinese, two in
// English, each with the one "%d" that takes the count.
constexpr bool countForms(YqFindText singular, YqFindText plural) {
  const YqResStringEntry* zhOne = find(kChinese, singular);
  const YqResStringEntry* zhOther = find(kChinese, plural);
  const YqResStringEntry* enOne = find(kEnglish, singular);
  const YqResStringEntry* enOther = find(kEnglish, plural);
  if (!zhOne || !zhOther || !enOne || !enOther) return false;
  return sameText(*zhOne, *zhOther) && !sameText(*enOne, *enOther) &&
         placeholders(*zhOne) == Placeholders{{'d'}};
}
#define YQ_FIND_COUNT_CHECK(name, singular, plural)                    \
  static_assert(countForms(YqFindText::singular, YqFindText::plural), \
                "YQ_FIND_COUNTS: " #name " needs a singular and a plural form of one \"%d\"");
YQ_FIND_COUNTS(YQ_FIND_COUNT_CHECK)
#undef YQ_FIND_COUNT_CHECK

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
