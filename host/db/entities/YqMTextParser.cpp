/*
 * Splits MTEXT contents into tokens, each with its source range, then derives the plain text and a
 * source range for every plain character. The constructor must run tokenize before buildPlain,
 * because buildPlain reads only the token list. sourceSpan maps a plain range back to the source.
 * replacePlainRange uses it to rewrite the source while keeping stacks whole and formatting codes
 * intact. escapeText turns plain text into contents that tokenize reads as literal characters,
 * with line ends as paragraph breaks.
 */
#include "YqMTextParser.h"

#include <algorithm>

namespace {

// Marks that no literal run is open.
constexpr size_t kNone = static_cast<size_t>(-1);

bool isHex(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return c - u'A' + 10;
}

// False when the run would pass the end of s, so callers need no separate length check.
bool hexRun(YqStringView s, size_t at, size_t count) {
  if (at + count > s.size()) return false;
  for (size_t k = 0; k < count; ++k)
    if (!isHex(s[at + k])) return false;
  return true;
}

// These codes take an argument that runs to the next ';', or to the end of the contents if there
// is none.
bool isArgumentCode(char16_t c) {
  return YqStringView(u"fFHWQTACcp").find(c) != YqStringView::npos;
}
bool isToggleCode(char16_t c) { return YqStringView(u"LlOoKk").find(c) != YqStringView::npos; }

// The character of a %% code (c, d, p, %; either case), or 0.
char16_t percentCode(char16_t c) {
  switch (c) {
    case u'c':
    case u'C': return u'\u2205';
    case u'd':
    case u'D': return u'\u00B0';
    case u'p':
    case u'P': return u'\u00B1';
    case u'%': return u'%';
    default: return 0;
  }
}

}  // namespace

YqMTextParser::YqMTextParser(YqStringView contents) : m_contents(contents) {
  tokenize();
  buildPlain();
}

void YqMTextParser::addToken(TokenKind kind, size_t begin, size_t end, char16_t code,
                             YqString value) {
  Token t;
  t.kind = kind;
  t.span = {static_cast<uint32_t>(begin), static_cast<uint32_t>(end)};
  t.code = code;
  t.value = std::move(value);
  m_tokens.push_back(std::move(t));
}

// Does nothing when no run is open or the run is empty, so callers can flush unconditionally.
void YqMTextParser::addText(size_t begin, size_t end) {
  if (begin == kNone || begin >= end) return;
  addToken(TokenKind::kText, begin, end, 0, m_contents.substr(begin, end - begin));
}

// A backslash as the last character, a "%%" not followed by c, d, p or %, and a caret not followed
// by I, J or space all stay literal text. "^I" becomes a tab, "^J" a line break and "^ " a literal
// caret.
void YqMTextParser::tokenize() {
  const YqStringView s = m_contents;
  const size_t n = s.size();
  size_t run = kNone;  // start of the current literal run
  size_t i = 0;
  while (i < n) {
    const char16_t c = s[i];
    if (c == u'\\' && i + 1 < n) {
      addText(run, i);
      run = kNone;
      parseBackslash(i);
    } else if (c == u'{' || c == u'}') {
      addText(run, i);
      run = kNone;
      addToken(c == u'{' ? TokenKind::kGroupOpen : TokenKind::kGroupClose, i, i + 1);
      ++i;
    } else if (c == u'%' && i + 2 < n && s[i + 1] == u'%' && percentCode(s[i + 2])) {
      addText(run, i);
      run = kNone;
      addToken(TokenKind::kChar, i, i + 3, 0, YqString(1, percentCode(s[i + 2])));
      i += 3;
    } else if (c == u'^' && i + 1 < n &&
               (s[i + 1] == u'I' || s[i + 1] == u'J' || s[i + 1] == u' ')) {
      addText(run, i);
      run = kNone;
      if (s[i + 1] == u'I')
        addToken(TokenKind::kTab, i, i + 2);
      else if (s[i + 1] == u'J')
        addToken(TokenKind::kLineBreak, i, i + 2);
      else
        addToken(TokenKind::kChar, i, i + 2, 0, u"^");
      i += 2;
    } else {
      if (run == kNone) run = i;
      ++i;
    }
  }
  // Flushes the literal run left open at the end.
  addText(run, n);
}

// REQUIRES: s[i] is a backslash with at least one character after it.
void YqMTextParser::parseBackslash(size_t& i) {
  // \U+ needs exactly four hex digits, and \M+ needs a digit then four hex digits. Without them,
  // both fall to the generic case: they become a two-character format token and the rest stays
  // text. "\H2.5;" gives a format token with code H and value "2.5".
  const YqStringView s = m_contents;
  const size_t n = s.size();
  const char16_t k = s[i + 1];
  switch (k) {
    case u'P':
      addToken(TokenKind::kParagraph, i, i + 2);
      i += 2;
      return;
    case u'X':
      addToken(TokenKind::kLineBreak, i, i + 2);
      i += 2;
      return;
    case u'N':
      addToken(TokenKind::kColumnBreak, i, i + 2);
      i += 2;
      return;
    case u'~':
      addToken(TokenKind::kNbsp, i, i + 2);
      i += 2;
      return;
    case u'\\':
    case u'{':
    case u'}':
      addToken(TokenKind::kChar, i, i + 2, 0, YqString(1, k));
      i += 2;
      return;
    case u'S': parseStack(i); return;
    case u'U':
      if (i + 2 < n && s[i + 2] == u'+' && hexRun(s, i + 3, 4)) {
        char16_t unit = 0;
        for (size_t d = 0; d < 4; ++d)
          unit = static_cast<char16_t>(unit * 16 + hexValue(s[i + 3 + d]));
        addToken(TokenKind::kChar, i, i + 7, 0, YqString(1, unit));
        i += 7;
        return;
      }
      break;
    case u'M':
      if (i + 3 < n && s[i + 2] == u'+' && s[i + 3] >= u'0' && s[i + 3] <= u'9' &&
          hexRun(s, i + 4, 4)) {
        // The value keeps the '+' and the five characters after it.
        addToken(TokenKind::kFormat, i, i + 8, k, YqString(s.substr(i + 2, 6)));
        i += 8;
        return;
      }
      break;
    default: break;
  }
  if (isArgumentCode(k)) {
    const size_t semi = s.find(u';', i + 2);
    const size_t argEnd = semi == YqStringView::npos ? n : semi;
    const size_t end = semi == YqStringView::npos ? n : semi + 1;
    addToken(TokenKind::kFormat, i, end, k, YqString(s.substr(i + 2, argEnd - (i + 2))));
    i = end;
  } else if (isToggleCode(k)) {
    addToken(TokenKind::kToggle, i, i + 2, k);
    i += 2;
  } else {
    addToken(TokenKind::kFormat, i, i + 2, k);
    i += 2;
  }
}

// REQUIRES: s[i..i+2) is "\S".
void YqMTextParser::parseStack(size_t& i) {
  // Reads up to the closing ';'. Only the first unescaped '/', '#' or '^' becomes the separator;
  // later ones stay text. An escaped '/', '#', '^', ';' or backslash gives a literal character.
  // "\S1/2;" yields stack begin, text "1", separator "/", text "2" and stack end. Without a ';',
  // the end token is empty and placed at the end of the contents.
  const YqStringView s = m_contents;
  const size_t n = s.size();
  addToken(TokenKind::kStackBegin, i, i + 2, u'S');
  size_t j = i + 2;
  size_t run = kNone;
  bool separated = false;
  while (j < n && s[j] != u';') {
    const char16_t c = s[j];
    if (c == u'\\' && j + 1 < n && YqStringView(u"/#^;\\").find(s[j + 1]) != YqStringView::npos) {
      addText(run, j);
      run = kNone;
      addToken(TokenKind::kChar, j, j + 2, 0, YqString(1, s[j + 1]));
      j += 2;
    } else if (!separated && (c == u'/' || c == u'#' || c == u'^')) {
      addText(run, j);
      run = kNone;
      addToken(TokenKind::kStackSeparator, j, j + 1, 0, YqString(1, c));
      separated = true;
      ++j;
    } else {
      if (run == kNone) run = j;
      ++j;
    }
  }
  addText(run, j);
  if (j < n) {
    addToken(TokenKind::kStackEnd, j, j + 1);
    ++j;
  } else {
    addToken(TokenKind::kStackEnd, n, n);
  }
  i = j;
}

// Text tokens give one plain character per source character. Paragraph, line and column breaks
// each give "\r\n", with both characters mapped to the break's source range, and a '#' separator
// is shown as '/'. Format, toggle, group and stack begin or end tokens add nothing.
void YqMTextParser::buildPlain() {
  auto emit = [this](YqStringView text, YqTextSpan span) {
    m_plain.append(text);
    m_plainSpans.insert(m_plainSpans.end(), text.size(), span);
  };
  for (const Token& t : m_tokens) {
    switch (t.kind) {
      case TokenKind::kText:
        for (uint32_t k = 0; k < t.value.size(); ++k) {
          m_plain.push_back(t.value[k]);
          m_plainSpans.push_back({t.span.begin + k, t.span.begin + k + 1});
        }
        break;
      case TokenKind::kChar: emit(t.value, t.span); break;
      case TokenKind::kParagraph:
      case TokenKind::kLineBreak:
      case TokenKind::kColumnBreak: emit(u"\r\n", t.span); break;
      case TokenKind::kTab: emit(u"\t", t.span); break;
      case TokenKind::kNbsp: emit(u"\u00A0", t.span); break;
      case TokenKind::kStackSeparator: emit(t.value == u"^" ? u"^" : u"/", t.span); break;
      default: break;
    }
  }
}

// An empty range maps to an empty span at the source start of the next plain character, which lies
// after any format codes before it. At the end of the plain text it maps to the end of the
// contents. Ranges past the plain text fail.
bool YqMTextParser::sourceSpan(size_t plainBegin, size_t plainEnd, YqTextSpan& span) const {
  if (plainBegin > plainEnd || plainEnd > m_plain.size()) return false;
  if (plainBegin == plainEnd) {
    const uint32_t at = plainBegin < m_plainSpans.size() ? m_plainSpans[plainBegin].begin
                                                         : static_cast<uint32_t>(m_contents.size());
    span = {at, at};
    return true;
  }
  span = {m_plainSpans[plainBegin].begin, m_plainSpans[plainEnd - 1].end};
  return true;
}

// Example: contents "ab\Lcd" has plain text "abcd". Replacing plain [1,3) with "X" covers source
// [1,5), keeps the "\L" found inside, and gives "aX\Ld".
bool YqMTextParser::replacePlainRange(size_t plainBegin, size_t plainEnd, YqStringView replacement,
                                      YqString& out) const {
  YqTextSpan span;
  if (!sourceSpan(plainBegin, plainEnd, span)) return false;
  // A stack the range reaches into is replaced whole, so that no half of
  // "\S num sep den ;" is left behind.
  uint32_t stackBegin = 0;
  bool inStack = false;
  for (const Token& t : m_tokens) {
    if (t.kind == TokenKind::kStackBegin) {
      stackBegin = t.span.begin;
      inStack = true;
    } else if (t.kind == TokenKind::kStackEnd && inStack) {
      inStack = false;
      const YqTextSpan stack{stackBegin, t.span.end};
      // Overlap test on half-open ranges; a stack that only touches the edge of the span is not
      // included.
      const bool touches = span.begin < stack.end && stack.begin < span.end;
      if (touches) {
        span.begin = std::min(span.begin, stack.begin);
        span.end = std::max(span.end, stack.end);
      }
    }
  }
  // Format codes and group braces inside the range are kept, after the new
  // text, so groups stay balanced and the formatting after the match holds.
  YqString kept;
  for (const Token& t : m_tokens) {
    // Zero-length tokens, such as the end of an unterminated stack, are skipped.
    if (t.span.begin < span.begin || t.span.end > span.end || t.span.length() == 0) continue;
    if (t.kind == TokenKind::kFormat || t.kind == TokenKind::kToggle ||
        t.kind == TokenKind::kGroupOpen || t.kind == TokenKind::kGroupClose)
      kept.append(m_contents, t.span.begin, t.span.length());
  }
  YqString result = m_contents.substr(0, span.begin);
  result += escapeText(replacement);
  result += kept;
  result.append(m_contents, span.end, YqString::npos);
  out = std::move(result);
  return true;
}

// Any '%' next to another '%' becomes "%%%", which tokenize reads as one percent sign, so "%%"
// becomes "%%%%%%" and still shows as two; a lone '%' stays as is. A CR LF pair gives a single \P.
// A caret before I, J or space becomes "^ " so it is not read as a control code.
YqString YqMTextParser::escapeText(YqStringView plain) {
  YqString out;
  out.reserve(plain.size() + 8);
  const size_t n = plain.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = plain[i];
    switch (c) {
      case u'\\': out += u"\\\\"; break;
      case u'{': out += u"\\{"; break;
      case u'}': out += u"\\}"; break;
      case u'\r':
        if (i + 1 < n && plain[i + 1] == u'\n') ++i;
        out += u"\\P";
        break;
      case u'\n': out += u"\\P"; break;
      case u'%': {
        const bool inRun = (i + 1 < n && plain[i + 1] == u'%') || (i > 0 && plain[i - 1] == u'%');
        out += inRun ? u"%%%" : u"%";
        break;
      }
      case u'^': {
        const bool ambiguous =
            i + 1 < n && (plain[i + 1] == u'I' || plain[i + 1] == u'J' || plain[i + 1] == u' ');
        out += ambiguous ? u"^ " : u"^";
        break;
      }
      default: out.push_back(c); break;
    }
  }
  return out;
}

// Parses the contents fully only to return the plain text.
YqString YqMTextParser::toPlainText(YqStringView contents) {
  return YqMTextParser(contents).plainText();
}
