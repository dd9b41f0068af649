#pragma once
// The kit's dialogs that have a window, and the modal ones, innermost last:
// where "~" lines look for their controls.
#include <vector>

class CYqUiDialog;

namespace yqui {
std::vector<CYqUiDialog*>& openDialogs();
std::vector<CYqUiDialog*>& modalDialogs();
}  // namespace yqui
