// A small resource library for the resource tests. Chinese ids 1, 2, 7, 9;
// English only id 1; id 7 is 1200 characters long; id 9 is empty. Built
// with YQ_RES_TEST_UNSORTED its Chinese ids are out of order, which a host
// must refuse.
#include <cstddef>

#include "YqResourceLibrary.h"

namespace {

#define ENTRY(id, text) \
  YqResStringEntry { id, sizeof(text) / sizeof(char16_t) - 1, text }

constexpr unsigned kLongLength = 1200;

struct LongText {
  char16_t text[kLongLength + 1];
};

constexpr LongText makeLongText() {
  LongText t{};
  for (unsigned i = 0; i < kLongLength; ++i) t.text[i] = static_cast<char16_t>(u'a' + i % 26);
  t.text[kLongLength] = u'\0';
  return t;
}

constexpr LongText kLong = makeLongText();

#ifdef YQ_RES_TEST_UNSORTED
constexpr YqResStringEntry kChinese[] = {ENTRY(2, u"二"), ENTRY(1, u"一")};
#else
constexpr YqResStringEntry kChinese[] = {ENTRY(1, u"一"), ENTRY(2, u"二"),
                                         YqResStringEntry{7, kLongLength, kLong.text},
                                         ENTRY(9, u"")};
#endif
constexpr YqResStringEntry kEnglish[] = {ENTRY(1, u"one")};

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
