#include "TextKindNames.h"

#include <algorithm>

#include "TextHit.h"
#include "TextKind.h"
#include "YqFindRes.h"

namespace {
constexpr TextKindNames::NameText kBlockAttribute{26520, u"块属性"};
constexpr TextKindNames::NameText kHyperlink{26521, u"超链接"};
constexpr TextKindNames::NameText kHyperlinkDesc{26522, u"超链接说明"};
}  // namespace

TextKindNames::NameText TextKindNames::nameText(int32_t ownerKind, int32_t textKind) {
  const int32_t code = ownerKind != kTextKindNone ? ownerKind : textKind;
  switch (code) {
    case kTextKindHyperlink: return kHyperlink;
    case kTextKindHyperlinkDesc: return kHyperlinkDesc;
    case kTextKindMText: return {26523, u"多行文字"};
    case kTextKindText:
    case kTextKindAttDef: return {26524, u"文字"};
    case kTextKindDimension: return {26525, u"标注"};
    case kTextKindBlock:
    case kTextKindConstraintBlock:
      return textKind == kTextKindAttribute ? kBlockAttribute : NameText{26526, u"块"};
    case kTextKindTable:
      return textKind == kTextKindAttribute ? kBlockAttribute : NameText{26529, u"表格"};
    case kTextKindXref: return {26527, u"外部参照"};
    case kTextKindMLeader: return {26528, u"多重引线"};
    case kTextKindArchitecture: return {48087, u"建筑实体"};
    default: return {0, u"unknown"};
  }
}

YqString TextKindNames::name(int32_t ownerKind, int32_t textKind) {
  const NameText t = nameText(ownerKind, textKind);
  return t.id == 0 ? YqString(t.fallback) : findResText(t.id, t.fallback);
}

YqString TextKindNames::name(const TextHit& hit) { return name(hit.m_entOwnerType, hit.m_entType); }

TextKindNames::KindClass TextKindNames::kindClass(YqStringView kindName) {
  if (kindName == findResText(kBlockAttribute.id, kBlockAttribute.fallback)) return kClassBlockAttribute;
  if (kindName == findResText(kHyperlink.id, kHyperlink.fallback)) return kClassHyperlink;
  if (kindName == findResText(kHyperlinkDesc.id, kHyperlinkDesc.fallback)) return kClassHyperlinkDesc;
  return kClassOther;
}

TextKindNames::KindClass TextKindNames::kindClass(const TextHit& hit) {
  const unsigned id = nameText(hit.m_entOwnerType, hit.m_entType).id;
  if (id == kBlockAttribute.id) return kClassBlockAttribute;
  if (id == kHyperlink.id) return kClassHyperlink;
  if (id == kHyperlinkDesc.id) return kClassHyperlinkDesc;
  return kClassOther;
}

namespace {
constexpr YqStringView kColourOpen = u"{\\C256;";

// The text inside a "{\C256;" ... "}" wrapper; *offset is where it starts.
YqStringView colourBody(YqStringView text, size_t* offset) {
  *offset = 0;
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

void TextKindNames::dropHidden(std::vector<TextHit>& hits) {
  hits.erase(std::remove_if(hits.begin(), hits.end(), [](const TextHit& h) { return !isOffered(h); }),
             hits.end());
}
