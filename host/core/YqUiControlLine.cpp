/*
 * Splits a line of text into either ordinary input or a control line that addresses a dialog
 * control by numeric id. A line not starting with '~' is ordinary, and a leading "~~" makes it
 * ordinary with one '~' removed. A control line is '~', an optional '?', an optional "Name/" and
 * the id digits, followed by a suffix that picks the action. The suffix is empty for a click, a
 * space and text for typing, "=#n" to choose an entry, "=a,b" to set values, and ":r,c" or "::r,c"
 * for a cell. Errors return kMalformed with the reason in why.
 */
#include "YqUiControlLine.h"

#include <charconv>
#include <string>

#include "YqHostText.h"

namespace {

// These tests are ASCII only; other letters or digits never start a name or an id.
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isNameStart(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool isNameChar(char16_t c) { return isNameStart(c) || isDigit(c); }

// A whole number of ASCII digits with an optional minus sign that fits an
// int; false for anything else.
bool toInt(YqStringView s, int& out) {
  // Non-ASCII text is refused before from_chars. Out-of-range values such as "2147483648", a '+'
  // sign and trailing text all fail.
  std::string ascii;
  for (char16_t c : s) {
    if (c > 0x7F) return false;
    ascii.push_back(static_cast<char>(c));
  }
  if (ascii.empty() || ascii == "-") return false;
  const char* end = ascii.data() + ascii.size();
  const auto r = std::from_chars(ascii.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// Numbers separated by commas (at least one).
bool toInts(YqStringView s, std::vector<int>& out) {
  out.clear();
  size_t from = 0;
  while (true) {
    const size_t comma = s.find(u',', from);
    int v = 0;
    if (!toInt(s.substr(from, comma == YqStringView::npos ? YqStringView::npos : comma - from), v))
      return false;
    out.push_back(v);
    if (comma == YqStringView::npos) return true;
    from = comma + 1;
  }
}

// The first piece of s that is not a number of a comma list, for messages.
YqString badPiece(YqStringView s) {
  size_t from = 0;
  while (true) {
    const size_t comma = s.find(u',', from);
    const YqStringView piece = s.substr(from, comma == YqStringView::npos ? YqStringView::npos : comma - from);
    int v = 0;
    if (!toInt(piece, v) || comma == YqStringView::npos) return YqString(piece);
    from = comma + 1;
  }
}

}  // namespace

YqUiControlParse yqUiParseControlLine(YqStringView line, YqUiControlLine& control,
                                      YqString& ordinary, YqString& why) {
  ordinary.clear();
  why.clear();
  // "~~abc" becomes the ordinary line "~abc". For ordinary lines control is left untouched.
  if (line.size() >= 2 && line[0] == u'~' && line[1] == u'~') {
    ordinary = YqString(line.substr(1));
    return YqUiControlParse::kOrdinary;
  }
  if (line.empty() || line[0] != u'~') {
    ordinary = YqString(line);
    return YqUiControlParse::kOrdinary;
  }
  // "~", an optional "?", an optional "Class/", then the id's digits.
  control = YqUiControlLine{};
  size_t at = 1;
  const bool query = at < line.size() && line[at] == u'?';
  if (query) ++at;
  size_t nameEnd = at;
  // A name counts as a class only when "/" and a digit follow it: "~Dlg/12" gives class "Dlg" and
  // id 12, while "~Dlg" alone is ordinary.
  if (nameEnd < line.size() && isNameStart(line[nameEnd])) {
    while (nameEnd < line.size() && isNameChar(line[nameEnd])) ++nameEnd;
    if (nameEnd < line.size() && line[nameEnd] == u'/' && nameEnd + 1 < line.size() &&
        isDigit(line[nameEnd + 1])) {
      control.windowClass = YqString(line.substr(at, nameEnd - at));
      at = nameEnd + 1;
    }
  }
  if (at >= line.size() || !isDigit(line[at])) {
    ordinary = YqString(line);
    return YqUiControlParse::kOrdinary;
  }
  size_t idEnd = at;
  while (idEnd < line.size() && isDigit(line[idEnd])) ++idEnd;
  const YqStringView idText = line.substr(at, idEnd - at);
  // The id is digits only, so it is never negative; 0 and values too large for an int are
  // malformed.
  if (!toInt(idText, control.id) || control.id <= 0) {
    why = yqHostFormat(YqHostText::kControlIdOutOfRange, {idText});
    return YqUiControlParse::kMalformed;
  }
  const YqStringView rest = line.substr(idEnd);
  // A query must end right after its id.
  if (query) {
    if (!rest.empty()) {
      why = yqHostText(YqHostText::kControlQueryTakesIdOnly);
      return YqUiControlParse::kMalformed;
    }
    control.kind = YqUiControlLine::kQuery;
    return YqUiControlParse::kControl;
  }
  if (rest.empty()) {
    control.kind = YqUiControlLine::kClick;
    return YqUiControlParse::kControl;
  }
  switch (rest[0]) {
    case u' ':
      control.kind = YqUiControlLine::kType;
      // Only the one space after the id is dropped; the rest, including further spaces, is the
      // text to type.
      control.text = YqString(rest.substr(1));
      return YqUiControlParse::kControl;
    case u'=': {
      const YqStringView value = rest.substr(1);
      // "=#3" chooses entry 3 and holds exactly one number; without '#' a comma list sets values.
      if (!value.empty() && value[0] == u'#') {
        control.values.resize(1);
        if (!toInt(value.substr(1), control.values[0])) {
          why = yqHostFormat(YqHostText::kControlBadNumber, {value.substr(1)});
          return YqUiControlParse::kMalformed;
        }
        control.kind = YqUiControlLine::kChooseEntry;
        return YqUiControlParse::kControl;
      }
      if (!toInts(value, control.values)) {
        why = yqHostFormat(YqHostText::kControlBadNumber, {badPiece(value)});
        return YqUiControlParse::kMalformed;
      }
      control.kind = YqUiControlLine::kSet;
      return YqUiControlParse::kControl;
    }
    case u':': {
      const bool twice = rest.size() > 1 && rest[1] == u':';
      const YqStringView cell = rest.substr(twice ? 2 : 1);
      // A cell takes exactly two numbers, the first at least 0 and the second at least 1. For
      // example ":2,1" is a click with values {2,1}, and "::0,1" is a double-click.
      if (!toInts(cell, control.values) || control.values.size() != 2 || control.values[0] < 0 ||
          control.values[1] < 1) {
        why = yqHostFormat(YqHostText::kControlBadCell, {cell});
        return YqUiControlParse::kMalformed;
      }
      control.kind = twice ? YqUiControlLine::kDoubleClickCell : YqUiControlLine::kClickCell;
      return YqUiControlParse::kControl;
    }
    default:
      // Any other character after the id makes the line malformed.
      why = yqHostFormat(YqHostText::kControlBadAfterId, {rest});
      return YqUiControlParse::kMalformed;
  }
}
