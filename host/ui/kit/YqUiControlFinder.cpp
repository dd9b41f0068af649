// "~" lines: the control they name, in the innermost modal dialog or among
// the shown windows, driven as a user would.
#include <QApplication>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QStringList>
#include <vector>

#include "CYqUiDialog.h"
#include "YqEdCommandLineHost.h"
#include "YqHostText.h"
#include "YqUiControlDriver.h"
#include "YqUiKitHost.h"
#include "YqUiOpenDialogs.h"
#include "YqUiStrings.h"

namespace yqui {
namespace {

std::vector<CYqUiDialog*> dialogsInScope() {
  if (!modalDialogs().empty()) return {modalDialogs().back()};
  std::vector<CYqUiDialog*> shown;
  for (CYqUiDialog* d : openDialogs())
    if (d->widget() && d->widget()->isVisible()) shown.push_back(d);
  return shown;
}

// A control of the host's own window (a toolbar button) given an id with
// the property kControlIdProperty, shown, while no modal dialog is open.
QWidget* windowControl(int id) {
  if (!modalDialogs().empty()) return nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QWidget* w : top->findChildren<QWidget*>())
      if (w->property(kControlIdProperty).toInt() == id && w->isVisible()) return w;
  }
  return nullptr;
}

bool drive(QWidget* control, const YqUiControlLine& line, YqString& out, YqString& why) {
  QString printed, reason;
  if (!driveControl(control, line, printed, reason)) {
    why = toYqString(reason);
    return false;
  }
  out = toYqString(printed);
  return true;
}

bool handle(const YqUiControlLine& line, YqString& out, YqString& why) {
  const YqString id = yq::fromUtf8(std::to_string(line.id));
  std::vector<CYqUiDialog*> found;
  for (CYqUiDialog* d : dialogsInScope()) {
    if (!line.windowClass.empty() && d->className() != line.windowClass) continue;
    if (d->GetDlgItem(line.id)) found.push_back(d);
  }
  if (found.empty() && line.windowClass.empty())
    if (QWidget* control = windowControl(line.id)) return drive(control, line, out, why);
  if (found.empty()) {
    why = line.windowClass.empty() ? yqHostFormat(YqHostText::kControlNoWindow, {id})
                                   : yqHostFormat(YqHostText::kControlNotInWindow, {id, line.windowClass});
    return false;
  }
  if (found.size() > 1) {
    YqString classes;
    for (CYqUiDialog* d : found) classes += (classes.empty() ? u"" : u", ") + d->className();
    why = yqHostFormat(YqHostText::kControlAmbiguous, {id, classes});
    return false;
  }
  return drive(found.front()->GetDlgItem(line.id)->widget(), line, out, why);
}

}  // namespace

void installControlLines() { YqEdCommandLineHost::setControlHandler(handle); }

}  // namespace yqui
