#pragma once
// Makes a dialog's controls from its template (YqResourceLibrary.h): one Qt
// widget per control at its place scaled to the screen, texts from the
// library in the current language, radio groups, start states; each widget
// carries its id and the library (YqUiKitWidgets.h).
#include <QString>
#include <map>
#include <memory>

#include "CYqUiWnd.h"
#include "YqResource.h"

struct YqResDialog;

namespace yqui {

using ControlMap = std::map<int, std::unique_ptr<CYqUiWnd>>;

// The text of id in the library (empty when absent).
QString resourceText(YqResHandle res, unsigned id);

// Controls with id 0 are made but not listed.
void buildControls(QWidget* dialog, const YqResDialog& form, YqResHandle res, ControlMap& controls);

}  // namespace yqui
