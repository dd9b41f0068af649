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

YqString TextKindNames::listText(YqStringView text) {
  static constexpr YqStringView kOpen = u"{\\C256;";
  YqStringView body = text;
  if (body.size() > kOpen.size() && body.substr(0, kOpen.size()) == kOpen && body.back() == u'}')
    body = body.substr(kOpen.size(), body.size() - kOpen.size() - 1);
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

bool TextKindNames::isOffered(const TextHit& hit) { return hit.m_FilteredInvisible == 0; }

void TextKindNames::dropHidden(std::vector<TextHit>& hits) {
  hits.erase(std::remove_if(hits.begin(), hits.end(), [](const TextHit& h) { return !isOffered(h); }),
             hits.end());
}
