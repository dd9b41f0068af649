#pragma once
// YqTextMatcher: finds, counts and replaces the occurrences of a find text in
// a plain UTF-16 text under the match option word. Stateless; thread-safe.
//
// Option word (other bits are ignored):
//   kMatchCase  1   off: both sides are compared after full Unicode case
//                   folding (default, non-Turkic rules): "STRASSE" finds
//                   "straße", "ß" finds "ss"; dotless ı folds to itself, so
//                   "I" finds "i" but not "ı", and "ı" finds only "ı".
//   kWholeWord  2   an occurrence starts and ends on a word boundary of the
//                   ORIGINAL text (ICU word rules: letters and digits next to
//                   each other form one word, "12.5" is one number). Next to a
//                   Han ideograph, Hiragana or Katakana character there is
//                   always a boundary, so one Chinese character is a word of
//                   its own. Ignored when kWildcards is set.
//   kWidth      4   full-width and half-width forms are equal: characters
//                   whose compatibility decomposition is <wide> or <narrow>
//                   (Ａ, １, ＃, U+3000, ｶ, ￥) compare as that decomposition.
//                   Other compatibility characters (ﬁ, ², ①) keep their form.
//   kAccent     8   set: accents must match (canonically equivalent forms,
//                   precomposed or decomposed, are always equal). Clear: the
//                   nonspacing marks (Mn) of the canonical decomposition are
//                   ignored, so "café" finds "cafe" and "cafe" finds "café".
//   kWildcards 16   the find text is a pattern:
//                     #  one decimal digit        @  one letter
//                     .  one character that is neither
//                     ?  any one character        *  any run (also empty)
//                     [abc] one of   [~abc] none of   [a-z] ranges in brackets
//                     `x the character x itself (a trailing ` is itself)
//                   A "character" is one as defined below; '#' is any
//                   decimal digit (Nd: ０-９ and ٣ too), '@' any letter (L*:
//                   a Han ideograph is a letter), '.' the rest (blanks,
//                   punctuation, symbols). '~' not at the start, and '-' at
//                   a bracket's edge, are literal.
//                   A '[' without a closing ']' is a literal '['. The other
//                   rules (case, width, accent) apply to literal characters
//                   and to bracket members.
//                   Occurrences are leftmost-longest, non-empty.
//                   A leading '~' negates: when the WHOLE text does not match
//                   the rest of the pattern, the whole text is the one
//                   occurrence; otherwise there is none (an empty text never
//                   has one).
//   kRegex     32   the find text is an ICU regular expression matched over
//                   the text as it stands (kWidth, kAccent and kWholeWord
//                   are ignored; without kMatchCase the engine's
//                   case-insensitive mode, full case folding). Matches are
//                   leftmost-first and non-empty; in a replacement, $n and
//                   ${name} stand for a group and \x for x. Takes
//                   precedence over kWildcards.
//
// Under every option the diameter sign U+2300 (⌀) and U+2205 (∅, what a
// text's %%c shows) are one character.
//
// Occurrences (all rules):
// - A "character" is a code point with the combining marks that follow it.
//   An occurrence covers whole characters of the original text: "s" does not
//   find a part of "ß", "e" does not find "é" when accents must match, and an
//   accent-insensitive "e" finds "é" including its marks.
// - Positions are reported in the ORIGINAL text: the span runs from the
//   first covered character's first code unit to the last one's end, however
//   folding changed the lengths (ß → ss, Ａ → A, é → e + U+0301).
// - Occurrences never overlap: scanning resumes after each occurrence; a
//   candidate rejected (misaligned, not a whole word) is retried one
//   character further on.
// - An empty find text, or one that folds to nothing (a lone accent with
//   kAccent clear), has no occurrences.
#include <cstdint>
#include <vector>

#include "YqString.h"
#include "YqTextSpan.h"

class YqTextMatcher {
 public:
  enum Option : uint32_t {
    kMatchCase = 1,
    kWholeWord = 2,
    kWidth = 4,
    kAccent = 8,
    kWildcards = 16,
    kRegex = 32,
  };

  // The occurrences in text order.
  static std::vector<YqTextSpan> findAll(YqStringView text, YqStringView find, uint32_t options);
  static int count(YqStringView text, YqStringView find, uint32_t options);
  // Whether the whole text is one occurrence.
  static bool matchesWhole(YqStringView text, YqStringView find, uint32_t options);
  // What the occurrence at span becomes: replace, with its group
  // references filled in under kRegex.
  static YqString replacementAt(YqStringView text, YqTextSpan span, YqStringView find, YqStringView replace,
                                uint32_t options);
  // Why a regular expression cannot be used (the engine's error name, such
  // as U_REGEX_MISMATCHED_PAREN), or the group reference of its replacement
  // that names no group ("$2"); empty when it can. *position (when given):
  // the 1-based place of the fault in find, 0 when not known.
  static YqString regexError(YqStringView find, YqStringView replace = {}, int* position = nullptr);
  // text with every occurrence replaced (replacementAt); *replaced
  // (when given) receives the number of occurrences replaced.
  static YqString replaceAll(YqStringView text, YqStringView find, YqStringView replace,
                             uint32_t options, int* replaced = nullptr);
  // text with the given spans (sorted, non-overlapping, within text) replaced.
  static YqString replaceSpans(YqStringView text, const std::vector<YqTextSpan>& spans,
                               YqStringView replace);
};
