/*
 * Replaces hits through TextWriteBack under per-search answers kept in a TextReplaceState.
 * External-reference hits are noted and never written. Locked layers and block owners are asked
 * about once, and the answers are reused. A successful write marks every hit of the same text as
 * replaced with the new text. replaceShown hands the write to a TextHighlighter instead, and
 * replaceAll sorts hit indices by object id.
 */
#include "TextReplaceRun.h"

#include <algorithm>
#include <numeric>

#include "TextHighlighter.h"
#include "TextHit.h"
#include "TextKindNames.h"
#include "TextWriteOpen.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbEntity.h"

namespace {

bool contains(const std::set<YqDbObjectId>& ids, YqDbObjectId id) { return ids.count(id) != 0; }

std::optional<YqFindText> nameText(const TextHit& hit) {
  return TextKindNames::nameText(hit.m_entOwnerType, hit.m_entType);
}
bool inXref(const TextHit& hit) { return nameText(hit) == YqFindText::KindXref; }
// "块" or "块属性".
bool inBlock(const TextHit& hit) {
  return nameText(hit) == YqFindText::KindBlock || nameText(hit) == YqFindText::KindBlockAttribute;
}

YqString blockNameOf(YqDbObjectId owner) {
  YqDbObjectPointer<YqDbBlockReference> ref(owner, YqDb::kForRead);
  if (!ref) return {};
  YqDbObjectPointer<YqDbBlockTableRecord> block(ref->blockTableRecord(), YqDb::kForRead);
  return block ? block->getName() : YqString();
}

// Hits of one text: the same object, kind and place in the object. A text
// of a block definition shown by several references is one text: written
// once, it changed for all of them.
bool sameText(const TextHit& a, const TextHit& b) {
  return a.m_id == b.m_id && a.m_entType == b.m_entType && a.m_nTextSort == b.m_nTextSort &&
         a.m_nTextType == b.m_nTextType && a.m_nIndex == b.m_nIndex &&
         a.m_idFromMleaderAttDef == b.m_idFromMleaderAttDef;
}

}  // namespace

TextReplaceRun::TextReplaceRun(TextReplaceState& state, TextReplaceQuestions& ask, TextReplaceRequest request)
    : m_state(state), m_ask(ask), m_request(std::move(request)) {}

bool TextReplaceRun::isReplaceable(const TextReplaceState& state, const TextHit& hit) {
  if (hit.m_bReplaced != 0) return false;
  // Only block and external-reference hits are held back by skipped owners; other kinds stay
  // replaceable until written.
  if ((inBlock(hit) || inXref(hit)) && contains(state.skippedOwners, hit.m_idBelong)) return false;
  return true;
}

bool TextReplaceRun::blockAllows(const TextHit& hit) {
  const YqDbObjectId owner = hit.m_idBelong;
  // The owner sets are checked before the all-blocks flag, so an owner skipped earlier stays
  // skipped after a later answer 0.
  if (contains(m_state.allowedOwners, owner)) return true;
  if (contains(m_state.skippedOwners, owner)) return false;
  if (m_state.allBlocks) {
    m_state.allowedOwners.insert(owner);
    return true;
  }
  switch (m_ask.block(blockNameOf(owner))) {
    case 0:
      m_state.allBlocks = true;
      m_state.allowedOwners.insert(owner);
      return true;
    case 1:
      m_state.allowedOwners.insert(owner);
      return true;
    default:
      m_state.skippedOwners.insert(owner);
      return false;
  }
}

TextReplaceRun::Outcome TextReplaceRun::replaceOne(std::vector<TextHit>& hits, size_t index) {
  return replace(hits, index, nullptr, nullptr);
}

TextReplaceRun::Outcome TextReplaceRun::replaceShown(std::vector<TextHit>& hits, size_t index,
                                                     TextHighlighter& shown) {
  return replace(hits, index, &shown, nullptr);
}

TextReplaceRun::Outcome TextReplaceRun::replace(std::vector<TextHit>& hits, size_t index, TextHighlighter* shown,
                                                const std::vector<size_t>* byObject) {
  TextHit& hit = hits[index];
  if (hit.m_bReplaced != 0) return Outcome::kAlreadyReplaced;
  // An external reference is never written, so nothing is opened for it.
  if (inXref(hit)) {
    // The notice is shown only for the first external-reference hit of the search, but every owner
    // met is recorded.
    if (!m_state.xrefNoticed) m_ask.externalReference(blockNameOf(hit.m_idBelong));
    m_state.xrefNoticed = true;
    m_state.ignoredXrefOwners.insert(hit.m_idBelong);
    return Outcome::kXrefIgnored;
  }
  bool lockedSkip = false;
  // The callback asks the locked-layer question only while lockedChoice is -1. Any answer other
  // than 0 or 1 makes it return false and sets lockedSkip, which is checked before the entity.
  TextWriteOpen open(hit.m_id, [this, &lockedSkip] {
    if (m_state.lockedChoice < 0) m_state.lockedChoice = m_ask.lockedLayer();
    lockedSkip = m_state.lockedChoice != 0 && m_state.lockedChoice != 1;
    return !lockedSkip;
  });
  if (lockedSkip) return Outcome::kLockedSkipped;
  if (!open.entity()) return Outcome::kNotWritten;
  const bool keepUnlocked = m_state.lockedChoice == 1;
  // With an empty replacement, a text equal to the find text is closed unwritten rather than
  // emptied.
  if (m_request.replace.empty() && hit.m_strTextForDis.str() == m_request.find) {
    open.close(keepUnlocked);
    return Outcome::kNotWritten;
  }
  // The block question comes after the entity was opened, so it is closed first (relocking unless
  // the locked answer was 1).
  if (inBlock(hit) && !blockAllows(hit)) {
    open.close(keepUnlocked);
    return Outcome::kBlockSkipped;
  }
  if (shown) {
    // The highlighter opens what it writes; a layer kept unlocked stays so.
    open.close(keepUnlocked);
    if (!shown->replaceCurrent(hits, index, m_request)) return Outcome::kNotWritten;
    ++m_state.changedObjects;
    return Outcome::kChanged;
  }
  // before keeps the hit's identity fields for sameText, while written receives the new text; hit
  // itself matches before and is marked too.
  const TextHit before = hit;
  TextHit written = hit;
  const bool ok = TextWriteBack::write(*open.entity(), written, m_request);
  open.close(keepUnlocked);
  if (!ok) return Outcome::kNotWritten;
  ++m_state.changedObjects;
  const auto mark = [&](TextHit& h) {
    if (!sameText(h, before)) return;
    h.m_bReplaced = 1;
    h.m_strTextForDis = written.m_strTextForDis;
    h.m_strContents = written.m_strContents;
  };
  if (!byObject) {
    for (TextHit& h : hits) mark(h);
    return Outcome::kChanged;
  }
  // byObject is sorted by m_id and sameText needs equal ids, so only the equal-id range can match.
  // Example: ids B, A, B give byObject 1, 0, 2; writing hit 0 scans hits 0 and 2 only.
  const auto first = std::lower_bound(byObject->begin(), byObject->end(), before.m_id,
                                      [&hits](size_t i, YqDbObjectId id) { return hits[i].m_id < id; });
  for (auto it = first; it != byObject->end() && hits[*it].m_id == before.m_id; ++it) mark(hits[*it]);
  return Outcome::kChanged;
}

int TextReplaceRun::replaceAll(std::vector<TextHit>& hits) {
  // The stable sort keeps list order among the hits of one object.
  std::vector<size_t> byObject(hits.size());
  std::iota(byObject.begin(), byObject.end(), size_t{0});
  std::stable_sort(byObject.begin(), byObject.end(),
                   [&hits](size_t a, size_t b) { return hits[a].m_id < hits[b].m_id; });
  const int before = m_state.changedObjects;
  // Hits marked by an earlier write return kAlreadyReplaced, so each text is written once; the
  // result counts only this call's changes.
  for (size_t i = 0; i < hits.size(); ++i) replace(hits, i, nullptr, &byObject);
  return m_state.changedObjects - before;
}
