/*
 * Finds yqfindres.so in the folder of this module's own binary and reads texts from it by id,
 * falling back to tables compiled in from the text includes. The English include fills kEnglish.
 * The Chinese include fills kBuiltIn, borrowing the English text for rows marked so. findResFormat
 * fills in "%s" and "%d". findResCount chooses singular or plural through yqutPluralForm.
 */
#include "YqFindRes.h"

#include <dlfcn.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "YqEdCommandLine.h"
#include "YqResourceLibrary.h"

namespace {
YqResHandle g_resHandle = nullptr;  // never freed

// The built-in texts: the Chinese table, ids ascending, with the English
// text for an id marked YQ_RES_TEXT_EN_BUILTIN (the English table serves
// only to compile that in).
struct BuiltIn {
  unsigned id;
  YqStringView text;
};
// The length is the literal's size in char16_t minus its terminating zero, so u"ab" gives 2.
#define YQ_BUILT_IN(id, text) BuiltIn{id, YqStringView(text, sizeof(text) / sizeof(char16_t) - 1)}

#define YQ_RES_TEXT(id, text) YQ_BUILT_IN(id, text)
constexpr BuiltIn kEnglish[] = {
#include "texts_en.inc"
};
#undef YQ_RES_TEXT

// A constexpr linear scan, so English-marked rows of kBuiltIn are settled at compile time. An id
// missing from the English table gets an empty view.
constexpr YqStringView english(unsigned id) {
  for (const BuiltIn& e : kEnglish)
    if (e.id == id) return e.text;
  return {};
}

#define YQ_RES_TEXT(id, name, text) YQ_BUILT_IN(id, text)
#define YQ_RES_TEXT_EN_BUILTIN(id, name, text) BuiltIn{id, english(id)}
#define YQ_RES_UNLISTED(id, name)
// findResBuiltIn searches this table by binary search, so the include must list ids in ascending
// order; unlisted ids add no row.
constexpr BuiltIn kBuiltIn[] = {
#include "texts_zh.inc"
};
#undef YQ_RES_TEXT
#undef YQ_RES_TEXT_EN_BUILTIN
#undef YQ_RES_UNLISTED
#undef YQ_BUILT_IN

// The singular and the plural form of each YqFindCount.
constexpr YqFindText kCountForms[][2] = {
#define YQ_FIND_COUNT_FORMS(name, singular, plural) {YqFindText::singular, YqFindText::plural},
    YQ_FIND_COUNTS(YQ_FIND_COUNT_FORMS)
#undef YQ_FIND_COUNT_FORMS
};

// The text with that id from the library, or fallback.
YqString loadText(unsigned id, YqStringView fallback) {
  char16_t buffer[1000];
  const int n = LoadStringW(GetFindResHandle(), id, buffer, 1000);
  // A count of zero or less means the library or the id is missing, so the fallback is returned.
  if (n > 0) return YqString(buffer, static_cast<size_t>(n));
  return YqString(fallback);
}

// The folder of this module's file, found through one of its own symbols.
std::string moduleFolder() {
  Dl_info info{};
  // dladdr on one of this module's own functions names the shared object holding it; on failure,
  // or a name with no slash, "." is used.
  if (!dladdr(reinterpret_cast<void*>(&GetFindResHandle), &info) || !info.dli_fname) return ".";
  const std::string path = info.dli_fname;
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}
}  // namespace

YqResHandle GetFindResHandle() {
  // Only a successful load is cached, so each call after a failure loads and prints again.
  if (g_resHandle) return g_resHandle;
  g_resHandle = yqutLoadResourceLibrary(moduleFolder() + "/yqfindres.so");
  if (!g_resHandle) yqutPrintf("Error: Cannot load yqfindres.so!\n");
  return g_resHandle;
}

YqStringView findResBuiltIn(YqFindText id) {
  const auto key = static_cast<unsigned>(id);
  const BuiltIn* end = std::end(kBuiltIn);
  const BuiltIn* at = std::lower_bound(std::begin(kBuiltIn), end, key,
                                       [](const BuiltIn& e, unsigned k) { return e.id < k; });
  // lower_bound stops at the first row with an id not below key. If that row holds a larger id,
  // the id is absent and the view is empty.
  return at != end && at->id == key ? at->text : YqStringView();
}

YqString findResText(YqFindText id) { return loadText(static_cast<unsigned>(id), findResBuiltIn(id)); }

YqString findResFormat(YqFindText id, std::initializer_list<YqStringView> args) {
  const YqString text = findResText(id);
  YqString out;
  const YqStringView* arg = args.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    // Each "%s" or "%d" takes the next argument, or nothing once args run out; other '%' sequences
    // are copied as they are. With {"3"}, "%d of %s" gives "3 of ".
    if (text[i] == u'%' && i + 1 < text.size() && (text[i + 1] == u's' || text[i + 1] == u'd')) {
      if (arg != args.end()) out.append(*arg++);
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

YqString findResCount(YqFindCount count, long long n) {
  const YqString number = yq::fromUtf8(std::to_string(n));
  // Plural form 0 picks the singular column; any other form picks the plural one.
  return findResFormat(kCountForms[static_cast<size_t>(count)][yqutPluralForm(n) == 0 ? 0 : 1], {number});
}

YqString findResObjectLocationTitle() {
  return loadText(static_cast<unsigned>(YqFindText::ObjectLocationTitle),
                  yqutResourceLanguage() == kYqResEnglish ? u"Object Location" : u"对象位置");
}

YqString findResDialogLocationTitle() {
  return loadText(static_cast<unsigned>(YqFindText::ObjectLocationTitle), u"位置");
}
