/*
 * Wraps the dialog's list control in a CFindListCtrl with its columns when the dialog opens, and
 * hands that list's header clicks to it.
 */
#include "FindListTestDialog.h"

namespace findpalettetest {

void ListDialog::OnInitDialog() {
  m_list = std::make_unique<CFindListCtrl>(*listCtrl(kListId));
  m_list->createColumns();
}

void ListDialog::OnNotify(const YqUiNotification& n) {
  if (n.id == kListId && n.code == YqUiNotify::kColumnClick) m_list->onColumnClick(n.column);
}

}  // namespace findpalettetest
