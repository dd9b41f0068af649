#pragma once
// YqMTextParser: splits MTEXT contents into tokens, each with its source span
// in the raw contents, and derives the plain text with a map from every
// plain-text code unit back to the span it came from.
//
// Grammar (backslash codes are case-sensitive, %% codes are not):
//   \P            paragraph break                       plain "\r\n"
//   \X            line break of dimension texts         plain "\r\n"
//   \N            column break                          plain "\r\n"
//   ^J            line break (caret form)               plain "\r\n"
//   ^I            tab (caret form)                      plain "\t"
//   "^ "          a caret                               plain "^"
//   \~            non-breaking space                    plain U+00A0
//   \\ \{ \}      escaped characters                    plain "\" "{" "}"
//   \U+XXXX       the code unit XXXX (4 hex digits)     plain that unit
//   %%c %%d %%p   diameter U+2205, degree U+00B0, plus-minus U+00B1
//   %%%           a percent sign
//   \S num sep den ;   stacked text; sep is the first unescaped '/', '#' or
//                 '^'; "\/", "\#", "\^", "\;" and "\\" inside are literal.
//                 Plain: num, then '/' for '/' and '#', '^' for '^', then den.
//   \f \F \H \W \Q \T \A \C \c \p  format codes whose argument runs to the
//                 next ';' (to the end when there is none)   plain nothing
//   \M+nXXXX      a multi-byte character of the drawing's code page; the
//                 DXF reader decodes these on load, so one left here is a
//                 format token                                plain nothing
//   \L \l \O \o \K \k  underline, overline, strike-through on/off  nothing
//   { }           group open / close                           nothing
//   \x (any other character x)  unknown code, kept as a format token
//   a lone backslash at the end is text; everything else is text.
//
// The parser never fails: any string tokenizes, and the tokens' spans cover
// the contents exactly, in order, without gaps.
#include <vector>

#include "YqString.h"
#include "YqTextSpan.h"

class YqMTextParser {
 public:
  enum class TokenKind {
    kText,  // literal characters; value has the same length as the span
    kChar,  // one decoded character (escape, \U+XXXX, %% code, "^ ")
    kParagraph,  // \P
    kLineBreak,  // \X or ^J
    kColumnBreak,  // \N
    kTab,  // ^I
    kNbsp,  // \~
    kStackBegin,  // \S; the stacked parts follow as kText / kChar tokens
    kStackSeparator,  // value: the separator as written ('/', '#' or '^')
    kStackEnd,  // the ';' closing a stack (an empty span when missing)
    kFormat,  // code: the letter; value: the argument without ';'
    kToggle,  // code: the letter (L l O o K k)
    kGroupOpen,
    kGroupClose,
  };

  struct Token {
    TokenKind kind = TokenKind::kText;
    YqTextSpan span;
    char16_t code = 0;
    YqString value;
  };

  explicit YqMTextParser(YqStringView contents);

  const YqString& contents() const { return m_contents; }
  const std::vector<Token>& tokens() const { return m_tokens; }
  // The text without format codes (see the table above).
  const YqString& plainText() const { return m_plain; }
  // plainSpans()[i] is the source span of plainText()[i]: the code unit
  // itself for literal text, the whole token (e.g. "\P" for both units of
  // "\r\n", "%%d" for the degree sign) for anything decoded.
  const std::vector<YqTextSpan>& plainSpans() const { return m_plainSpans; }

  // The raw span of the plain range [plainBegin, plainEnd): from the start of
  // the first character's token to the end of the last one's, so the format
  // codes between matched characters are inside and every code outside the
  // match stays outside. An empty range gives the empty span where a plain
  // character at plainBegin starts (the contents' end past the last one).
  // False when the range is not within the plain text.
  bool sourceSpan(size_t plainBegin, size_t plainEnd, YqTextSpan& span) const;

  // The contents with the plain range [plainBegin, plainEnd) replaced by
  // replacement (escaped with escapeText). False (out unchanged) when the
  // range is not within the plain text.
  bool replacePlainRange(size_t plainBegin, size_t plainEnd, YqStringView replacement,
                         YqString& out) const;

  // Plain text as contents that parse back to it: "\" "{" "}" escaped,
  // "\r\n" and "\n" as \P, runs of two or more '%' as %%% each, and '^'
  // before 'I', 'J' or a blank as "^ ".
  static YqString escapeText(YqStringView plain);
  // YqMTextParser(contents).plainText().
  static YqString toPlainText(YqStringView contents);

 private:
  void tokenize();
  void parseBackslash(size_t& i);
  void parseStack(size_t& i);
  void addToken(TokenKind kind, size_t begin, size_t end, char16_t code = 0, YqString value = {});
  void addText(size_t begin, size_t end);
  void buildPlain();

  YqString m_contents;
  std::vector<Token> m_tokens;
  YqString m_plain;
  std::vector<YqTextSpan> m_plainSpans;
};
