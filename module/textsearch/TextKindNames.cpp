/*
 * Maps a hit's owner and text kind codes to a resource text naming its kind. The owner code wins
 * unless it is none, and a block, constraint block or table owner yields the block-attribute name
 * for an attribute text. The file also maps names or hits to a replacement class and shapes texts
 * for result lists: it strips one colour wrapper, joins CRLF breaks and cuts long texts to a
 * window around an occurrence. Hits carrying any hidden mark are filtered out.
 */
#include "TextKindNames.h"

#include <algorithm>

#include "TextHit.h"
#include "TextKind.h"
#include "YqFindRes.h"

std::optional<YqFindText> TextKindNames::nameText(int32_t ownerKind, int32_t textKind) {
  const int32_t code = ownerKind != kTextKindNone ? ownerKind : textKind;
  switch (code) {
    case kTextKindHyperlink: return YqFindText::KindHyperlink;
    case kTextKindHyperlinkDesc: return YqFindText::KindHyperlinkDescription;
    case kTextKindMText: return YqFindText::KindMText;
    case kTextKindText:
    case kTextKindAttDef: return YqFindText::KindText;
    case kTextKindDimension: return YqFindText::KindDimension;
    case kTextKindBlock:
    case kTextKindConstraintBlock:
      return textKind == kTextKindAttribute ? YqFindText::KindBlockAttribute : YqFindText::KindBlock;
    case kTextKindTable:
      return textKind == kTextKindAttribute ? YqFindText::KindBlockAttribute : YqFindText::KindTable;
    case kTextKindXref: return YqFindText::KindXref;
    case kTextKindMLeader: return YqFindText::KindMLeader;
    case kTextKindArchitecture: return YqFindText::KindArchitecture;
    default: return std::nullopt;
  }
}

YqString TextKindNames::name(int32_t ownerKind, int32_t textKind) {
  const std::optional<YqFindText> t = nameText(ownerKind, textKind);
  return t ? findResText(*t) : YqString(u"unknown");
}

YqString TextKindNames::name(const TextHit& hit) { return name(hit.m_entOwnerType, hit.m_entType); }

TextKindNames::KindClass TextKindNames::kindClass(YqStringView kindName) {
  if (kindName == findResText(YqFindText::KindBlockAttribute)) return kClassBlockAttribute;
  if (kindName == findResText(YqFindText::KindHyperlink)) return kClassHyperlink;
  if (kindName == findResText(YqFindText::KindHyperlinkDescription)) return kClassHyperlinkDesc;
  return kClassOther;
}

TextKindNames::KindClass TextKindNames::kindClass(const TextHit& hit) {
  const std::optional<YqFindText> t = nameText(hit.m_entOwnerType, hit.m_entType);
  if (t == YqFindText::KindBlockAttribute) return kClassBlockAttribute;
  if (t == YqFindText::KindHyperlink) return kClassHyperlink;
  if (t == YqFindText::KindHyperlinkDescription) return kClassHyperlinkDesc;
  return kClassOther;
}

namespace {
constexpr YqStringView kColourOpen = u"{\\C256;";

// The text inside a "{\C256;" ... "}" wrapper; *offset is where it starts.
YqStringView colourBody(YqStringView text, size_t* offset) {
  *offset = 0;
  // The text must be longer than the opening and end in a closing brace; otherwise it stays whole
  // and offset stays 0.
  if (text.size() > kColourOpen.size() && text.substr(0, kColourOpen.size()) == kColourOpen &&
      text.back() == u'}') {
    *offset = kColourOpen.size();
    return text.substr(kColourOpen.size(), text.size() - kColourOpen.size() - 1);
  }
  return text;
}

// Every "\r\n" as one blank.
YqString joinLines(YqStringView body) {
  YqString out;
  out.reserve(body.size());
  for (size_t i = 0; i < body.size(); ++i) {
    // A lone \r, or a \n not preceded by \r, is copied unchanged.
    if (body[i] == u'\r' && i + 1 < body.size() && body[i + 1] == u'\n') {
      out += u' ';
      ++i;
    } else {
      out += body[i];
    }
  }
  return out;
}

bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}  // namespace

YqString TextKindNames::listText(YqStringView text) {
  size_t offset = 0;
  return joinLines(colourBody(text, &offset));
}

YqString TextKindNames::listExcerpt(YqStringView text, YqTextSpan occurrence) {
  size_t offset = 0;
  const YqStringView body = colourBody(text, &offset);
  const size_t n = body.size();
  if (n <= kExcerptChars) return joinLines(body);
  // The occurrence in body positions, then a window of kExcerptChars with it
  // in the middle (its start when it is longer), moved inside the body.
  const size_t begin = std::min(n, occurrence.begin > offset ? occurrence.begin - offset : 0);
  const size_t end = std::clamp<size_t>(occurrence.end > offset ? occurrence.end - offset : 0, begin, n);
  const size_t shown = std::min(end - begin, kExcerptChars);
  size_t from = begin - std::min(begin, (kExcerptChars - shown) / 2);
  size_t to = std::min(n, from + kExcerptChars);
  // This cannot underflow, because n exceeds kExcerptChars here, so the window holds exactly
  // kExcerptChars units before the cut fixes.
  from = to - kExcerptChars;
  // No half of a surrogate pair or of a line break at either cut.
  if (from > 0 && (isLowSurrogate(body[from]) || (body[from] == u'\n' && body[from - 1] == u'\r'))) ++from;
  if (to < n && (isLowSurrogate(body[to]) || (body[to] == u'\n' && body[to - 1] == u'\r'))) ++to;
  YqString out = from > 0 ? u"…" : u"";
  out += joinLines(body.substr(from, to - from));
  if (to < n) out += u"…";
  return out;
}

bool TextKindNames::isOffered(const TextHit& hit) { return hit.m_FilteredInvisible == 0; }

// remove_if with erase keeps the relative order of the hits that stay.
void TextKindNames::dropHidden(std::vector<TextHit>& hits) {
  hits.erase(std::remove_if(hits.begin(), hits.end(), [](const TextHit& h) { return !isOffered(h); }),
             hits.end());
}
