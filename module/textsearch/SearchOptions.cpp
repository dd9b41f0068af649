/*
 * Turns the fourteen search switches into the text editor's match option word and the store's
 * query flags. It also sets the palette's values, lists the registry names with their dialog
 * defaults, and decides which hits the dialog lists. Every method only reads the switches, and
 * registryValues builds its table once as a function-local static.
 */
#include "SearchOptions.h"

#include "TextHit.h"
#include "TextKind.h"
#include "YqTextMatcher.h"

SearchOptions SearchOptions::forPalette(bool wholeWordOn, bool matchCaseOn) {
  SearchOptions o;  // the palette's fixed values are the dialog defaults
  o.wholeWord = wholeWordOn ? 1 : 0;
  o.matchCase = matchCaseOn ? 1 : 0;
  return o;
}

uint32_t SearchOptions::matchOptionWord() const {
  uint32_t word = 0;
  // Bits are added, and each constant is its own bit, so match case and whole word on give 1 + 2 =
  // 3.
  if (matchCase) word += YqTextMatcher::kMatchCase;
  if (wholeWord) word += YqTextMatcher::kWholeWord;
  if (wildcards) word += YqTextMatcher::kWildcards;
  if (accent) word += YqTextMatcher::kAccent;
  if (fullHalfForm) word += YqTextMatcher::kWidth;
  return word;
}

uint32_t SearchOptions::queryFlags() const {
  // Only the match-case and whole-text bits come from these switches: wholeWord sets
  // kQueryWholeText, never kQueryWholeWord.
  return (matchCase ? kQueryMatchCase : 0u) | (wholeWord ? kQueryWholeText : 0u);
}

bool SearchOptions::anyTextKind() const {
  return blockAttr || dimText || text || tableText || linkDesc || linkURL;
}

const std::array<SearchOptions::RegistryValue, 14>& SearchOptions::registryValues() {
  // The defaults here equal the member initialisers, so a profile with no stored values loads the
  // same switches as dialogDefaults().
  static const std::array<RegistryValue, 14> values = {{
      {u"WholeWord", 0, &SearchOptions::wholeWord},
      {u"MatchCase", 0, &SearchOptions::matchCase},
      {u"Wildcards", 0, &SearchOptions::wildcards},
      {u"SearchXref", 0, &SearchOptions::searchXref},
      {u"SearchBlock", 1, &SearchOptions::searchBlock},
      {u"IgnoreHidden", 1, &SearchOptions::ignoreHidden},
      {u"Accent", 1, &SearchOptions::accent},
      {u"FullHalfForm", 0, &SearchOptions::fullHalfForm},
      {u"BlockAttr", 1, &SearchOptions::blockAttr},
      {u"DimText", 1, &SearchOptions::dimText},
      {u"Text", 1, &SearchOptions::text},
      {u"TableText", 1, &SearchOptions::tableText},
      {u"LinkDesc", 1, &SearchOptions::linkDesc},
      {u"LinkURL", 1, &SearchOptions::linkURL},
  }};
  return values;
}

bool SearchOptions::offers(const TextHit& hit) const {
  const int32_t owner = hit.m_entOwnerType;
  // The owner and hidden checks run before any kind check, so such a hit is refused whatever its
  // own box says.
  if (owner == kTextKindXref && !searchXref) return false;
  if ((owner == kTextKindBlock || owner == kTextKindConstraintBlock) && !searchBlock) return false;
  if (ignoreHidden && hit.m_FilteredInvisible != 0) return false;
  // A text owned by a table goes by the table box alone; its own entity type is never looked at.
  if (owner == kTextKindTable) return tableText != 0;
  switch (hit.m_entType) {
    case kTextKindAttribute: return blockAttr != 0;
    case kTextKindDimension:
    case kTextKindMLeader: return dimText != 0;
    case kTextKindText:
    case kTextKindMText:
    case kTextKindAttDef:
    case kTextKindArchitecture: return text != 0;
    case kTextKindHyperlinkDesc: return linkDesc != 0;
    case kTextKindHyperlink: return linkURL != 0;
    // Any entity type not listed is never offered.
    default: return false;
  }
}
