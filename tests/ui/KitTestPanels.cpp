/*
 * Fills dialog 500's controls when it opens, and for each message that reaches it before
 * translation decides whether to record it and whether to swallow it.
 */
#include "KitTestPanels.h"

namespace uitest {

void TestPanel::OnInitDialog() {
  CYqUiComboBox* scope = comboBox(104);
  scope->AddString(u"整个图形");
  // Item data is set by index right after each AddString, so it relies on each string being
  // appended at the end: 10 on the first entry, 20 on the second.
  scope->SetItemData(0, 10);
  scope->AddString(u"当前空间");
  scope->SetItemData(1, 20);
  scope->SetCurSel(0);
  comboBox(105)->AddHistory(u"窗");
  comboBox(105)->AddHistory(u"门");
  // A selection of -1 leaves the history box showing no entry.
  comboBox(105)->SetCurSel(-1);
  CYqUiListCtrl* list = listCtrl(106);
  list->InsertColumn(0, u"No.", 40);
  list->InsertColumn(1, u"Text", 120);
  const char16_t* texts[] = {u"b", u"c", u"a"};
  // Rows are numbered 1 to 3, with texts b, c, a in that order and item data 100 to 102.
  for (int r = 0; r < 3; ++r) {
    list->InsertItem(r, yq::fromUtf8(std::to_string(r + 1)));
    list->SetItemText(r, 1, texts[r]);
    list->SetItemData(r, 100 + r);
  }
}

bool TestPanel::PreTranslateMessage(const YqUiMessage& m) {
  // Mouse moves are neither recorded nor swallowed.
  if (m.kind == YqUiMessage::kMouseMove) return false;
  presses.push_back(m);
  // When locked, this is true for any message except a key-down, provided it carries a nonzero
  // control id.
  return locked && m.kind != YqUiMessage::kKeyDown && m.controlId != 0;
}

}  // namespace uitest
