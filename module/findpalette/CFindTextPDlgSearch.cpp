// The palette's search and replace: the scope's query on the result store,
// listing, numbering and marking the hits, the summary, Replace and Replace
// All.
#include <algorithm>

#include "CCommonFun.h"
#include "CFindListCtrl.h"
#include "CFindTextPDlg.h"
#include "FindEntAreaPick.h"
#include "FindEntSelectionSource.h"
#include "FindReplaceQuestions.h"
#include "FindResultDocumentSync.h"
#include "HitExcerpts.h"
#include "MarkList.h"
#include "MarkPlacement.h"
#include "ReplaceUndoStep.h"
#include "SearchOptions.h"
#include "SearchWindowTexts.h"
#include "TextFindPaletteLoad.h"
#include "TextHighlighter.h"
#include "TextHitQuery.h"
#include "TextKindNames.h"
#include "TextReplaceSummary.h"
#include "TextWriteBack.h"
#include "YqEdDisplay.h"
#include "YqEdSpace.h"
#include "YqFindRes.h"
#include "YqUiService.h"

namespace {
YqString number(size_t n) { return yq::fromUtf8(std::to_string(n)); }

bool isOrigin(const YqGePoint3d& p) { return p.isEqualTo(YqGePoint3d()); }

// Searching a layout from inside one of its viewports: paper space for the
// search, model space again afterwards.
class PaperSpaceForSearch {
 public:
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

uint32_t CFindTextPDlg::queryFlags() const {
  return SearchOptions::forPalette(IsDlgButtonChecked(kExact) != 0, IsDlgButtonChecked(kMatchCase) != 0)
      .queryFlags();
}

TextReplaceRequest CFindTextPDlg::replaceRequest() const {
  TextReplaceRequest r;
  r.find = m_findText;
  r.replace = m_replaceText;
  r.optionWord =
      SearchOptions::forPalette(IsDlgButtonChecked(kExact) != 0, IsDlgButtonChecked(kMatchCase) != 0)
          .matchOptionWord();
  return r;
}

// ---- reset

void CFindTextPDlg::resetSearch(bool eraseAreaObjects) {
  clearHighlight();
  clearMarks(eraseAreaObjects, false);
  if (m_autoSearch) clearArea();
  yqedUpdateDisplay();
  if (m_list) m_list->control().DeleteAllItems();
  SetDlgItemText(kCounter, TextReplaceSummary::foundCounter(0, 0, 0));
  m_current = -1;
  m_replaceState.reset();
  m_replacedOnce = false;
  m_hits.clear();
  m_newHits.clear();
  m_lastListed = -1;
  updateReplaceEnabling();
  SetDlgItemText(kFind, findResText(YqFindText::FindButton));
}

void CFindTextPDlg::clearHighlight() { m_shown->close(); }

void CFindTextPDlg::clearMarks(bool eraseAreaObjects, bool update) {
  if (eraseAreaObjects) eraseFindAreaObjects();
  const size_t erased = m_marks->eraseAll();
  if (update && erased > 0) yqedUpdateDisplay();
}

size_t CFindTextPDlg::markCount() const { return m_marks->size(); }

// ---- Find

void CFindTextPDlg::runFind() {
  const PaperSpaceForSearch paper;
  refreshButtons();
  clearMarks(true, false);
  if (!collectHits()) {
    m_replaceAllFlag = false;
    m_showSummary = true;
    showSummary();
    return;
  }
  m_hits = std::move(m_newHits);
  m_newHits.clear();
  if (!m_autoSearch) clearHighlight();
  m_list->control().DeleteAllItems();
  m_lastListed = -1;
  listFrom(0);
  createMarks();
  if (!m_autoSearch) showSummary();
  m_list->control().EnsureVisible(0);
  m_list->control().SetCurrentRow(0);
  m_current = 0;
  updateReplaceEnabling();
  if (!m_showSummary || m_autoSearch) updateCounter();
}

bool CFindTextPDlg::collectHits() {
  m_newHits.clear();
  readFindText();
  if (m_findText.empty()) return false;
  addToHistory(kFindBox, m_findText);
  listenToTextIndexers();
  std::vector<YqDbObjectId> area;
  TextHitScope scope = TextHitScope::kDrawing;
  if (scopeValue() == kCurrentSpace) {
    scope = TextHitScope::kSpace;
  } else if (scopeValue() >= kRectangle) {
    if (!gatherAreaEntities(area)) return false;
    scope = TextHitScope::kSelection;
  }
  std::vector<TextHit> rows;
  const bool ok = queryCurrentDrawing(scope, m_findText, queryFlags(), area, rows);
  if (!ok) return false;
  TextKindNames::dropHidden(rows);
  m_newHits = std::move(rows);
  return !m_newHits.empty();
}

bool CFindTextPDlg::gatherAreaEntities(std::vector<YqDbObjectId>& ids) {
  const bool rectangle = scopeValue() == kRectangle;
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

void CFindTextPDlg::listFrom(size_t first) {
  HitExcerpts excerpts(m_findText, queryFlags());
  for (size_t i = first; i < m_hits.size(); ++i) {
    const TextHit& h = m_hits[i];
    m_list->addRow(number(i + 1), h.m_strSpaceName, TextKindNames::name(h), excerpts.of(h),
                   static_cast<long long>(i));
    m_lastListed = static_cast<int>(i);
  }
}

void CFindTextPDlg::createMarks() {
  if (m_hits.empty()) return;
  FindMarkPlacer placer(m_findText, queryFlags());
  MarkLook look;
  look.showLabel = IsDlgButtonChecked(kShowNumbers) != 0;
  look.showPin = IsDlgButtonChecked(kShowFrames) != 0;
  for (size_t i = 0; i < m_hits.size(); ++i) {
    look.label = number(i + 1);
    const YqDbObjectId mark = placer.place(m_hits[i], look);
    if (mark.isValid()) m_marks->add(mark);
  }
  yqedUpdateDisplay();
}

// ---- summary

void CFindTextPDlg::showSummary() {
  if (m_autoSearch || !m_showSummary) return;
  const auto found = static_cast<long long>(m_hits.size());
  const int rows = m_list->control().GetItemCount();
  const bool changed = found > 0 && m_replacedOnce;
  if (!changed) {
    SetDlgItemText(kCounter, TextReplaceSummary::foundCounter(rows, found > 0 ? 1 : 0, rows));
  } else if (m_replaceAllFlag) {
    SetDlgItemText(kCounter, TextReplaceSummary::replacedCounter(found, found, rows));
  } else {
    const auto selected = static_cast<long long>(m_list->control().GetSelectedRows().size());
    SetDlgItemText(kCounter, TextReplaceSummary::replacedCounter(selected, m_current + 1, rows));
  }
  yqedUpdateDisplay();
  YqUiMessageBox(TextReplaceSummary::boxText(found, changed ? m_replaceState.changedObjects : -1,
                                             static_cast<long long>(m_replaceState.ignoredXrefOwners.size())),
                 TextReplaceSummary::title(), YQMB_OK | YQMB_ICONINFORMATION);
}

// ---- replace-ability

bool CFindTextPDlg::isReplaceable(const TextHit& hit) const {
  return TextReplaceRun::isReplaceable(m_replaceState, hit);
}

void CFindTextPDlg::updateReplaceEnabling() {
  CYqUiListCtrl* list = m_list ? &m_list->control() : nullptr;
  bool any = false;
  if (list && !isViewMode()) {
    std::vector<int> rows = list->GetSelectedRows();
    if (m_current >= 0) rows.push_back(m_current);
    for (int row : rows) {
      const auto index = static_cast<size_t>(list->GetItemData(row));
      if (index < m_hits.size() && isReplaceable(m_hits[index])) {
        any = true;
        break;
      }
    }
  }
  if (GetDlgItem(kReplace)) GetDlgItem(kReplace)->EnableWindow(any);
  if (isViewMode() && GetDlgItem(kReplaceAll)) GetDlgItem(kReplaceAll)->EnableWindow(false);
}

// ---- Replace

bool CFindTextPDlg::replaceHit(size_t index, bool single) {
  const ReplaceUndoStep step;
  FindReplaceQuestions ask(m_ignoreXref);
  TextReplaceRun run(m_replaceState, ask, replaceRequest());
  TextReplaceRun::Outcome outcome;
  if (single && m_shown->show(m_hits, index, run.request())) {
    outcome = run.replaceShown(m_hits, index, *m_shown);
    m_shown->close();  // writes the replaced occurrence
  } else {
    outcome = run.replaceOne(m_hits, index);
  }
  m_replacedOnce = true;
  return outcome == TextReplaceRun::Outcome::kChanged;
}

void CFindTextPDlg::refreshRowsOf(size_t index) {
  const TextHit& changed = m_hits[index];
  refreshHitRows(m_list->control(), m_hits, 3, [&changed](const TextHit& h) {
    return h.m_id == changed.m_id && h.m_entType == changed.m_entType;
  });
}

void CFindTextPDlg::refreshAllRows() {
  refreshHitRows(m_list->control(), m_hits, 3, [](const TextHit& h) { return h.m_bReplaced != 0; });
}

void CFindTextPDlg::onReplace() {
  clearHighlight();
  if (!collectHits()) {
    showSummary();
    return;
  }
  m_newHits.clear();
  m_replaceText = GetDlgItemText(kReplaceBox);
  if (!m_replaceText.empty()) addToHistory(kReplaceBox, m_replaceText);
  CYqUiListCtrl* list = &m_list->control();
  std::vector<int> selected = list->GetSelectedRows();
  if (selected.empty() && m_current >= 0) selected.push_back(m_current);
  auto replaceRow = [this, list](int row) {
    const auto index = static_cast<size_t>(list->GetItemData(row));
    if (index >= m_hits.size() || m_hits[index].m_bReplaced) return;
    if (TextWriteBack::currentText(m_hits[index]) != m_hits[index].m_strTextForDis.str()) {
      YqUiMessageBox(findResText(YqFindText::TextChangedFindAgain),
                     findResText(YqFindText::TextFindTitle), YQMB_OK | YQMB_ICONWARNING);
      return;
    }
    if (replaceHit(index, true)) refreshRowsOf(index);
  };
  if (selected.size() == 1) {
    const int row = selected.front();
    replaceRow(row);
    if (row + 1 < list->GetItemCount()) {
      stepTo(row + 1);
    } else {
      if (m_lastListed + 1 < static_cast<int>(m_hits.size())) listFrom(static_cast<size_t>(m_lastListed + 1));
      showSummary();
      list->SetCurrentRow(0);
      m_current = 0;
      SetDlgItemText(kFind, findResText(YqFindText::FindButton));
    }
  } else {
    for (int row : selected) replaceRow(row);
  }
  updateReplaceEnabling();
}

void CFindTextPDlg::onReplaceAll() {
  clearHighlight();
  m_replaceAllFlag = true;
  m_showSummary = false;
  runFind();
  m_showSummary = true;
  if (!m_replaceAllFlag) return;
  SetDlgItemText(kFind, findResText(YqFindText::FindButton));
  m_replaceText = GetDlgItemText(kReplaceBox);
  if (!m_replaceText.empty()) addToHistory(kReplaceBox, m_replaceText);
  if (m_findText != m_replaceText) {
    FindReplaceQuestions ask(m_ignoreXref);
    TextReplaceRun run(m_replaceState, ask, replaceRequest());
    {
      const ReplaceUndoStep step;
      const FindResultSyncBatch batch;  // the store follows once, at the end
      run.replaceAll(m_hits);
    }
    m_replacedOnce = true;
  }
  showSummary();
  m_replaceAllFlag = false;
  refreshAllRows();
  updateReplaceEnabling();
}
