/*
 * Takes the pickfirst set's object ids and clears that set when it held any. It then opens the
 * find dialog modally, with those objects handed to it first.
 */
#include "FindCmd.h"

#include "CYqTextFindDlg.h"
#include "RxSelectSet.h"
#include "YqEdSelection.h"
#include "YqFindRes.h"

int FindCmd::execute() {
  RxSelectSet picked;
  picked.fromPickfirst();
  const std::vector<YqDbObjectId> ids = picked.ids();
  if (!ids.empty()) yqedSSSetFirst(nullptr, nullptr);
  CYqTextFindDlg dialog(GetFindResHandle());
  if (!ids.empty()) dialog.addSelectedObjects(ids);
  dialog.DoModal();
  return kNormal;
}
