// The palette's search and replace: the scope's query on the result store,
// listing, numbering and marking the hits, the summary, Replace and Replace
// All.
#include <algorithm>

#include "CCommonFun.h"
#include "CFindListCtrl.h"
#include "CFindTextPDlg.h"
#include "FindEntAreaPick.h"
#include "FindEntSelectionSource.h"
#include "FindResultDocumentSync.h"
#include "HitExcerpts.h"
#include "MarkList.h"
#include "MarkPlacement.h"
#include "SearchOptions.h"
#include "SearchWindowTexts.h"
#include "TextFindPaletteLoad.h"
#include "TextHighlighter.h"
#include "TextHitQuery.h"
#include "TextKindNames.h"
#include "TextReplaceSummary.h"
#include "TextSearchSession.h"
#include "TextWriteBack.h"
#include "YqEdDisplay.h"
#include "YqEdSpace.h"
#include "YqFindRes.h"
#include "YqUiService.h"

namespace {
YqString number(size_t n) { return yq::fromUtf8(std::to_string(n)); }

// Unpicked corners stay at the origin, so a rectangle with both corners there counts as not
// picked.
bool isOrigin(const YqGePoint3d& p) { return p.isEqualTo(YqGePoint3d()); }

// Searching a layout from inside one of its viewports: paper space for the
// search, model space again afterwards.
class PaperSpaceForSearch {
 public:
  // Switches only inside a layout (TILEMODE 0) whose current viewport is a floating one (CVPORT 2
  // or more); m_switched records that yqedPspace succeeded, so the destructor returns to model
  // space only then.
  PaperSpaceForSearch() {
    int tilemode = 1, cvport = 1;
    CCommonFun::yqedGetVarEx(u"TILEMODE", tilemode);
    CCommonFun::yqedGetVarEx(u"CVPORT", cvport);
    if (tilemode == 0 && cvport >= 2 && yqedPspace() == RTNORM) {
      m_switched = true;
      yqedUpdateDisplay();
    }
  }
  ~PaperSpaceForSearch() {
    if (m_switched) yqedMspace();
  }
  PaperSpaceForSearch(const PaperSpaceForSearch&) = delete;
  PaperSpaceForSearch& operator=(const PaperSpaceForSearch&) = delete;

 private:
  bool m_switched = false;
};

void warn(YqFindText text) { YqUiMessageBox(findResText(text), u"", YQMB_OK); }
}  // namespace

// The Exact and Match case boxes give the query flags; replaceRequest takes its option word from
// the same pair, so finding and replacing match alike.
uint32_t CFindTextPDlg::queryFlags() const {
  return SearchOptions::forPalette(IsDlgButtonChecked(kExact) != 0, IsDlgButtonChecked(kMatchCase) != 0)
      .queryFlags();
}

// Uses the Find and Replace texts as last read, by readFindText and by onReplace or onReplaceAll.
TextReplaceRequest CFindTextPDlg::replaceRequest() const {
  TextReplaceRequest r;
  r.find = m_findText;
  r.replace = m_replaceText;
  r.optionWord =
      SearchOptions::forPalette(IsDlgButtonChecked(kExact) != 0, IsDlgButtonChecked(kMatchCase) != 0)
          .matchOptionWord();
  return r;
}

const std::vector<TextHit>& CFindTextPDlg::hits() const { return m_session->hits(); }

// ---- reset

void CFindTextPDlg::resetSearch(bool eraseAreaObjects) {
  // Resetting the session drops its hits and the answers held for replacement; the list, counter,
  // current row and Find button caption return to their empty state.
  clearHighlight();
  clearMarks(eraseAreaObjects, false);
  // The area pick is cleared only in auto search.
  if (m_autoSearch) clearArea();
  yqedUpdateDisplay();
  if (m_list) m_list->control().DeleteAllItems();
  SetDlgItemText(kCounter, TextReplaceSummary::foundCounter(0, 0, 0));
  m_current = -1;
  m_session->reset();
  m_newHits.clear();
  m_lastListed = -1;
  updateReplaceEnabling();
  SetDlgItemText(kFind, findResText(YqFindText::FindButton));
}

void CFindTextPDlg::clearHighlight() { m_session->closeShown(); }

void CFindTextPDlg::clearMarks(bool eraseAreaObjects, bool update) {
  if (eraseAreaObjects) eraseFindAreaObjects();
  const size_t erased = m_marks->eraseAll();
  // Redraws only when asked and at least one mark was erased.
  if (update && erased > 0) yqedUpdateDisplay();
}

size_t CFindTextPDlg::markCount() const { return m_marks->size(); }

// ---- Find

void CFindTextPDlg::runFind() {
  // Stays alive for the whole Find, so model space returns only after the hits are listed and
  // marked.
  const PaperSpaceForSearch paper;
  refreshButtons();
  clearMarks(true, false);
  // With no hits the replace-all flag drops, which stops onReplaceAll, and the summary is forced
  // on so it still reports.
  if (!collectHits()) {
    m_replaceAllFlag = false;
    m_showSummary = true;
    showSummary();
    return;
  }
  // The session takes the new hits, and the list is rebuilt from the first hit.
  m_session->setHits(std::move(m_newHits));
  m_newHits.clear();
  if (!m_autoSearch) clearHighlight();
  m_list->control().DeleteAllItems();
  m_lastListed = -1;
  listFrom(0);
  MarkLook look;
  look.showLabel = IsDlgButtonChecked(kShowNumbers) != 0;
  look.showPin = IsDlgButtonChecked(kShowFrames) != 0;
  m_session->placeMarks(m_findText, queryFlags(), look, *m_marks);
  // In auto search, or during Replace All through m_showSummary, no summary box appears; the
  // counter is updated instead.
  if (!m_autoSearch) showSummary();
  m_list->control().EnsureVisible(0);
  m_list->control().SetCurrentRow(0);
  m_current = 0;
  updateReplaceEnabling();
  if (!m_showSummary || m_autoSearch) updateCounter();
}

// Fails on an empty Find text, a missing or empty area, or a failed query; the text goes to the
// history before the query runs.
bool CFindTextPDlg::collectHits() {
  m_newHits.clear();
  readFindText();
  if (m_findText.empty()) return false;
  addToHistory(kFindBox, m_findText);
  listenToTextIndexers();
  TextSearchQuery query;
  query.find = m_findText;
  query.flags = queryFlags();
  query.offers = &TextKindNames::isOffered;
  // The whole drawing leaves the query's default scope; the rectangle and irregular scopes (values
  // 2 and 3) search only the objects inside the area.
  if (scopeValue() == kCurrentSpace) {
    query.scope = TextHitScope::kSpace;
  } else if (scopeValue() >= kRectangle) {
    if (!gatherAreaEntities(query.objects)) return false;
    query.scope = TextHitScope::kSelection;
  }
  return TextSearchSession::query(query, m_newHits);
}

bool CFindTextPDlg::gatherAreaEntities(std::vector<YqDbObjectId>& ids) {
  const bool rectangle = scopeValue() == kRectangle;
  // A polygon counts as picked once it has any point.
  const bool picked = rectangle ? !(isOrigin(m_corner1) && isOrigin(m_corner2)) : !m_polygon.empty();
  if (!picked) {
    if (!m_autoSearch) warn(YqFindText::PickAreaFirst);
    return false;
  }
  FindEntSelectionSource select;
  ids.clear();
  if (rectangle) select.selectWindow(m_corner1, m_corner2, ids);
  else select.selectPolygon(m_polygon, ids);
  // The area's own outline and fill lie inside it.
  const std::vector<YqDbObjectId>& shown = findAreaObjects();
  // Drops the area's own outline and fill from the selection, since they lie inside the area.
  ids.erase(std::remove_if(ids.begin(), ids.end(),
                           [&shown](YqDbObjectId id) { return std::find(shown.begin(), shown.end(), id) != shown.end(); }),
            ids.end());
  if (ids.empty()) {
    if (!m_autoSearch) warn(YqFindText::NoObjectsInSearchArea);
    return false;
  }
  m_areaIds = ids;
  return true;
}

// Row numbers are 1-based and the item data keeps the 0-based hit index; for 5 hits from 0 the
// rows read 1 to 5 and m_lastListed ends at 4.
void CFindTextPDlg::listFrom(size_t first) {
  HitExcerpts excerpts(m_findText, queryFlags());
  const std::vector<TextHit>& all = hits();
  for (size_t i = first; i < all.size(); ++i) {
    const TextHit& h = all[i];
    m_list->addRow(number(i + 1), h.m_strSpaceName, TextKindNames::name(h), excerpts.of(h),
                   static_cast<long long>(i));
    m_lastListed = static_cast<int>(i);
  }
}

// ---- summary

void CFindTextPDlg::showSummary() {
  // Nothing in auto search or while Replace All holds the summary back.
  if (m_autoSearch || !m_showSummary) return;
  const auto found = static_cast<long long>(hits().size());
  const int rows = m_list->control().GetItemCount();
  const bool changed = found > 0 && m_session->hasReplaced();
  if (!changed) {
    // Unchanged: the counter shows the row count, 1 as current when there are hits, and the row
    // count again.
    SetDlgItemText(kCounter, TextReplaceSummary::foundCounter(rows, found > 0 ? 1 : 0, rows));
  } else if (m_replaceAllFlag) {
    // After Replace All every hit counts as replaced and current.
    SetDlgItemText(kCounter, TextReplaceSummary::replacedCounter(found, found, rows));
  } else {
    const auto selected = static_cast<long long>(m_list->control().GetSelectedRows().size());
    // After Replace the counter shows the selected rows and the 1-based current row.
    SetDlgItemText(kCounter, TextReplaceSummary::replacedCounter(selected, m_current + 1, rows));
  }
  yqedUpdateDisplay();
  // -1 objects tells the box text that nothing was changed.
  YqUiMessageBox(TextReplaceSummary::boxText(found, changed ? m_session->changedObjects() : -1,
                                             m_session->ignoredXrefOwners()),
                 TextReplaceSummary::title(), YQMB_OK | YQMB_ICONINFORMATION);
}

// ---- replace-ability

void CFindTextPDlg::updateReplaceEnabling() {
  CYqUiListCtrl* list = m_list ? &m_list->control() : nullptr;
  bool any = false;
  // Replace is enabled when the current row or any selected row holds a replaceable hit; view mode
  // never enables it, nor Replace All.
  if (list && !isViewMode()) {
    std::vector<int> rows = list->GetSelectedRows();
    if (m_current >= 0) rows.push_back(m_current);
    for (int row : rows) {
      const auto index = static_cast<size_t>(list->GetItemData(row));
      if (index < hits().size() && m_session->isReplaceable(hits()[index])) {
        any = true;
        break;
      }
    }
  }
  if (GetDlgItem(kReplace)) GetDlgItem(kReplace)->EnableWindow(any);
  if (isViewMode() && GetDlgItem(kReplaceAll)) GetDlgItem(kReplaceAll)->EnableWindow(false);
}

// ---- Replace

void CFindTextPDlg::refreshRowsOf(size_t index) {
  const TextHit& changed = hits()[index];
  // One object can give several hits, so every row of the same object id and type has column 3
  // redrawn.
  refreshHitRows(m_list->control(), hits(), 3, [&changed](const TextHit& h) {
    return h.m_id == changed.m_id && h.m_entType == changed.m_entType;
  });
}

void CFindTextPDlg::refreshAllRows() {
  refreshHitRows(m_list->control(), hits(), 3, [](const TextHit& h) { return h.m_bReplaced != 0; });
}

void CFindTextPDlg::onReplace() {
  clearHighlight();
  // Rereads the Find text and rechecks the scope; the new hits are discarded and the listed ones
  // are replaced.
  if (!collectHits()) {
    showSummary();
    return;
  }
  m_newHits.clear();
  m_replaceText = GetDlgItemText(kReplaceBox);
  if (!m_replaceText.empty()) addToHistory(kReplaceBox, m_replaceText);
  CYqUiListCtrl* list = &m_list->control();
  std::vector<int> selected = list->GetSelectedRows();
  // Without a selection the current row is replaced.
  if (selected.empty() && m_current >= 0) selected.push_back(m_current);
  auto replaceRow = [this, list](int row) {
    const auto index = static_cast<size_t>(list->GetItemData(row));
    if (index >= hits().size() || hits()[index].m_bReplaced) return;
    // A text edited since the search is skipped with a warning to find again.
    if (TextWriteBack::currentText(hits()[index]) != hits()[index].m_strTextForDis.str()) {
      YqUiMessageBox(findResText(YqFindText::TextChangedFindAgain),
                     findResText(YqFindText::TextFindTitle), YQMB_OK | YQMB_ICONWARNING);
      return;
    }
    // Rows are redrawn only when the session reports a replacement.
    if (m_session->replace(index, replaceRequest(), true)) refreshRowsOf(index);
  };
  // A single row is replaced and the next row becomes current; after the last row the remaining
  // hits are listed, the summary shown and row 0 made current.
  if (selected.size() == 1) {
    const int row = selected.front();
    replaceRow(row);
    if (row + 1 < list->GetItemCount()) {
      stepTo(row + 1);
    } else {
      if (m_lastListed + 1 < static_cast<int>(hits().size())) listFrom(static_cast<size_t>(m_lastListed + 1));
      showSummary();
      list->SetCurrentRow(0);
      m_current = 0;
      SetDlgItemText(kFind, findResText(YqFindText::FindButton));
    }
  } else {
    // Several selected rows are all replaced without stepping.
    for (int row : selected) replaceRow(row);
  }
  updateReplaceEnabling();
}

void CFindTextPDlg::onReplaceAll() {
  clearHighlight();
  // runFind holds the summary back; if it finds nothing it clears m_replaceAllFlag and shows its
  // own summary, and the return below stops here.
  m_replaceAllFlag = true;
  m_showSummary = false;
  runFind();
  m_showSummary = true;
  if (!m_replaceAllFlag) return;
  SetDlgItemText(kFind, findResText(YqFindText::FindButton));
  m_replaceText = GetDlgItemText(kReplaceBox);
  if (!m_replaceText.empty()) addToHistory(kReplaceBox, m_replaceText);
  // Identical Find and Replace texts write nothing.
  if (m_findText != m_replaceText) m_session->replaceAll(replaceRequest());
  showSummary();
  m_replaceAllFlag = false;
  refreshAllRows();
  updateReplaceEnabling();
}
