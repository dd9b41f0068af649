#include "YqHostText.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "YqResourceLibrary.h"

namespace {

// One text: forms[language][plural form]. A plain text has one form per
// language, stored twice.
struct Entry {
  const char16_t* forms[2][2];
  bool counted;
};

constexpr Entry kTexts[] = {
#define YQ_TEXT(name, chinese, english) {{{chinese, chinese}, {english, english}}, false},
#define YQ_COUNT(name, chinese, one, other) {{{chinese, chinese}, {one, other}}, true},
#include "YqHostTexts.inc"
#undef YQ_TEXT
#undef YQ_COUNT
};

constexpr size_t kTextCount = sizeof(kTexts) / sizeof(kTexts[0]);
constexpr size_t kNone = ~size_t{0};

// The placeholders a text uses, as bits (bit k for %k); -1 for a text that
// is empty or holds a '%' that is neither %1 .. %9 nor "%%".
constexpr int placeholders(const char16_t* text) {
  if (text == nullptr || text[0] == u'\0') return -1;
  int bits = 0;
  for (size_t i = 0; text[i] != u'\0'; ++i) {
    if (text[i] != u'%') continue;
    const char16_t next = text[i + 1];
    if (next == u'%') {
      ++i;
    } else if (next >= u'1' && next <= u'9') {
      bits |= 1 << (next - u'0');
      ++i;
    } else {
      return -1;
    }
  }
  return bits;
}

// The first entry whose forms are empty, differ in their placeholders,
// leave a gap (%2 without %1) or, counted, lack %1; kNone when all are well.
constexpr size_t firstBadEntry() {
  for (size_t i = 0; i < kTextCount; ++i) {
    const int bits = placeholders(kTexts[i].forms[0][0]);
    if (bits < 0) return i;
    for (const auto& language : kTexts[i].forms)
      for (const char16_t* form : language)
        if (placeholders(form) != bits) return i;
    if ((bits & (bits + 2)) != 0) return i;  // bits must be 0b1..10
    if (kTexts[i].counted && (bits & 2) == 0) return i;
  }
  return kNone;
}

static_assert(firstBadEntry() == kNone,
              "YqHostTexts.inc: the entry at this index breaks the placeholder rules");

// -1 until chosen (set, or taken from the locale at first use).
std::atomic<int> g_language{-1};

bool startsWithEn(const char* value) { return std::strncmp(value, "en", 2) == 0; }

const Entry& entry(YqHostText id) { return kTexts[static_cast<size_t>(id)]; }

// The plural rule of each language: English has a singular for 1, Chinese
// one form.
int pluralForm(int language, long long n) { return language == kYqResEnglish && n == 1 ? 0 : 1; }

YqString substitute(YqStringView text, const YqStringView* args, size_t argCount) {
  YqString out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 1 < text.size()) {
      const char16_t next = text[i + 1];
      if (next == u'%') {
        out.push_back(u'%');
        ++i;
        continue;
      }
      if (next >= u'1' && next <= u'9') {
        const size_t k = static_cast<size_t>(next - u'1');
        if (k < argCount) out.append(args[k]);
        ++i;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

int yqHostLanguage() {
  int language = g_language.load();
  if (language >= 0) return language;
  const int fromLocale =
      yqHostLanguageForLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  // A concurrent set wins over the locale.
  g_language.compare_exchange_strong(language, fromLocale);
  return g_language.load();
}

void yqSetHostLanguage(int language) {
  if (language == kYqResChinese || language == kYqResEnglish) g_language.store(language);
}

int yqHostLanguageForLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value != nullptr && value[0] != '\0')
      return startsWithEn(value) ? kYqResEnglish : kYqResChinese;
  }
  return kYqResChinese;
}

int yqHostPluralForm(long long n) { return pluralForm(yqHostLanguage(), n); }

YqStringView yqHostText(YqHostText id) { return entry(id).forms[yqHostLanguage()][1]; }

YqString yqHostFormat(YqHostText id, std::initializer_list<YqStringView> args) {
  return substitute(yqHostText(id), args.begin(), args.size());
}

YqString yqHostCount(YqHostText id, long long n, std::initializer_list<YqStringView> more) {
  const int language = yqHostLanguage();
  const YqStringView form = entry(id).forms[language][pluralForm(language, n)];
  const YqString count = yq::fromUtf8(std::to_string(n));
  std::vector<YqStringView> args{count};
  args.insert(args.end(), more.begin(), more.end());
  return substitute(form, args.data(), args.size());
}

std::string yqHostUtf8(YqHostText id, std::initializer_list<std::string_view> args) {
  std::vector<YqString> wide;
  for (std::string_view a : args) wide.push_back(yq::fromUtf8(a));
  const std::vector<YqStringView> views(wide.begin(), wide.end());
  return yq::toUtf8(substitute(yqHostText(id), views.data(), views.size()));
}
