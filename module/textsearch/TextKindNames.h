#pragma once
// How a TextHit is named and classified for the user and for replacement,
// and which hits the search windows offer.
//
// Kind name: taken from the owner kind, or from the text kind when the
// owner kind is none (TextKind.h):
//   7 KindHyperlink "超链接"   8 KindHyperlinkDescription "超链接说明"
//   6 KindMText "多行文字"     5, 9 KindText "文字"   3 KindDimension "标注"
//   0 KindXref "外部参照"      2, 11 KindBlock "块"   1 KindTable "表格"
//   4 KindMLeader "多重引线"   12 KindArchitecture "建筑实体"; 2, 11 and 1
//   give KindBlockAttribute "块属性" for an attribute (text kind 10); any
//   other code gives "unknown".
// Kind class (replacement): 3 block attribute (name equal to the text of
// KindBlockAttribute), 1 hyperlink (KindHyperlink), 2 hyperlink description
// (KindHyperlinkDescription), else 0.
//
// Texts come from the module's resource library (main thread only).
#include <optional>
#include <vector>

#include "YqFindText.h"
#include "YqString.h"
#include "YqTextSpan.h"

struct TextHit;

class TextKindNames {
 public:
  enum KindClass { kClassOther = 0, kClassHyperlink = 1, kClassHyperlinkDesc = 2, kClassBlockAttribute = 3 };

  // The text of the kind name; none for "unknown".
  static std::optional<YqFindText> nameText(int32_t ownerKind, int32_t textKind);
  static YqString name(int32_t ownerKind, int32_t textKind);
  static YqString name(const TextHit& hit);

  // The class of a kind name, found by comparing it with the loaded texts.
  static KindClass kindClass(YqStringView kindName);
  // The class of a hit's kind name, told by the name's text (no text is
  // loaded: the replacement asks it for every hit of a list).
  static KindClass kindClass(const TextHit& hit);

  // The text a result list shows: a text of the form "{\C256;" ... "}" loses
  // that opening and the final "}"; every "\r\n" becomes one blank.
  static YqString listText(YqStringView text);
  // The list text of one occurrence of a long text: at most kExcerptChars
  // code units of it around the occurrence (positions in text), "…" where
  // it was cut. A text that fits is its listText. A listed row costs the
  // same however long its text is and however often it was found in it.
  static constexpr size_t kExcerptChars = 200;
  static YqString listExcerpt(YqStringView text, YqTextSpan occurrence);

  // Hits with any hidden mark are never offered to the user.
  static bool isOffered(const TextHit& hit);
  // Removes the hits that are not offered, keeping the order of the rest.
  static void dropHidden(std::vector<TextHit>& hits);
};
