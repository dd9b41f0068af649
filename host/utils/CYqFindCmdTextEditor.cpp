/*
 * Holds one single-line text, multiline text or dimension while find and replace works on it.
 * invoke copies the entity's raw string and derives the plain text that is searched; for a
 * single-line text it also keeps, per plain character, the raw range it came from. occurrences
 * finds matches in the plain text, or for a dimension in the text as shown, with the measurement
 * in place of each "<>". findMatchItem and replaceAllMatchItems map the caller's 1-based
 * occurrence numbers through reps, which records what is already replaced, while replacePlain
 * edits the raw string and keeps m_replaced, the plain ranges of replaced text that later searches
 * skip. closeEditor writes the raw string back only when it changed, then unloads; only one entity
 * can be loaded at a time.
 */
#include "CYqFindCmdTextEditor.h"

#include <algorithm>
#include <memory>

#include "CPtSystem.h"
#include "CYqFindCmdTextFrame.h"
#include "FindCmdSetVauleImpl.h"
#include "YqDbDimension.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqMTextParser.h"
#include "YqTextMatcher.h"

namespace {

bool intersects(const YqTextSpan& a, const YqTextSpan& r) {
  // A zero-length r is a match replaced by nothing; it hits a only strictly inside, so with a =
  // [2,5) the range [5,5) does not hit but [3,3) does.
  if (r.begin == r.end) return a.begin < r.begin && r.begin < a.end;  // a deleted match
  // Half-open ranges: [2,5) and [5,7) do not intersect.
  return a.begin < r.end && r.begin < a.end;
}

size_t commonPrefix(const YqString& a, const YqString& b) {
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// limit must not exceed the shorter length; callers also subtract the common prefix so prefix and
// suffix never overlap.
size_t commonSuffix(const YqString& a, const YqString& b, size_t limit) {
  size_t i = 0;
  while (i < limit && a[a.size() - 1 - i] == b[b.size() - 1 - i]) ++i;
  return i;
}

// A new object not yet in a database counts as writable.
bool writable(const YqDbEntity* e) { return e->isNewObject() || e->isWriteEnabled(); }
// isReadEnabled answers true for an object outside a database too.
bool readable(const YqDbEntity* e) { return e->isReadEnabled(); }

// The measurement as the dimension shows it: what its displayed text holds
// where the user text (plain) has its one "<>", or all of it for an empty
// user text; else the formatted measurement.
YqString shownMeasurement(const YqDbDimension& dim, const YqString& userPlain) {
  const YqString shown = YqMTextParser::toPlainText(dim.displayedText());
  // An empty user text means the dimension shows only its measurement.
  if (dim.dimensionTextConst().empty()) return shown;
  const size_t q = userPlain.find(u"<>");
  // Only a single "<>" can be located: user "L=<>m" and shown "L=12.5m" give q = 2 and tail = 1,
  // the prefix "L=" and suffix "m" match, and "12.5" is returned.
  if (q != YqString::npos && userPlain.find(u"<>", q + 2) == YqString::npos) {
    const size_t tail = userPlain.size() - q - 2;
    if (shown.size() >= q + tail && shown.compare(0, q, userPlain, 0, q) == 0 &&
        shown.compare(shown.size() - tail, tail, userPlain, q + 2, tail) == 0)
      return shown.substr(q, shown.size() - q - tail);
  }
  // No "<>", several of them, or a shown text that does not fit the user text around it all fall
  // back to the formatted measurement.
  return YqMTextParser::toPlainText(dim.formattedMeasurement());
}

}  // namespace

CYqFindCmdTextEditor::CYqFindCmdTextEditor() = default;
CYqFindCmdTextEditor::CYqFindCmdTextEditor(const CYqFindCmdTextEditor& other) = default;
CYqFindCmdTextEditor& CYqFindCmdTextEditor::operator=(const CYqFindCmdTextEditor& other) = default;
CYqFindCmdTextEditor::~CYqFindCmdTextEditor() = default;

CYqFindCmdTextEditor::Frame::Frame() = default;
// A copy starts with no preview, so a scratch editor made by copying never holds or shows this
// one's frame.
CYqFindCmdTextEditor::Frame::Frame(const Frame&) {}
CYqFindCmdTextEditor::Frame& CYqFindCmdTextEditor::Frame::operator=(const Frame& other) {
  // Assignment drops this preview rather than taking the other's.
  if (this != &other) shown.reset();
  return *this;
}
CYqFindCmdTextEditor::Frame::~Frame() = default;

void CYqFindCmdTextEditor::updateFrame() {
  std::unique_ptr<YqDbMText> text;
  // A preview is built only while showing a selection that lies in user text; a selection in the
  // measurement or a dimension shows none.
  if (m_bShow && m_bHasSelection && !m_bSelectionInMeasurement) {
    if (m_kind == Kind::kMText) {
      // Copies of the entity carry the edited raw string, so the entity itself is untouched until
      // closeEditor; a single-line text is previewed as multiline text.
      text = std::make_unique<YqDbMText>(*static_cast<const YqDbMText*>(m_entity));
      text->setContents(m_raw);
    } else if (m_kind == Kind::kText) {
      YqDbText edited(*static_cast<const YqDbText*>(m_entity));
      edited.setTextString(m_raw);
      text.reset(CPtSystem::instance()->textToMText(edited));
    }
  }
  if (!text) {
    m_frame.shown.reset();
    return;
  }
  if (!m_frame.shown) m_frame.shown = CYqFindCmdTextFrame::make();
  // make may give no frame, and a frame that fails to show is dropped.
  if (m_frame.shown && !m_frame.shown->show(*this, std::move(text))) m_frame.shown.reset();
}

// ---------------------------------------------------------------------------
// Loading and closing

Yqx::ErrorStatus CYqFindCmdTextEditor::load(Kind kind, const void* entity, YqDbEntity* asEntity,
                                             YqString raw, bool bShow) {
  if (asEntity == nullptr) return Yqx::eNullObjectPointer;
  // A second load before closeEditor fails and leaves the first entity loaded.
  if (isLoaded()) return Yqx::eWasOpenForWrite;
  // Reading is enough until closeEditor writes: showing a hit changes nothing.
  if (!readable(asEntity)) return Yqx::eNotOpenForRead;
  m_kind = kind;
  m_entity = entity;
  m_bShow = bShow;
  m_bModified = false;
  m_raw = std::move(raw);
  loadField(asEntity);
  // Replaced ranges and any selection belong to the previous text and are cleared.
  m_replaced.clear();
  m_bHasSelection = false;
  m_bSelectionInMeasurement = false;
  rebuildPlain();
  return Yqx::eOk;
}

Yqx::ErrorStatus CYqFindCmdTextEditor::invoke(YqDbDimension* dim, bool bShow) {
  if (dim == nullptr) return Yqx::eNullObjectPointer;
  const Yqx::ErrorStatus es = load(Kind::kDimension, dim, dim, dim->dimensionText(), bShow);
  // The measurement is worked out from the plain text that load just built.
  if (es == Yqx::eOk) m_measurement = shownMeasurement(*dim, m_plain);
  return es;
}

Yqx::ErrorStatus CYqFindCmdTextEditor::invoke(YqDbText* text, bool bShow) {
  if (text == nullptr) return Yqx::eNullObjectPointer;
  return load(Kind::kText, text, text, text->textString(), bShow);
}

Yqx::ErrorStatus CYqFindCmdTextEditor::invoke(YqDbMText* mtext, bool bShow) {
  if (mtext == nullptr) return Yqx::eNullObjectPointer;
  return load(Kind::kMText, mtext, mtext, mtext->contents(), bShow);
}

Yqx::ErrorStatus CYqFindCmdTextEditor::checkClose(Kind kind, const void* entity, YqDbEntity* asEntity) const {
  if (asEntity == nullptr) return Yqx::eNullObjectPointer;
  // Closing with another entity or kind fails and leaves the editor loaded.
  if (m_kind != kind || m_entity != entity) return Yqx::eInvalidInput;
  // Only a modified text needs write access.
  if (m_bModified && !writable(asEntity)) return Yqx::eNotOpenForWrite;
  return Yqx::eOk;
}

Yqx::ErrorStatus CYqFindCmdTextEditor::closeEditor(YqDbDimension* dim, bool /*bShow*/) {
  Yqx::ErrorStatus es = checkClose(Kind::kDimension, dim, dim);
  // A write-access failure still unloads, so the edits are dropped and the error returned.
  if (es == Yqx::eInvalidInput || es == Yqx::eNullObjectPointer) return es;
  // The field is written only after the text itself was set.
  if (es == Yqx::eOk && m_bModified) es = dim->setDimensionText(m_raw);
  if (es == Yqx::eOk && m_bModified && m_bField) es = writeField();
  unload();
  return es;
}

Yqx::ErrorStatus CYqFindCmdTextEditor::closeEditor(YqDbText* text, bool /*bShow*/) {
  Yqx::ErrorStatus es = checkClose(Kind::kText, text, text);
  if (es == Yqx::eInvalidInput || es == Yqx::eNullObjectPointer) return es;
  if (es == Yqx::eOk && m_bModified) es = text->setTextString(m_raw);
  if (es == Yqx::eOk && m_bModified && m_bField) es = writeField();
  unload();
  return es;
}

Yqx::ErrorStatus CYqFindCmdTextEditor::closeEditor(YqDbMText* mtext, bool /*bShow*/) {
  Yqx::ErrorStatus es = checkClose(Kind::kMText, mtext, mtext);
  if (es == Yqx::eInvalidInput || es == Yqx::eNullObjectPointer) return es;
  if (es == Yqx::eOk && m_bModified) es = mtext->setContents(m_raw);
  if (es == Yqx::eOk && m_bModified && m_bField) es = writeField();
  unload();
  return es;
}

// Returns every member to the unloaded state, so the next invoke starts clean.
void CYqFindCmdTextEditor::unload() {
  m_frame.shown.reset();
  m_kind = Kind::kNone;
  m_entity = nullptr;
  m_bShow = false;
  m_bField = false;
  m_bFieldEditable = false;
  m_bFieldValueIsText = false;
  m_fieldId = YqDbObjectId();
  m_fieldCode.clear();
  m_fieldValues.clear();
  m_fieldHoles.clear();
  m_bModified = false;
  m_raw.clear();
  m_plain.clear();
  m_measurement.clear();
  m_plainSpans.clear();
  m_replaced.clear();
  m_bHasSelection = false;
  m_bSelectionInMeasurement = false;
  m_selection = {};
}

void CYqFindCmdTextEditor::rebuildPlain() {
  m_plainSpans.clear();
  // Only single-line text gets raw spans; replacePlain relies on them for that kind alone.
  if (m_kind == Kind::kText) {
    m_plain = YqDbText::convertSpecialCodes(m_raw, &m_plainSpans);
  } else {
    m_plain = YqMTextParser::toPlainText(m_raw);
  }
}

YqString CYqFindCmdTextEditor::getTextInTxtEditor() const { return m_plain; }

YqString CYqFindCmdTextEditor::getMTextContentsInTxtEditor() const { return m_raw; }

// ---------------------------------------------------------------------------
// Occurrences

std::vector<CYqFindCmdTextEditor::Occurrence> CYqFindCmdTextEditor::occurrences(
    uint32_t options, YqStringView findText, const YqStringView* replaceText) const {
  // A dimension is searched as shown: each "<>" of the user text (all of an
  // empty one) stands for the measurement; occurrences touching it are
  // fixed (they lie in no user text until the measurement is fixed).
  YqString shown;
  std::vector<YqTextSpan> measures;  // in shown
  // Plain "A<>B" with measurement "12.5" gives shown "A12.5B", measures {[1,5)} and shift {2}; a
  // match of "B" at shown 5 maps to plain 3.
  std::vector<int64_t> shift;        // shown minus plain offset after each one
  const bool dimension = m_kind == Kind::kDimension;
  // With an empty user text every shown character is measurement, so every match is fixed.
  if (dimension && m_raw.empty()) {
    shown = m_measurement;
    measures.push_back({0, static_cast<uint32_t>(shown.size())});
  } else if (dimension) {
    size_t from = 0;
    for (size_t q = m_plain.find(u"<>"); q != YqString::npos; q = m_plain.find(u"<>", from)) {
      shown.append(m_plain, from, q - from);
      const auto begin = static_cast<uint32_t>(shown.size());
      shown += m_measurement;
      measures.push_back({begin, static_cast<uint32_t>(shown.size())});
      shift.push_back(static_cast<int64_t>(shown.size()) - static_cast<int64_t>(q + 2));
      from = q + 2;
    }
    shown.append(m_plain, from, YqString::npos);
  }
  const YqString& searched = dimension ? shown : m_plain;
  std::vector<Occurrence> out;
  for (const YqTextSpan& a : YqTextMatcher::findAll(searched, findText, options)) {
    const auto touches = [&a](const YqTextSpan& r) { return intersects(a, r); };
    // The replacement is worked out on the searched text at the match.
    const YqString replacement =
        replaceText ? YqTextMatcher::replacementAt(searched, a, findText, *replaceText, options) : YqString();
    // Fixed occurrences stay in the list, with their span in shown text, so occurrence numbers
    // count them.
    if (std::any_of(measures.begin(), measures.end(), touches)) {
      out.push_back({a, true, replacement});
      continue;
    }
    YqTextSpan span = a;
    // The span shifts by the last measurement ending at or before the match; with none before it,
    // it stays as found.
    for (size_t i = measures.size(); i-- > 0;) {
      if (measures[i].end <= a.begin) {
        span = {static_cast<uint32_t>(a.begin - shift[i]), static_cast<uint32_t>(a.end - shift[i])};
        break;
      }
    }
    const auto hit = [&span](const YqTextSpan& r) { return intersects(span, r); };
    // Matches in already replaced text are left out, so new text is never matched again and
    // numbering counts only unreplaced occurrences.
    if (std::any_of(m_replaced.begin(), m_replaced.end(), hit)) continue;
    out.push_back({span, false, replacement});
  }
  return out;
}

int CYqFindCmdTextEditor::getCharCounts(uint32_t options, YqStringView findText) const {
  if (!isLoaded()) return 0;
  // Fixed occurrences are counted too.
  return static_cast<int>(occurrences(options, findText).size());
}

bool CYqFindCmdTextEditor::selectedRange(YqTextSpan& range) const {
  range = m_bHasSelection ? m_selection : YqTextSpan{};
  return m_bHasSelection;
}

bool CYqFindCmdTextEditor::findMatchItem(uint32_t options, YqStringView findText, YqStringView replaceText,
                                         int nIndex, std::vector<struRepInfo>& reps, bool bShow,
                                         bool bReplace) {
  m_bHasSelection = false;
  m_bSelectionInMeasurement = false;
  if (!isLoaded() || nIndex < 1) return false;
  const size_t number = static_cast<size_t>(nIndex);
  // An entry already replaced cannot be found again.
  if (number <= reps.size() && reps[number - 1].m_bReplaced != 0) return false;
  size_t replacedBefore = 0;
  for (size_t i = 0; i + 1 < number && i < reps.size(); ++i)
    if (reps[i].m_bReplaced != 0) ++replacedBefore;
  // Caller numbers count replaced entries but occurrences do not: nIndex 4 with entries 1 and 3
  // replaced gives j = 1.
  const size_t j = number - 1 - replacedBefore;
  std::vector<Occurrence> occ = occurrences(options, findText, &replaceText);
  if (j >= occ.size()) return false;
  if (occ[j].fixed) {
    // Showing or replacing it needs it in the text: the measurement becomes
    // fixed text only when the occurrence is replaced (see fixMeasurement).
    if (!bReplace) return selectInMeasurement(options, findText, j, bShow);
    // Replacing puts the measurement into the user text; the same index is then searched again.
    fixMeasurement();
    occ = occurrences(options, findText, &replaceText);
    if (j >= occ.size() || occ[j].fixed) return false;
  }
  // The selection keeps the options and find text so replaceCurrentMatchItem can work out the
  // replacement later.
  m_selection = occ[j].span;
  m_selectionOptions = options;
  m_selectionFind.assign(findText);
  m_bHasSelection = true;
  m_bShow = bShow;
  if (!bReplace) {
    updateFrame();
    return true;
  }
  if (!replacePlain(m_selection, occ[j].replacement)) return false;
  // reps grows as needed so the entry for this number exists.
  if (reps.size() < number) reps.resize(number);
  reps[number - 1].m_bReplaced = 1;
  reps[number - 1].m_strRepText = occ[j].replacement;
  return true;
}

// ---------------------------------------------------------------------------
// Replacing

bool CYqFindCmdTextEditor::replacePlain(YqTextSpan range, YqStringView replaceText) {
  // A field that cannot be edited, an empty range or one past the plain text is refused.
  if (!isLoaded() || (m_bField && !m_bFieldEditable) || range.begin >= range.end || range.end > m_plain.size())
    return false;
  YqString raw;
  if (m_kind == Kind::kText) {
    // Codes shown as nothing (%%u, %%o) between the matched characters are
    // kept after the new text so the toggles after the match hold.
    const uint32_t rawBegin = m_plainSpans[range.begin].begin;
    const uint32_t rawEnd = m_plainSpans[range.end - 1].end;
    YqString kept;
    for (uint32_t i = range.begin; i + 1 < range.end; ++i) {
      const uint32_t gapBegin = m_plainSpans[i].end;
      const uint32_t gapEnd = m_plainSpans[i + 1].begin;
      if (gapBegin < gapEnd) kept.append(m_raw, gapBegin, gapEnd - gapBegin);
    }
    raw = m_raw.substr(0, rawBegin);
    raw.append(replaceText);
    raw += kept;
    raw.append(m_raw, rawEnd, YqString::npos);
  } else {
    const YqMTextParser parser(m_raw);
    // On a parser failure nothing changes.
    if (!parser.replacePlainRange(range.begin, range.end, replaceText, raw)) return false;
  }
  if (m_bField) {
    // The edit as a change of the raw string, made in the field code too.
    const size_t prefix = commonPrefix(m_raw, raw);
    const size_t suffix = commonSuffix(m_raw, raw, std::min(m_raw.size(), raw.size()) - prefix);
    if (!editField(prefix, m_raw.size() - suffix, YqStringView(raw).substr(prefix, raw.size() - suffix - prefix)))
      return false;
  }
  const YqString oldPlain = m_plain;
  m_raw = std::move(raw);
  rebuildPlain();
  // The new text's plain range: where old and new plain text differ, within
  // the match widened by what the edit swallowed (a whole stacked fraction).
  const size_t oldLen = oldPlain.size();
  const size_t newLen = m_plain.size();
  // The prefix is capped at the match start so text equal to what precedes the match is not taken
  // as unchanged.
  const size_t prefix = std::min<size_t>(commonPrefix(oldPlain, m_plain), range.begin);
  const size_t suffix = commonSuffix(oldPlain, m_plain, std::min(oldLen, newLen) - prefix);
  // The unchanged tail is at most what followed the match.
  const size_t tail = std::min<size_t>(oldLen - range.end, suffix);
  const int64_t delta = static_cast<int64_t>(newLen) - static_cast<int64_t>(oldLen);
  // [prefix, oldLen - tail) of the old plain text became `region`.
  const uint32_t editEnd = static_cast<uint32_t>(oldLen - tail);
  YqTextSpan region{static_cast<uint32_t>(prefix), static_cast<uint32_t>(newLen - tail)};
  std::vector<YqTextSpan> kept;
  for (const YqTextSpan& r : m_replaced) {
    // Ranges wholly before the edit are kept, including a deletion point exactly at its start.
    if (r.end <= region.begin && (r.begin < region.begin || r.begin == r.end)) {
      kept.push_back(r);
    } else if (r.begin >= editEnd) {
      kept.push_back({static_cast<uint32_t>(r.begin + delta), static_cast<uint32_t>(r.end + delta)});
    } else {  // overlaps the edit: becomes part of it
      // Overlapping ranges merge into the edited region.
      region.begin = std::min(region.begin, r.begin);
      if (r.end > editEnd) region.end = std::max<uint32_t>(region.end, static_cast<uint32_t>(r.end + delta));
    }
  }
  kept.push_back(region);
  // Kept sorted by start.
  std::sort(kept.begin(), kept.end(), [](const YqTextSpan& a, const YqTextSpan& b) { return a.begin < b.begin; });
  m_replaced = std::move(kept);
  m_bModified = true;
  // Offsets moved, so any selection is cleared.
  m_bHasSelection = false;
  m_bSelectionInMeasurement = false;
  return true;
}

bool CYqFindCmdTextEditor::replaceCurrentMatchItem(YqStringView replaceText) {
  if (!m_bHasSelection) return false;
  if (m_bSelectionInMeasurement) {
    // The selection was made in the text as shown; fixing the measurement
    // makes that text the user text, so the range holds.
    fixMeasurement();
    m_bSelectionInMeasurement = false;
  }
  const bool replaced =
      replacePlain(m_selection, YqTextMatcher::replacementAt(m_plain, m_selection, m_selectionFind, replaceText,
                                                             m_selectionOptions));
  updateFrame();
  return replaced;
}

bool CYqFindCmdTextEditor::selectInMeasurement(uint32_t options, YqStringView findText, size_t j, bool bShow) {
  // The occurrence's range in the text as shown, which is what the user text
  // becomes when the measurement is fixed.
  CYqFindCmdTextEditor fixed(*this);
  fixed.fixMeasurement();
  const std::vector<Occurrence> occ = fixed.occurrences(options, findText);
  if (j >= occ.size() || occ[j].fixed) return false;
  m_selection = occ[j].span;
  m_selectionOptions = options;
  m_selectionFind.assign(findText);
  m_bHasSelection = true;
  m_bSelectionInMeasurement = true;
  m_bShow = bShow;
  return true;
}

void CYqFindCmdTextEditor::fixMeasurement() {
  if (m_kind != Kind::kDimension) return;
  // The measurement is escaped by the parser so it reads back as the same characters.
  const YqString measurement = YqMTextParser::escapeText(m_measurement);
  // Each "<>" of two characters becomes the measurement: "12.5" grows the plain text by 2.
  const auto grow = static_cast<int64_t>(m_measurement.size()) - 2;
  if (m_raw.empty()) {
    m_raw = measurement;
  } else {
    // Each "<>" of the user text stands where the plain text has one; the
    // replaced ranges after it move by the measurement's length.
    size_t at = 0;
    uint32_t plainAt = 0;
    // Raw and plain "<>" are walked in step; the plain text is rebuilt after each so the next
    // plain search sees the earlier measurements.
    for (size_t q = m_raw.find(u"<>"); q != YqString::npos; q = m_raw.find(u"<>", at)) {
      const size_t p = m_plain.find(u"<>", plainAt);
      m_raw.replace(q, 2, measurement);
      at = q + measurement.size();
      // A raw "<>" with no plain one is still replaced, but no ranges move.
      if (p == YqString::npos) continue;
      plainAt = static_cast<uint32_t>(p + 2);
      for (YqTextSpan& r : m_replaced) {
        if (r.begin >= plainAt) {
          r.begin = static_cast<uint32_t>(r.begin + grow);
          r.end = static_cast<uint32_t>(r.end + grow);
        }
      }
      plainAt = static_cast<uint32_t>(plainAt + grow);
      rebuildPlain();
    }
  }
  rebuildPlain();
  m_measurement.clear();
  // Fixing counts as an edit, so closeEditor writes it.
  m_bModified = true;
}

int CYqFindCmdTextEditor::replaceAllMatchItems(uint32_t options, YqStringView findText, YqStringView replaceText,
                                               std::vector<struRepInfo>& reps) {
  if (!isLoaded() || (m_bField && !m_bFieldEditable)) return 0;
  std::vector<Occurrence> occ = occurrences(options, findText, &replaceText);
  if (occ.empty()) return 0;
  // If any occurrence touches the measurement it is fixed first, so every occurrence lies in user
  // text.
  if (std::any_of(occ.begin(), occ.end(), [](const Occurrence& o) { return o.fixed; })) {
    fixMeasurement();
    occ = occurrences(options, findText, &replaceText);
  }
  // Occurrence k (in text order) is the k-th entry of reps not yet replaced.
  std::vector<size_t> numbers;
  // reps with entry 1 replaced and two occurrences gives numbers {1, 2}, growing reps to three
  // entries.
  for (size_t i = 0; numbers.size() < occ.size(); ++i) {
    if (i >= reps.size()) reps.resize(i + 1);
    if (reps[i].m_bReplaced == 0) numbers.push_back(i);
  }
  // Back to front, so the earlier ranges stay valid; an edit that swallowed
  // text before its match (a stacked fraction) ends the earlier ones' turn.
  size_t limit = m_plain.size();
  int replaced = 0;
  for (size_t k = occ.size(); k-- > 0;) {
    // Occurrences still fixed or reaching past the limit are skipped.
    if (occ[k].fixed || occ[k].span.end > limit) continue;
    const YqString before = m_plain;
    if (!replacePlain(occ[k].span, occ[k].replacement)) continue;
    // The limit falls to the match start, or lower when the edit changed text before it.
    limit = std::min<size_t>(occ[k].span.begin, commonPrefix(before, m_plain));
    reps[numbers[k]].m_bReplaced = 1;
    reps[numbers[k]].m_strRepText = occ[k].replacement;
    ++replaced;
  }
  return replaced;
}

bool CYqFindCmdTextEditor::replaceSelPosMatchItemForHyperlink(uint32_t options, YqStringView findText,
                                                              YqStringView replaceText, int nIndex,
                                                              std::vector<struRepInfo>& reps) {
  // Same as findMatchItem with replacing on and no preview.
  return findMatchItem(options, findText, replaceText, nIndex, reps, false, true);
}

// ---------------------------------------------------------------------------
// Helpers

int CYqFindCmdTextEditor::countInString(YqStringView text, uint32_t options, YqStringView findText) {
  // A scratch text outside any database is readable, so it can be loaded.
  auto scratch = std::make_unique<YqDbText>();
  if (scratch->setTextString(text) != Yqx::eOk) return 0;
  CYqFindCmdTextEditor editor;
  if (editor.invoke(scratch.get(), false) != Yqx::eOk) return 0;
  const int n = editor.getCharCounts(options, findText);
  // Closing an unmodified editor writes nothing and unloads it.
  editor.closeEditor(scratch.get(), false);
  return n;
}

FindCmdSetVauleImpl& CYqFindCmdTextEditor::getFindCmdSetVaule() {
  // One instance for the process, made on first use.
  static FindCmdSetVauleImpl value;
  return value;
}

bool CYqFindCmdTextEditor::toDo(YqDbEntity* entity) { return getFindCmdSetVaule().toDo(entity); }
