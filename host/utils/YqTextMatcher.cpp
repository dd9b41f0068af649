/*
 * Finds, counts and replaces matches of a search string in UTF-16 text under option bits. Regex
 * searches go to yq_text_regex. Otherwise the text and the search string are folded character by
 * character by Folder, with case, width and accent folding as the options ask, and Folded maps
 * each folded unit back to its original character so that matches come out as spans of the
 * original text. Literal search keeps only hits that start and end on whole characters and, for
 * whole-word search, on word boundaries. Wildcard search compiles the pattern into tokens, runs
 * Reach over item positions and takes the longest match at each start; replacement splices the
 * spans back in order.
 */
#include "YqTextMatcher.h"

#include "YqTextRegex.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

namespace {

// One character of the original text (a code point and the combining marks
// after it) with the range of its folded form.
struct Item {
  // Original units [origBegin, origEnd) cover the base code point and its following marks;
  // [foldBegin, foldEnd) is the item's slice of folded.
  uint32_t origBegin = 0;
  uint32_t origEnd = 0;
  uint32_t foldBegin = 0;
  uint32_t foldEnd = 0;
  UChar32 first = 0;  // first code point of the folded form
};

// A text folded under the options. Items with an empty folded form (a lone
// mark dropped by accent folding) are left out; the kept items' folded forms
// are contiguous in `folded`.
struct Folded {
  YqString folded;
  // One entry per folded unit: folded "ab" from two items gives {0, 1}.
  std::vector<uint32_t> unitItem;  // folded unit -> index into items
  std::vector<Item> items;

  // Whether folded unit k begins an item; positions at or past the end also count as starts.
  bool isItemStart(size_t k) const { return k == 0 || k >= unitItem.size() || unitItem[k - 1] != unitItem[k]; }
  // Whether e lies just after an item's last unit; e equal to the folded length counts.
  bool isItemEnd(size_t e) const { return e == unitItem.size() || (e > 0 && unitItem[e] != unitItem[e - 1]); }
};

// Marks of these three kinds are grouped with the code point before them into one item.
bool isMark(UChar32 c) {
  const int8_t t = u_charType(c);
  return t == U_NON_SPACING_MARK || t == U_ENCLOSING_MARK || t == U_COMBINING_SPACING_MARK;
}

constexpr UChar32 kDiameterSign = 0x2300;
constexpr UChar32 kShownDiameter = 0x2205;

class Folder {
 public:
  // A failed lookup leaves its normalizer null, which ok reports; each lookup starts from a fresh
  // status, so one failure does not stop the other.
  explicit Folder(uint32_t options) : m_options(options) {
    UErrorCode status = U_ZERO_ERROR;
    m_nfd = icu::Normalizer2::getNFDInstance(status);
    status = U_ZERO_ERROR;
    m_nfkd = icu::Normalizer2::getNFKDInstance(status);
  }

  bool ok() const { return m_nfd != nullptr && m_nfkd != nullptr; }

  // Appends the folded form of code point c to out.
  void foldCodePoint(UChar32 c, icu::UnicodeString& out) const {
    // Fast paths: ASCII (NFD identity, no marks, no width forms; default case
    // folding is A-Z -> a-z) and the unified ideographs (no decomposition).
    if (c < 0x80) {
      // Example: without kMatchCase, 'Q' is appended as 'q'.
      if (!(m_options & YqTextMatcher::kMatchCase) && c >= u'A' && c <= u'Z') c += u'a' - u'A';
      out.append(static_cast<UChar>(c));
      return;
    }
    if (c >= 0x4E00 && c <= 0x9FFF) {
      out.append(static_cast<UChar>(c));
      return;
    }
    // One diameter sign: a typed U+2300 finds the U+2205 that %%c shows.
    if (c == kDiameterSign) c = kShownDiameter;
    icu::UnicodeString s(c);
    UErrorCode status = U_ZERO_ERROR;
    // Width folding decomposes only characters whose decomposition type is wide or narrow, so
    // fullwidth forms become their plain forms while other compatibility forms stay.
    if (m_options & YqTextMatcher::kWidth) {
      const int dt = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
      if (dt == U_DT_WIDE || dt == U_DT_NARROW) s = m_nfkd->normalize(s, status);
    }
    status = U_ZERO_ERROR;
    s = m_nfd->normalize(s, status);
    // The case-folded result is put through NFD again, so text and pattern reach the same
    // decomposed form.
    if (!(m_options & YqTextMatcher::kMatchCase)) {
      s.foldCase(U_FOLD_CASE_DEFAULT);
      status = U_ZERO_ERROR;
      s = m_nfd->normalize(s, status);
    }
    // Without kAccent only nonspacing marks are dropped; enclosing and spacing combining marks
    // stay. A lone nonspacing mark therefore folds to nothing.
    if (!(m_options & YqTextMatcher::kAccent)) {
      for (int32_t i = 0; i < s.length();) {
        const UChar32 d = s.char32At(i);
        const int32_t n = U16_LENGTH(d);
        if (u_charType(d) != U_NON_SPACING_MARK) out.append(s, i, n);
        i += n;
      }
    } else {
      out.append(s);
    }
  }

  // Example without options: "Ab" gives items [0,1) folded to "a" and [1,2) folded to "b", with
  // unitItem {0, 1}.
  Folded fold(YqStringView text) const {
    Folded f;
    const UChar* p = reinterpret_cast<const UChar*>(text.data());
    const int32_t len = static_cast<int32_t>(text.size());
    int32_t i = 0;
    icu::UnicodeString buf;
    while (i < len) {
      const int32_t begin = i;
      UChar32 c;
      U16_NEXT(p, i, len, c);
      buf.remove();
      foldCodePoint(c, buf);
      while (i < len) {
        int32_t j = i;
        UChar32 m;
        U16_NEXT(p, j, len, m);
        if (!isMark(m)) break;
        foldCodePoint(m, buf);
        i = j;
      }
      // An item that folds to nothing gets no units and no unitItem entries, so no match can
      // include it.
      if (buf.isEmpty()) continue;
      Item item;
      item.origBegin = static_cast<uint32_t>(begin);
      item.origEnd = static_cast<uint32_t>(i);
      item.foldBegin = static_cast<uint32_t>(f.folded.size());
      f.folded.append(reinterpret_cast<const char16_t*>(buf.getBuffer()), buf.length());
      item.foldEnd = static_cast<uint32_t>(f.folded.size());
      item.first = buf.char32At(0);
      // Fills unitItem up to the new folded length with this item's index.
      f.unitItem.resize(f.folded.size(), static_cast<uint32_t>(f.items.size()));
      f.items.push_back(item);
    }
    return f;
  }

  YqString foldString(YqStringView s) const { return fold(s).folded; }

 private:
  uint32_t m_options;
  const icu::Normalizer2* m_nfd = nullptr;
  const icu::Normalizer2* m_nfkd = nullptr;
};

// ---------------------------------------------------------------------------
// Whole-word boundaries

bool isSingleCharWord(UChar32 c) {
  // Ideographs, Han, Hiragana and Katakana count as one-character words, so every position beside
  // one is a boundary.
  if (u_hasBinaryProperty(c, UCHAR_IDEOGRAPHIC)) return true;
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode sc = uscript_getScript(c, &status);
  return sc == USCRIPT_HAN || sc == USCRIPT_HIRAGANA || sc == USCRIPT_KATAKANA;
}

class WordBoundaries {
 public:
  explicit WordBoundaries(YqStringView text)
      : m_text(text), m_us(false, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size())) {
    // The word break iterator is built once per thread and cloned for each text. Without one,
    // positions not already decided count as boundaries.
    thread_local std::unique_ptr<icu::BreakIterator> prototype;
    if (!prototype) {
      UErrorCode status = U_ZERO_ERROR;
      prototype.reset(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
      if (U_FAILURE(status)) prototype.reset();
    }
    if (prototype) {
      m_it.reset(prototype->clone());
      m_it->setText(m_us);
    }
  }

  // Both ends of the text are boundaries. U16_GET moves back to the start of a surrogate pair, so
  // whole code points are tested on both sides of pos.
  bool isBoundary(uint32_t pos) const {
    if (pos == 0 || pos >= m_text.size()) return true;
    UChar32 before, after;
    U16_GET(m_text.data(), 0, pos - 1, m_text.size(), before);
    U16_GET(m_text.data(), 0, pos, m_text.size(), after);
    if (isSingleCharWord(before) || isSingleCharWord(after)) return true;
    if (!m_it) return true;
    return m_it->isBoundary(static_cast<int32_t>(pos));
  }

 private:
  YqStringView m_text;
  icu::UnicodeString m_us;
  std::unique_ptr<icu::BreakIterator> m_it;
};

// ---------------------------------------------------------------------------
// Wildcard patterns

struct SetMember {
  YqString folded;  // single member (folded), or range low end
  YqString high;    // range high end; empty for a single member
};

struct PatToken {
  // The kinds follow the wildcard characters: # a digit, @ a letter, . neither, ? any one
  // character, * any run, [..] a set; kLiteral holds folded text.
  enum Kind { kLiteral, kDigit, kLetter, kOther, kAnyOne, kStar, kSet } kind = kLiteral;
  YqString literal;  // folded literal run
  std::vector<SetMember> members;
  bool negated = false;
};

struct Pattern {
  bool negated = false;
  std::vector<PatToken> tokens;
};

// A leading ~ negates the whole pattern. A backquote makes the next code point literal, and a
// trailing backquote stands for itself. Example: "`#1" gives one literal "#1", while "#1" gives a
// digit token and then the literal "1".
Pattern compilePattern(YqStringView find, const Folder& folder) {
  Pattern pat;
  size_t i = 0;
  if (!find.empty() && find[0] == u'~') {
    pat.negated = true;
    i = 1;
  }
  YqString literal;  // unfolded literal run
  // A literal run is folded as a whole and joined onto a preceding literal token; a run that folds
  // to nothing adds no token.
  auto flushLiteral = [&] {
    if (literal.empty()) return;
    YqString f = folder.foldString(literal);
    literal.clear();
    if (f.empty()) return;
    if (!pat.tokens.empty() && pat.tokens.back().kind == PatToken::kLiteral) {
      pat.tokens.back().literal += f;
    } else {
      PatToken t;
      t.kind = PatToken::kLiteral;
      t.literal = std::move(f);
      pat.tokens.push_back(std::move(t));
    }
  };
  auto takeChar = [&](size_t& k) {  // one code point at k, advancing k
    size_t n = (U16_IS_LEAD(find[k]) && k + 1 < find.size() && U16_IS_TRAIL(find[k + 1])) ? 2 : 1;
    YqString s(find.substr(k, n));
    k += n;
    return s;
  };
  auto simple = [&](PatToken::Kind kind) {
    flushLiteral();
    // Consecutive stars collapse into one, since they match the same runs.
    if (kind == PatToken::kStar && !pat.tokens.empty() && pat.tokens.back().kind == PatToken::kStar) return;
    PatToken t;
    t.kind = kind;
    pat.tokens.push_back(std::move(t));
  };
  while (i < find.size()) {
    const char16_t c = find[i];
    if (c == u'`') {
      ++i;
      if (i < find.size()) literal += takeChar(i);
      else literal += u'`';
      continue;
    }
    if (c == u'#') { simple(PatToken::kDigit); ++i; continue; }
    if (c == u'@') { simple(PatToken::kLetter); ++i; continue; }
    if (c == u'.') { simple(PatToken::kOther); ++i; continue; }
    if (c == u'?') { simple(PatToken::kAnyOne); ++i; continue; }
    if (c == u'*') { simple(PatToken::kStar); ++i; continue; }
    if (c == u'[') {
      // Find the closing bracket, honouring escapes; a ']' first is a member.
      size_t k = i + 1;
      bool negated = false;
      if (k < find.size() && find[k] == u'~') { negated = true; ++k; }
      const size_t membersBegin = k;
      size_t close = YqString::npos;
      for (size_t m = k; m < find.size(); ++m) {
        // A backquote skips the next unit, so an escaped ] does not close the set.
        if (find[m] == u'`') { ++m; continue; }
        if (find[m] == u']' && m > membersBegin) { close = m; break; }
      }
      // An unclosed [ stays a literal character, and the units after it are read as usual.
      if (close == YqString::npos) {
        literal += u'[';
        ++i;
        continue;
      }
      std::vector<YqString> raw;  // members as written, "-" marks kept as nullopt-like
      std::vector<bool> isDash;
      for (size_t m = membersBegin; m < close;) {
        if (find[m] == u'`' && m + 1 < close) {
          ++m;
          raw.push_back(takeChar(m));
          isDash.push_back(false);
        } else {
          isDash.push_back(find[m] == u'-');
          raw.push_back(takeChar(m));
        }
      }
      PatToken t;
      t.kind = PatToken::kSet;
      t.negated = negated;
      for (size_t m = 0; m < raw.size(); ++m) {
        SetMember mem;
        mem.folded = folder.foldString(raw[m]);
        // A dash between two members makes a range of their folded forms; a dash first or last
        // stays a member. Example: [a-c] gives one range a..c, and [-a] gives the members - and a.
        if (m + 2 < raw.size() && isDash[m + 1]) {
          mem.high = folder.foldString(raw[m + 2]);
          m += 2;
          // A high end that folds to nothing falls back to the low end, giving a one-point range.
          if (mem.high.empty()) mem.high = mem.folded;
        }
        // Members that fold to nothing are dropped, so a set left empty matches nothing, or
        // anything when negated.
        if (!mem.folded.empty()) t.members.push_back(std::move(mem));
      }
      flushLiteral();
      pat.tokens.push_back(std::move(t));
      i = close + 1;
      continue;
    }
    literal += takeChar(i);
  }
  flushLiteral();
  return pat;
}

UChar32 firstCodePoint(const YqString& s) {
  UChar32 c = 0;
  if (!s.empty()) U16_GET(s.data(), 0, 0, s.size(), c);
  return c;
}

// A single member must equal the item's whole folded form. A range tests only items that fold to
// one code point, comparing that code point with the first code points of both ends. Negation
// flips the result.
bool matchesSet(const PatToken& t, const Folded& f, const Item& item) {
  const YqStringView form(f.folded.data() + item.foldBegin, item.foldEnd - item.foldBegin);
  bool hit = false;
  for (const SetMember& m : t.members) {
    if (m.high.empty()) {
      if (form == m.folded) { hit = true; break; }
    } else {
      const UChar32 c = item.first;
      const bool single = static_cast<size_t>(U16_LENGTH(c)) == form.size();
      if (single && firstCodePoint(m.folded) <= c && c <= firstCodePoint(m.high)) { hit = true; break; }
    }
  }
  return hit != t.negated;
}

// The item positions reachable from item `start` through all tokens. The
// buffers hold n + 1 flags, all clear between calls; only [lo, hi] is ever
// set, so a call costs what the pattern touches, not the whole text.
class Reach {
 public:
  // n is the item count; position n means past the last item.
  explicit Reach(size_t n) : m_cur(n + 1, 0), m_next(n + 1, 0), m_n(n) {}

  // Runs the pattern from start; afterwards isSet(p) answers for every p.
  void run(const Pattern& pat, const Folded& f, size_t start) {
    clear();
    m_cur[start] = 1;
    m_lo = m_hi = start;
    m_empty = false;
    for (const PatToken& t : pat.tokens) {
      size_t lo = m_n + 1, hi = 0;
      auto set = [&](size_t q) {
        m_next[q] = 1;
        lo = std::min(lo, q);
        hi = std::max(hi, q);
      };
      // A star reaches every position from the lowest one set up to n, so it also matches an empty
      // run.
      if (t.kind == PatToken::kStar) {
        size_t first = m_lo;
        while (!m_cur[first]) ++first;
        for (size_t q = first; q <= m_n; ++q) m_next[q] = 1;
        lo = first;
        hi = m_n;
      } else {
        for (size_t p = m_lo; p <= m_hi; ++p) {
          // Position n has no item left to consume.
          if (!m_cur[p] || p == m_n) continue;
          if (t.kind == PatToken::kLiteral) {
            // A literal must start at the item's first folded unit and end exactly on an item end,
            // and then reaches the item after its last unit. Example: literal "ab" at item 0 of
            // folded "abc", one unit per item, reaches 2.
            const size_t fb = f.items[p].foldBegin;
            const size_t fe = fb + t.literal.size();
            if (fe > f.folded.size() || !f.isItemEnd(fe)) continue;
            if (f.folded.compare(fb, t.literal.size(), t.literal) != 0) continue;
            set(f.unitItem[fe - 1] + 1);
            continue;
          }
          const Item& item = f.items[p];
          bool ok = false;
          switch (t.kind) {
            case PatToken::kDigit: ok = u_isdigit(item.first); break;
            case PatToken::kLetter: ok = u_isalpha(item.first); break;
            case PatToken::kOther: ok = !u_isdigit(item.first) && !u_isalpha(item.first); break;
            case PatToken::kAnyOne: ok = true; break;
            case PatToken::kSet: ok = matchesSet(t, f, item); break;
            default: break;
          }
          if (ok) set(p + 1);
        }
      }
      // clear zeroes the old range of m_cur before the swap, so the buffer that becomes m_next is
      // all clear for the next token.
      clear();
      m_cur.swap(m_next);
      // m_empty stays true, so isSet is false everywhere and longestEnd returns start.
      if (lo > hi) return;  // nothing reachable
      m_lo = lo;
      m_hi = hi;
      m_empty = false;
    }
  }

  bool isSet(size_t p) const { return !m_empty && p >= m_lo && p <= m_hi && m_cur[p]; }
  // The largest reachable position above start, or start when there is none.
  size_t longestEnd(size_t start) const {
    if (m_empty) return start;
    // Scanning down from m_hi makes the longest match win.
    for (size_t p = m_hi; p > start && p >= m_lo; --p)
      if (m_cur[p]) return p;
    return start;
  }

 private:
  void clear() {
    if (!m_empty) std::fill(m_cur.begin() + m_lo, m_cur.begin() + m_hi + 1, 0);
    m_empty = true;
  }

  std::vector<char> m_cur, m_next;
  size_t m_n;
  size_t m_lo = 0, m_hi = 0;
  bool m_empty = true;
};

YqTextSpan originalSpan(const Folded& f, size_t firstItem, size_t lastItem) {
  return YqTextSpan{f.items[firstItem].origBegin, f.items[lastItem].origEnd};
}

std::vector<YqTextSpan> findWildcards(YqStringView text, YqStringView find, const Folder& folder) {
  std::vector<YqTextSpan> out;
  const Pattern pat = compilePattern(find, folder);
  const Folded f = folder.fold(text);
  const size_t n = f.items.size();
  // A negated pattern is tested once against the whole text: the result is one span over all of it
  // when the pattern does not match the whole text, and nothing otherwise.
  if (pat.negated) {
    if (text.empty()) return out;
    Reach reach(n);
    reach.run(pat, f, 0);
    if (!reach.isSet(n)) out.push_back(YqTextSpan{0, static_cast<uint32_t>(text.size())});
    return out;
  }
  if (pat.tokens.empty()) return out;
  Reach reach(n);
  size_t start = 0;
  // Matches are greedy and never overlap; an empty match is not reported and the start moves one
  // item on. Example: "a#" over "a1a2x" gives [0,2) and [2,4), then nothing at x.
  while (start < n) {
    reach.run(pat, f, start);
    const size_t end = reach.longestEnd(start);
    if (end > start) {
      out.push_back(originalSpan(f, start, end - 1));
      start = end;
    } else {
      ++start;
    }
  }
  return out;
}

std::vector<YqTextSpan> findLiteral(YqStringView text, YqStringView find, uint32_t options,
                                    const Folder& folder) {
  std::vector<YqTextSpan> out;
  const YqString needle = folder.foldString(find);
  // A search string that folds to nothing finds nothing.
  if (needle.empty()) return out;
  const Folded f = folder.fold(text);
  std::unique_ptr<WordBoundaries> words;
  if (options & YqTextMatcher::kWholeWord) words = std::make_unique<WordBoundaries>(text);
  size_t from = 0;
  while (from < f.folded.size()) {
    const size_t k = f.folded.find(needle, from);
    if (k == YqString::npos) break;
    const size_t e = k + needle.size();
    // A hit must cover whole items. Example: with kAccent, é folds to e plus a combining acute, so
    // a search for e ends inside that item and the hit is rejected.
    bool ok = f.isItemStart(k) && f.isItemEnd(e);
    YqTextSpan span;
    if (ok) {
      span = originalSpan(f, f.unitItem[k], f.unitItem[e - 1]);
      if (words) ok = words->isBoundary(span.begin) && words->isBoundary(span.end);
    }
    // Accepted hits never overlap; after a rejected hit the search retries one unit later.
    if (ok) {
      out.push_back(span);
      from = e;
    } else {
      from = k + 1;
    }
  }
  return out;
}

// text with the given spans (sorted, non-overlapping; others are left
// alone) replaced by what replacementOf gives for each.
template <class ReplacementOf>
YqString splice(YqStringView text, const std::vector<YqTextSpan>& spans, ReplacementOf replacementOf) {
  YqString out;
  out.reserve(text.size());
  size_t pos = 0;
  for (const YqTextSpan& s : spans) {
    // A span that overlaps an earlier one, is reversed or runs past the text is skipped, and that
    // text is kept unchanged.
    if (s.begin < pos || s.end < s.begin || s.end > text.size()) continue;
    out.append(text.substr(pos, s.begin - pos));
    out.append(replacementOf(s));
    pos = s.end;
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace

// Empty text or an empty search gives no spans. A regex search passes on only kMatchCase, and a
// normalizer failure gives no spans.
std::vector<YqTextSpan> YqTextMatcher::findAll(YqStringView text, YqStringView find, uint32_t options) {
  if (find.empty() || text.empty()) return {};
  if (options & kRegex) return yq_text_regex::findAll(text, find, options & kMatchCase);
  const Folder folder(options);
  if (!folder.ok()) return {};
  if (options & kWildcards) return findWildcards(text, find, folder);
  return findLiteral(text, find, options, folder);
}

int YqTextMatcher::count(YqStringView text, YqStringView find, uint32_t options) {
  return static_cast<int>(findAll(text, find, options).size());
}

YqString YqTextMatcher::replaceSpans(YqStringView text, const std::vector<YqTextSpan>& spans,
                                     YqStringView replace) {
  return splice(text, spans, [replace](YqTextSpan) { return replace; });
}

bool YqTextMatcher::matchesWhole(YqStringView text, YqStringView find, uint32_t options) {
  if (find.empty() || text.empty()) return false;
  if (options & kRegex) return yq_text_regex::matchesWhole(text, find, options & kMatchCase);
  const std::vector<YqTextSpan> spans = findAll(text, find, options);
  // The first match must cover the whole text; for a negated wildcard pattern this is true when
  // the pattern does not match the text.
  return !spans.empty() && spans.front().begin == 0 && spans.front().end == text.size();
}

YqString YqTextMatcher::replacementAt(YqStringView text, YqTextSpan span, YqStringView find,
                                      YqStringView replace, uint32_t options) {
  // Outside regex mode every match is replaced by replace as given.
  if (!(options & kRegex)) return YqString(replace);
  return yq_text_regex::replacementAt(text, span, find, replace, options & kMatchCase);
}

YqString YqTextMatcher::regexError(YqStringView find, YqStringView replace, int* position) {
  if (position) *position = 0;
  // An empty pattern is reported as a syntax error at position 0.
  if (find.empty()) return u"U_REGEX_RULE_SYNTAX";
  return yq_text_regex::error(find, replace, position);
}

YqString YqTextMatcher::replaceAll(YqStringView text, YqStringView find, YqStringView replace,
                                   uint32_t options, int* replaced) {
  const std::vector<YqTextSpan> spans = findAll(text, find, options);
  // replaced counts the spans found, before any splicing.
  if (replaced) *replaced = static_cast<int>(spans.size());
  if (!(options & kRegex)) return replaceSpans(text, spans, replace);
  // In regex mode each match gets its own replacement, computed against the original text.
  return splice(text, spans, [&](YqTextSpan s) { return replacementAt(text, s, find, replace, options); });
}
