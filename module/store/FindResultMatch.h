#pragma once
// FindResultMatch: how a text query of the result store compares a stored
// text with the search text. The comparison is the text match service's
// (YqTextMatcher) with accents significant and, unless the flags ask for
// them, whole words, wildcards and regular expressions off:
// case-insensitive queries fold case exactly as the service does (full
// Unicode case folding), so the rows a query returns are exactly the texts
// in which the service finds an occurrence, and the occurrence count of a
// row is the service's count. "%", "_", quotes and backslashes are ordinary
// characters.
//
//  - contains (exact off): the service finds at least one occurrence;
//    count() is the service's number of occurrences.
//  - exact: the whole text is one occurrence (equal after folding);
//    count() is 1 or 0.
//  - whole word, wildcards, regex (flags 4, 8, 16): the service's options
//    of those names (a regex is an ICU regular expression over the text as
//    stored; exact then means the whole text matches it).
//  - An empty search text matches nothing.
//
// Texts made only of characters that the service's folding leaves alone
// (apart from A-Z, which fold to a-z) and that carry no combining marks are
// compared directly; every other text goes through the service.
//
// In SQL (registerFunction): yqfind_match(text, find, flags), the flags
// below; 1 when text matches, else 0 (also for NULL).
// Thread-safe; one object may be used by several threads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "YqString.h"
#include "YqTextSpan.h"

struct sqlite3;

class FindResultMatch {
 public:
  enum Flag : uint32_t { kCaseSensitive = 1, kExact = 2, kWholeWord = 4, kWildcards = 8, kRegex = 16 };
  static constexpr const char* kFunctionName = "yqfind_match";

  FindResultMatch(YqStringView find, uint32_t flags);

  bool matches(YqStringView text) const;
  bool matchesUtf8(std::string_view text) const;
  int count(YqStringView text) const;
  // Where the occurrences count() counts lie, in text order (exact: the
  // whole text). Positions are UTF-16 code units of text.
  std::vector<YqTextSpan> spans(YqStringView text) const;

  // The service's option word for the flags.
  static uint32_t matcherOptions(uint32_t flags);
  // Registers yqfind_match on the connection.
  static bool registerFunction(sqlite3* db);

  // text folded the way a case-insensitive comparison folds it (canonical
  // decomposition, full case folding, the two diameter signs one), as
  // UTF-8. Folding works character by character, so wherever a plain,
  // exact or whole-word query (either case mode) finds find in text,
  // indexFold(find) is a part of indexFold(text): a text whose fold lacks
  // it cannot match.
  static void indexFold(YqStringView text, std::string& out);
  // Whether that holds for a query (no wildcards, no regex) and the fold
  // can narrow it: not empty, no NUL, not beginning with a combining mark.
  static bool foldNarrows(std::string_view foldedFind, uint32_t flags);

 private:
  int slowCount(YqStringView text) const;
  bool slowMatches(YqStringView text) const;

  YqString m_find;
  std::u16string m_fastFind16;  // folded search text, when it is all plain
  std::string m_fastFind8;
  uint32_t m_flags;
  bool m_findFast = false;
};
