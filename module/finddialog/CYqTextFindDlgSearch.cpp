// The Find and Replace dialog's search: the hits of the scope under the
// option boxes, find-next stepping or the whole list, showing a hit, Replace
// All and the summary box.
#include <algorithm>

#include "CFindMessageBox.h"
#include "CYqTextFindDlg.h"
#include "FindReplaceQuestions.h"
#include "FindResultDocumentSync.h"
#include "HitExcerpts.h"
#include "ReplaceUndoStep.h"
#include "SearchWindowTexts.h"
#include "TextHighlighter.h"
#include "TextHitQuery.h"
#include "TextHitView.h"
#include "TextKindNames.h"
#include "YqEdDisplay.h"
#include "YqFindRes.h"

void CYqTextFindDlg::clearHighlight() { m_shown->close(); }

TextReplaceRequest CYqTextFindDlg::replaceRequest() const {
  TextReplaceRequest r;
  r.find = m_findText;
  r.replace = m_replaceText;
  r.optionWord = m_options.matchOptionWord();
  r.blockAttributes = m_options.blockAttr != 0;
  return r;
}

void CYqTextFindDlg::resetSearch() {
  clearHighlight();
  listCtrl(kList)->DeleteAllItems();
  m_hits.clear();
  m_listed = 0;
  m_searched = false;
  m_current = -1;
  m_replaceState.reset();
  m_replaced = false;
  SetDlgItemText(kFind, findResText(YqFindText::FindButton));
}

bool CYqTextFindDlg::collectHits() {
  m_hits.clear();
  readTexts();
  if (m_findText.empty()) return false;
  addToHistory(kFindBox, m_findText);
  readOptions();
  if (!m_options.anyTextKind()) return false;
  TextHitScope scope = TextHitScope::kDrawing;
  if (scopeValue() == kCurrentSpace) scope = TextHitScope::kSpace;
  if (scopeValue() == kSelectedObjects) {
    if (m_selectedIds.empty()) return false;
    scope = TextHitScope::kSelection;
  }
  std::vector<TextHit> rows;
  if (!queryCurrentDrawing(scope, m_findText, m_options.queryFlags(), m_selectedIds, rows)) return false;
  rows.erase(std::remove_if(rows.begin(), rows.end(), [this](const TextHit& h) { return !m_options.offers(h); }),
             rows.end());
  m_hits = std::move(rows);
  return !m_hits.empty();
}

void CYqTextFindDlg::listRow(size_t index) {
  HitExcerpts excerpts(m_findText, m_options.queryFlags());
  CYqUiListCtrl* list = listCtrl(kList);
  const TextHit& h = m_hits[index];
  const int row = list->InsertItem(list->GetItemCount(), h.m_strSpaceName);
  list->SetItemText(row, 1, TextKindNames::name(h));
  list->SetItemText(row, 2, excerpts.of(h));
  list->SetItemData(row, static_cast<long long>(index));
}

void CYqTextFindDlg::listRest() {
  while (static_cast<size_t>(listCtrl(kList)->GetItemCount()) < m_hits.size())
    listRow(static_cast<size_t>(listCtrl(kList)->GetItemCount()));
}

void CYqTextFindDlg::showHit(size_t index) {
  if (index >= m_hits.size()) return;
  clearHighlight();
  const TextHit& hit = m_hits[index];
  switchToSpaceOf(hit);
  const TextKindNames::KindClass kind = TextKindNames::kindClass(hit);
  if (kind == TextKindNames::kClassHyperlink || kind == TextKindNames::kClassHyperlinkDesc) zoomToObjectOf(hit);
  else zoomToText(hit);
  m_shown->show(m_hits, index, replaceRequest());
  yqedUpdateDisplay();
}

void CYqTextFindDlg::onFind() {
  CYqUiListCtrl* list = listCtrl(kList);
  if (!m_searched) {
    m_searched = true;
    if (!collectHits()) {
      showSummary();
      resetSearch();
      return;
    }
  }
  if (m_listMode) {
    if (list->GetItemCount() == 0) {
      listRest();
      m_current = 0;
      list->SetCurrentRow(0);
      showHit(0);
      return;
    }
    const std::vector<int> selected = list->GetSelectedRows();
    if (selected.size() == 1 && m_current + 1 < list->GetItemCount()) {
      ++m_current;
      list->SetCurrentRow(m_current);
      list->EnsureVisible(m_current);
      showHit(static_cast<size_t>(list->GetItemData(m_current)));
      return;
    }
    clearHighlight();
    refreshRows();
    showSummary();
    m_current = 0;
    list->SetCurrentRow(0);
    SetDlgItemText(kFind, findResText(YqFindText::FindButton));
    return;
  }
  // Find next: one more hit each press, then the summary and the first again.
  if (m_listed < m_hits.size()) {
    if (static_cast<size_t>(list->GetItemCount()) <= m_listed) listRow(m_listed);
    m_current = static_cast<int>(m_listed);
    list->SetCurrentRow(m_current);
    showHit(m_listed);
    ++m_listed;
    SetDlgItemText(kFind, findResText(YqFindText::FindNextButton));
    return;
  }
  clearHighlight();
  showSummary();
  m_listed = 0;
  m_current = 0;
  list->SetCurrentRow(0);
  SetDlgItemText(kFind, findResText(YqFindText::FindButton));
}

void CYqTextFindDlg::onReplaceAll() {
  clearHighlight();
  if (!collectHits()) {
    resetSearch();
    return;
  }
  m_searched = true;
  SetDlgItemText(kFind, findResText(YqFindText::FindButton));
  if (!m_replaceText.empty()) addToHistory(kReplaceBox, m_replaceText);
  if (m_findText != m_replaceText) {
    FindReplaceQuestions ask(m_ignoreXref);
    TextReplaceRun run(m_replaceState, ask, replaceRequest());
    int changed = 0;
    {
      const ReplaceUndoStep step;
      const FindResultSyncBatch batch;  // the store follows once, at the end
      changed = run.replaceAll(m_hits);
    }
    m_replaced = true;
    if (changed > 0) {
      listRest();
      refreshRows();
    }
  }
  showSummary();
}

void CYqTextFindDlg::zoomToCurrent() {
  CYqUiListCtrl* list = listCtrl(kList);
  const int row = list->GetSelectionMark();
  if (row < 0) return;
  const auto index = static_cast<size_t>(list->GetItemData(row));
  if (index >= m_hits.size() || m_hits[index].m_bReplaced) {
    clearHighlight();
    return;
  }
  showHit(index);
  list->SetFocus();
}

void CYqTextFindDlg::refreshRows() {
  refreshHitRows(*listCtrl(kList), m_hits, 2, [](const TextHit& h) { return h.m_bReplaced != 0; });
}

void CYqTextFindDlg::showSummary() {
  yqedUpdateDisplay();
  CFindMessageBox box;
  box.setTexts(static_cast<long long>(m_hits.size()), m_replaced ? m_replaceState.changedObjects : -1,
               static_cast<long long>(m_replaceState.ignoredXrefOwners.size()));
  box.DoModal();
}
