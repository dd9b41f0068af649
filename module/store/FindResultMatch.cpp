/*
 * Tests, counts and locates a search text in texts. When the find text and a text are made only of
 * plain characters (folding changes none of them except A-Z), it lowers ASCII and runs an ordinary
 * substring search; otherwise it hands the work to YqTextMatcher. Plainness of each BMP code point
 * is worked out once and cached in two shared atomic tables, one per case mode. sqlMatch exposes
 * matchesUtf8 as a three-argument SQLite function and caches the FindResultMatch it builds from
 * the find text and flags.
 */
#include "FindResultMatch.h"

#include <sqlite3.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <array>
#include <atomic>
#include <cstring>
#include <vector>

#include "YqTextMatcher.h"

namespace {

// Per BMP code point and case mode, whether the match service's folding
// leaves the character alone (A-Z aside) and it is no combining mark:
// 0 not known yet, 1 plain, 2 not plain. Filled on first sight; the value
// computed is the same on every thread.
std::array<std::atomic<uint8_t>, 0x10000>& plainTable(bool caseSensitive) {
  // Zero-initialised, so every entry starts as 0, meaning not known yet.
  static std::array<std::atomic<uint8_t>, 0x10000> sensitive{};
  static std::array<std::atomic<uint8_t>, 0x10000> insensitive{};
  return caseSensitive ? sensitive : insensitive;
}

// A character is plain when it is not a mark, NFD leaves it unchanged and, when case is ignored,
// case folding followed by NFD also gives it back; for example 'é' fails because NFD splits it
// into 'e' and a combining accent.
bool computePlain(UChar32 c, bool caseSensitive) {
  if (c == 0x2300 || c == 0x2205) return false;  // the service takes them as one diameter sign
  const int8_t t = u_charType(c);
  if (t == U_NON_SPACING_MARK || t == U_ENCLOSING_MARK || t == U_COMBINING_SPACING_MARK) return false;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  // Without the normaliser the character counts as not plain, which only sends the text to the
  // slow path.
  if (U_FAILURE(status) || !nfd) return false;
  const icu::UnicodeString one(c);
  icu::UnicodeString s = nfd->normalize(one, status);
  if (U_FAILURE(status) || s != one) return false;
  if (caseSensitive) return true;
  s.foldCase(U_FOLD_CASE_DEFAULT);
  s = nfd->normalize(s, status);
  return U_SUCCESS(status) && s == one;
}

bool isPlain(UChar32 c, bool caseSensitive) {
  // These code points are plain without a table lookup; callers handle ASCII case themselves
  // through lowerAscii.
  if (c < 0x80 || (c >= 0x4E00 && c <= 0x9FFF)) return true;
  // Only BMP code points have table entries, so anything above 0xFFFF and any lone surrogate goes
  // to the slow path.
  if (c < 0 || c > 0xFFFF || U_IS_SURROGATE(c)) return false;
  std::atomic<uint8_t>& slot = plainTable(caseSensitive)[static_cast<size_t>(c)];
  uint8_t v = slot.load(std::memory_order_relaxed);
  // Two threads may fill the same entry at once, but both store the same value, so relaxed
  // ordering is enough.
  if (v == 0) {
    v = computePlain(c, caseSensitive) ? 1 : 2;
    slot.store(v, std::memory_order_relaxed);
  }
  return v == 1;
}

template <class Char>
Char lowerAscii(Char c) {
  // Only A-Z change; for example 'Q' becomes 'q', while 'é' and '[' pass through unchanged.
  return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c + ('a' - 'A')) : c;
}

// The folded text when every character is plain.
bool plainFold8(std::string_view text, bool caseSensitive, std::string& out) {
  out.clear();
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t n = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < n;) {
    if (s[i] < 0x80) {
      out += caseSensitive ? static_cast<char>(s[i]) : lowerAscii(static_cast<char>(s[i]));
      ++i;
      continue;
    }
    const int32_t begin = i;
    UChar32 c;
    // For ill-formed UTF-8, U8_NEXT yields a negative c, which makes the whole text not plain.
    U8_NEXT(s, i, n, c);
    if (c < 0 || !isPlain(c, caseSensitive)) return false;
    // A plain character keeps its original bytes, so the output differs from the input only in
    // A-Z.
    out.append(text.data() + begin, static_cast<size_t>(i - begin));
  }
  return true;
}

bool plainFold16(YqStringView text, bool caseSensitive, std::u16string& out) {
  out.clear();
  out.reserve(text.size());
  for (char16_t u : text) {
    if (u < 0x80) {
      out += caseSensitive ? u : lowerAscii(u);
      continue;
    }
    if (!isPlain(u, caseSensitive)) return false;  // surrogates are not plain
    out += u;
  }
  return true;
}

template <class Str>
int countPlain(const Str& text, const Str& find, bool exact) {
  if (exact) return text == find ? 1 : 0;
  int n = 0;
  // Hits do not overlap because each search resumes after the previous hit; for example "aa" in
  // "aaaa" counts 2.
  for (size_t from = 0; (from = text.find(find, from)) != Str::npos; from += find.size()) ++n;
  return n;
}

void sqlMatch(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // A NULL text or find makes the row not match; a NULL flags argument reads as 0.
  if (argc != 3 || sqlite3_value_type(argv[0]) == SQLITE_NULL ||
      sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_int(ctx, 0);
    return;
  }
  // Auxdata on argument 1 survives between rows while that argument stays constant, so the matcher
  // is normally built once per statement; if SQLite drops it, the matcher is built again.
  auto* m = static_cast<FindResultMatch*>(sqlite3_get_auxdata(ctx, 1));
  if (!m) {
    const auto* find = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int findBytes = sqlite3_value_bytes(argv[1]);
    const auto flags = static_cast<uint32_t>(sqlite3_value_int(argv[2]));
    // SQLite owns the object from here on and calls the deleter when it drops it, even when
    // keeping it fails.
    sqlite3_set_auxdata(ctx, 1,
                        new FindResultMatch(yq::fromUtf8(std::string_view(find, static_cast<size_t>(findBytes))), flags),
                        [](void* p) { delete static_cast<FindResultMatch*>(p); });
    m = static_cast<FindResultMatch*>(sqlite3_get_auxdata(ctx, 1));
    if (!m) {  // SQLite could not keep it
      sqlite3_result_error_nomem(ctx);
      return;
    }
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const int bytes = sqlite3_value_bytes(argv[0]);
  // A null text pointer is read as empty text, and empty text never matches.
  sqlite3_result_int(ctx, m->matchesUtf8(std::string_view(text ? text : "", static_cast<size_t>(bytes))) ? 1 : 0);
}

}  // namespace

FindResultMatch::FindResultMatch(YqStringView find, uint32_t flags) : m_find(find), m_flags(flags) {
  const bool cs = flags & kCaseSensitive;
  // The fast path needs a plain literal find text with no whole-word, wildcard or regex option;
  // m_fastFind16 is its folded form, and m_fastFind8 the same in UTF-8 for matchesUtf8.
  m_findFast = !(flags & (kWholeWord | kWildcards | kRegex)) && plainFold16(m_find, cs, m_fastFind16);
  if (m_findFast) m_fastFind8 = yq::toUtf8(m_fastFind16);
}

uint32_t FindResultMatch::matcherOptions(uint32_t flags) {
  // kAccent is always passed; kExact has no matcher option because slowCount and spans handle it.
  return YqTextMatcher::kAccent | ((flags & kCaseSensitive) ? YqTextMatcher::kMatchCase : 0u) |
         ((flags & kWholeWord) ? YqTextMatcher::kWholeWord : 0u) |
         ((flags & kWildcards) ? YqTextMatcher::kWildcards : 0u) | ((flags & kRegex) ? YqTextMatcher::kRegex : 0u);
}

int FindResultMatch::slowCount(YqStringView text) const {
  if (!(m_flags & kExact)) return YqTextMatcher::count(text, m_find, matcherOptions(m_flags));
  return YqTextMatcher::matchesWhole(text, m_find, matcherOptions(m_flags)) ? 1 : 0;
}

bool FindResultMatch::slowMatches(YqStringView text) const { return slowCount(text) > 0; }

bool FindResultMatch::matches(YqStringView text) const { return count(text) > 0; }

int FindResultMatch::count(YqStringView text) const {
  if (m_find.empty() || text.empty()) return 0;
  if (m_findFast) {
    thread_local std::u16string folded;
    // A text with any non-plain character falls through to the slow path, even though the find
    // text was plain.
    if (plainFold16(text, m_flags & kCaseSensitive, folded))
      return countPlain<std::u16string>(folded, m_fastFind16, m_flags & kExact);
  }
  return slowCount(text);
}

std::vector<YqTextSpan> FindResultMatch::spans(YqStringView text) const {
  std::vector<YqTextSpan> out;
  if (m_find.empty() || text.empty()) return out;
  const auto whole = YqTextSpan{0, static_cast<uint32_t>(text.size())};
  if (m_findFast) {
    // Plain folding keeps one code unit per code unit, so positions in the
    // folded text are positions in text.
    thread_local std::u16string folded;
    if (plainFold16(text, m_flags & kCaseSensitive, folded)) {
      if (m_flags & kExact) {
        if (folded == m_fastFind16) out.push_back(whole);
        return out;
      }
      const size_t n = m_fastFind16.size();
      for (size_t from = 0; (from = folded.find(m_fastFind16, from)) != std::u16string::npos; from += n)
        out.push_back({static_cast<uint32_t>(from), static_cast<uint32_t>(from + n)});
      return out;
    }
  }
  // Exact mode yields at most one span, covering the whole text.
  if (m_flags & kExact) {
    if (YqTextMatcher::matchesWhole(text, m_find, matcherOptions(m_flags))) out.push_back(whole);
    return out;
  }
  return YqTextMatcher::findAll(text, m_find, matcherOptions(m_flags));
}

bool FindResultMatch::matchesUtf8(std::string_view text) const {
  if (m_find.empty() || text.empty()) return false;
  if (m_findFast) {
    thread_local std::string folded;
    if (plainFold8(text, m_flags & kCaseSensitive, folded)) {
      // Because folding keeps bytes, these UTF-8 comparisons give the same answer as the UTF-16
      // ones in count.
      if (m_flags & kExact) return folded == m_fastFind8;
      return folded.find(m_fastFind8) != std::string::npos;
    }
  }
  return slowMatches(yq::fromUtf8(text));
}

// Case-insensitive folded form for indexing: plain text only lowers A-Z; other text has U+2300
// replaced by U+2205, then is decomposed, case-folded and decomposed again before being written as
// UTF-8.
void FindResultMatch::indexFold(YqStringView text, std::string& out) {
  thread_local std::u16string plain;
  if (plainFold16(text, false, plain)) {
    out = yq::toUtf8(plain);
    return;
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  icu::UnicodeString s(text.data(), static_cast<int32_t>(text.size()));
  s.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x2300)), icu::UnicodeString(static_cast<UChar>(0x2205)));
  // Without the normaliser only the case fold is applied.
  if (U_SUCCESS(status) && nfd) s = nfd->normalize(s, status);
  s.foldCase(U_FOLD_CASE_DEFAULT);
  if (U_SUCCESS(status) && nfd) s = nfd->normalize(s, status);
  out.clear();
  s.toUTF8String(out);
}

bool FindResultMatch::foldNarrows(std::string_view foldedFind, uint32_t flags) {
  // Returns false for wildcards or regex, for an empty find text and for one containing NUL;
  // otherwise true only when the first code point has combining class 0, which an ill-formed first
  // sequence never does.
  if ((flags & (kWildcards | kRegex)) || foldedFind.empty() || foldedFind.find('\0') != std::string_view::npos)
    return false;
  const auto* s = reinterpret_cast<const uint8_t*>(foldedFind.data());
  int32_t i = 0;
  UChar32 first;
  U8_NEXT(s, i, static_cast<int32_t>(foldedFind.size()), first);
  return first >= 0 && u_getCombiningClass(first) == 0;
}

bool FindResultMatch::registerFunction(sqlite3* db) {
  // Registers the function for exactly three UTF-8 arguments, marked deterministic and innocuous,
  // with no user data.
  return sqlite3_create_function_v2(db, kFunctionName, 3,
                                    SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                    &sqlMatch, nullptr, nullptr, nullptr) == SQLITE_OK;
}
