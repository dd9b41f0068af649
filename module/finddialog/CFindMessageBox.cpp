/*
 * Builds and shows the Find and Replace summary. setTexts composes a matches line and a
 * changed-or-ignored line from counts; text() joins them for the UI service message box, and
 * OnInitDialog puts them into the form's statics. setTexts has to run before DoModal, because both
 * paths only read the stored lines.
 */
#include "CFindMessageBox.h"

#include "FindDialogForm.h"
#include "YqFindRes.h"
#include "YqUiService.h"

CFindMessageBox::CFindMessageBox() : CYqUiCmdDialog(kTemplateId, findDialogResources()) {}

// With hits -1 the earlier first line and count stay. With changed -1 the earlier second line
// stays, and ignored is appended to it: setTexts(3, -1, 2) on a fresh box leaves m_second holding
// only the ignored-count text.
void CFindMessageBox::setTexts(long long hits, long long changed, long long ignored) {
  if (hits != -1) {
    m_hits = hits;
    m_first = findResCount(YqFindCount::MatchesFound, hits);
  }
  if (changed != -1) m_second = findResCount(YqFindCount::ObjectsChanged, changed);
  if (ignored != 0) m_second += findResCount(YqFindCount::XrefObjectsIgnored, ignored);
}

YqString CFindMessageBox::text() const {
  return m_hits >= 1 && !m_second.empty() ? m_first + u"\n" + m_second : m_first;
}

int CFindMessageBox::DoModal() {
  if (findDialogInWindow()) {
    CYqUiCmdDialog::DoModal();
    return YQID_OK;
  }
  return YqUiMessageBox(text(), findResText(YqFindText::FindReplaceTitle), YQMB_OK | YQMB_ICONINFORMATION);
}

void CFindMessageBox::OnInitDialog() {
  if (CYqUiImageBox* icon = imageBox(kFindIconStatic)) icon->SetBitmap(kFindInformationIcon);
  findMoveControl(*this, 1350, -5, 0);
  SetDlgItemText(1350, m_first);
  // With no hits, 1351 is neither shown nor filled.
  if (m_hits < 1) return;
  if (CYqUiWnd* second = GetDlgItem(1351)) second->ShowWindow(true);
  SetDlgItemText(1351, m_second);
  findMoveControl(*this, 1351, -10, 10);
}

void CFindMessageBox::OnNotify(const YqUiNotification& n) {
  if (n.code == YqUiNotify::kClicked && n.id == YQIDOK) EndDialog(YQIDOK);
}
