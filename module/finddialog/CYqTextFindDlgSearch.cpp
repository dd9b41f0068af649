// The Find and Replace dialog's search: the hits of the scope under the
// option boxes, find-next stepping or the whole list, showing a hit, Replace
// All and the summary box.
#include "CFindMessageBox.h"
#include "CYqTextFindDlg.h"
#include "HitExcerpts.h"
#include "SearchWindowTexts.h"
#include "TextHitQuery.h"
#include "TextHitView.h"
#include "TextKindNames.h"
#include "TextSearchSession.h"
#include "YqEdDisplay.h"
#include "YqFindRes.h"

const std::vector<TextHit>& CYqTextFindDlg::hits() const { return m_session->hits(); }

void CYqTextFindDlg::clearHighlight() { m_session->closeShown(); }

// The request carries both texts, the matching options as one word, and blockAttr as a bool.
TextReplaceRequest CYqTextFindDlg::replaceRequest() const {
  TextReplaceRequest r;
  r.find = m_findText;
  r.replace = m_replaceText;
  r.optionWord = m_options.matchOptionWord();
  r.blockAttributes = m_options.blockAttr != 0;
  return r;
}

// Afterwards the next Find press searches again from scratch, because m_searched is false.
void CYqTextFindDlg::resetSearch() {
  clearHighlight();
  listCtrl(kList)->DeleteAllItems();
  m_session->reset();
  m_listed = 0;
  m_searched = false;
  m_current = -1;
  SetDlgItemText(kFind, findResText(YqFindText::FindButton));
}

// The session's hits are cleared first, so any early false return leaves none. It returns false
// with no find text, with no text kind checked, or with Selected objects chosen but none picked.
// For any other scope, query.scope stays as constructed.
bool CYqTextFindDlg::collectHits() {
  m_session->setHits({});
  readTexts();
  if (m_findText.empty()) return false;
  addToHistory(kFindBox, m_findText);
  readOptions();
  if (!m_options.anyTextKind()) return false;
  TextSearchQuery query;
  query.find = m_findText;
  query.flags = m_options.queryFlags();
  query.offers = [this](const TextHit& h) { return m_options.offers(h); };
  if (scopeValue() == kCurrentSpace) query.scope = TextHitScope::kSpace;
  if (scopeValue() == kSelectedObjects) {
    if (m_selectedIds.empty()) return false;
    query.scope = TextHitScope::kSelection;
    query.objects = m_selectedIds;
  }
  std::vector<TextHit> rows;
  const bool found = TextSearchSession::query(query, rows);
  m_session->setHits(std::move(rows));
  return found;
}

void CYqTextFindDlg::listRow(size_t index) {
  HitExcerpts excerpts(m_findText, m_options.queryFlags());
  CYqUiListCtrl* list = listCtrl(kList);
  const TextHit& h = hits()[index];
  const int row = list->InsertItem(list->GetItemCount(), h.m_strSpaceName);
  list->SetItemText(row, 1, TextKindNames::name(h));
  list->SetItemText(row, 2, excerpts.of(h));
  // The row keeps its hit index, so that zoomToCurrent and onFind map a row back to its hit.
  list->SetItemData(row, static_cast<long long>(index));
}

void CYqTextFindDlg::listRest() {
  // Listing starts at the current row count, so rows that find-next has already added are not
  // repeated.
  while (static_cast<size_t>(listCtrl(kList)->GetItemCount()) < hits().size())
    listRow(static_cast<size_t>(listCtrl(kList)->GetItemCount()));
}

void CYqTextFindDlg::showHit(size_t index) {
  if (index >= hits().size()) return;
  clearHighlight();
  const TextHit& hit = hits()[index];
  switchToSpaceOf(hit);
  const TextKindNames::KindClass kind = TextKindNames::kindClass(hit);
  // Hyperlink hits zoom to their owning object; every other hit zooms to its text.
  if (kind == TextKindNames::kClassHyperlink || kind == TextKindNames::kClassHyperlinkDesc) zoomToObjectOf(hit);
  else zoomToText(hit);
  m_session->show(index, replaceRequest());
  yqedUpdateDisplay();
}

void CYqTextFindDlg::onFind() {
  CYqUiListCtrl* list = listCtrl(kList);
  if (!m_searched) {
    m_searched = true;
    // When nothing is found the summary is shown and then reset runs, so the next press searches
    // again.
    if (!collectHits()) {
      showSummary();
      resetSearch();
      return;
    }
  }
  if (m_listMode) {
    // The first press in list mode lists every hit and shows the first one.
    if (list->GetItemCount() == 0) {
      listRest();
      m_current = 0;
      list->SetCurrentRow(0);
      showHit(0);
      return;
    }
    const std::vector<int> selected = list->GetSelectedRows();
    // Each later press with exactly one row selected steps one row down. With 3 hits the current
    // row goes 0, 1, 2; the fourth press closes the highlight, shows the summary and returns to
    // row 0.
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
  if (m_listed < hits().size()) {
    // A row is only added when missing, so stepping through the hits again after a wrap-around
    // reuses the existing rows.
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
  // When the find and replace texts are equal nothing is replaced, but the summary is still shown.
  if (m_findText != m_replaceText) {
    const int changed = m_session->replaceAll(replaceRequest());
    if (changed > 0) {
      // listRest runs first so that every hit has a row before refreshRows updates them.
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
  // An index out of range, or a hit already replaced, only clears the highlight.
  if (index >= hits().size() || hits()[index].m_bReplaced) {
    clearHighlight();
    return;
  }
  showHit(index);
  list->SetFocus();
}

void CYqTextFindDlg::refreshRows() {
  refreshHitRows(*listCtrl(kList), hits(), 2, [](const TextHit& h) { return h.m_bReplaced != 0; });
}

void CYqTextFindDlg::showSummary() {
  yqedUpdateDisplay();
  CFindMessageBox box;
  // The changed count is only passed after a replace; -1 tells setTexts to leave it out.
  box.setTexts(static_cast<long long>(hits().size()), m_session->hasReplaced() ? m_session->changedObjects() : -1,
               m_session->ignoredXrefOwners());
  box.DoModal();
}
