/*
 * Empties the pickfirst set, asks the user to select, and stores the picks there.
 */
#include "CYqFindSelectCmd.h"

#include "RxSelectSet.h"
#include "YqEdSelection.h"

int CYqFindSelectCmd::execute() {
  yqedSSSetFirst(nullptr, nullptr);
  RxSelectSet selection;
  if (selection.userSelect() != RTNORM) return kCancel;
  selection.setAsPickfirst();
  return kNormal;
}
