// "~" lines: the control they name, in the innermost modal dialog or among
// the shown windows, driven as a user would.
#include <QString>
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

bool handle(const YqUiControlLine& line, YqString& out, YqString& why) {
  const YqString id = yq::fromUtf8(std::to_string(line.id));
  std::vector<CYqUiDialog*> found;
  for (CYqUiDialog* d : dialogsInScope()) {
    if (!line.windowClass.empty() && d->className() != line.windowClass) continue;
    if (d->GetDlgItem(line.id)) found.push_back(d);
  }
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
  QString printed, reason;
  if (!driveControl(found.front()->GetDlgItem(line.id)->widget(), line, printed, reason)) {
    why = toYqString(reason);
    return false;
  }
  out = toYqString(printed);
  return true;
}

}  // namespace

void installControlLines() { YqEdCommandLineHost::setControlHandler(handle); }

}  // namespace yqui
