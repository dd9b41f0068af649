// The palette's result list: the current row and the counter, next and
// previous, showing a hit in its layout and inside its text, the mark look
// boxes and the CSV export.
#include "CFindListCtrl.h"
#include "FindListCsvExport.h"
#include "CFindTextPDlg.h"
#include "MarkList.h"
#include "SearchOptionsStore.h"
#include "TextHighlighter.h"
#include "TextHitView.h"
#include "TextKindNames.h"
#include "TextSearchSession.h"
#include "YqEdCommandLine.h"
#include "YqEdDisplay.h"


void CFindTextPDlg::onListClick(int row) {
  if (row < 0) {
    clearHighlight();
    yqedMenuMacro(u"^C");
    return;
  }
  m_current = row;
  updateReplaceEnabling();
  locateCurrent();
}

void CFindTextPDlg::onListSelectionChanged() {
  const int row = m_list->control().GetSelectionMark();
  if (m_closing || row < 0) return;
  m_current = row;
  updateReplaceEnabling();
  updateCounter();
}

void CFindTextPDlg::locateCurrent() {
  CYqUiListCtrl* list = &m_list->control();
  if (m_current < 0 || m_current >= list->GetItemCount()) return;
  const auto index = static_cast<size_t>(list->GetItemData(m_current));
  if (index >= hits().size()) return;
  clearHighlight();
  switchToSpaceOf(hits()[index]);
  showHit(index);
  list->SetFocus();
}

void CFindTextPDlg::showHit(size_t index) {
  const TextHit& hit = hits()[index];
  const TextKindNames::KindClass kind = TextKindNames::kindClass(hit);
  if (kind == TextKindNames::kClassHyperlink || kind == TextKindNames::kClassHyperlinkDesc) {
    clearHighlight();
    zoomToObjectOf(hit);
    m_session->show(index, replaceRequest());
    return;
  }
  if (IsDlgButtonChecked(kZoomOnSelect)) zoomToText(hit);
  m_session->show(index, replaceRequest());
  yqedUpdateDisplay();
}

void CFindTextPDlg::stepTo(int row) {
  CYqUiListCtrl* list = &m_list->control();
  if (row < 0 || row >= list->GetItemCount()) return;
  list->SetFocus();
  m_list->moveTo(row);
  m_current = row;
  updateReplaceEnabling();
  updateCounter();
  locateCurrent();
}

void CFindTextPDlg::onMarkLookChanged(int boxId) {
  if (boxId == kShowFrames || boxId == kShowNumbers) {
    m_marks->setShowPin(IsDlgButtonChecked(kShowFrames) != 0);
    m_marks->setShowLabel(IsDlgButtonChecked(kShowNumbers) != 0);
    yqedUpdateDisplay();
  }
  if (boxId == kZoomOnSelect || boxId == kShowNumbers)
    SearchOptionsStore::savePaletteChecks(IsDlgButtonChecked(kZoomOnSelect) != 0,
                                          IsDlgButtonChecked(kShowNumbers) != 0);
}

void CFindTextPDlg::exportCsv() { exportFindListCsv(m_list->control(), hits().size()); }
