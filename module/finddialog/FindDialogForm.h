#pragma once
// What the confirmation dialogs share. Where a person answers (the UI
// service is interactive) each is a dialog of the window kit made from its
// template in the resource library; otherwise it asks through the UI service,
// so a script's "!ANSWER" lines answer it and the transcript shows it.
//
// Threads: main thread only.
#include <span>
#include <utility>

#include "YqResource.h"

class CYqUiDialog;
struct YqUiNotification;

// Whether the dialogs show as windows of their own.
bool findDialogInWindow();
// The library the window forms are made from; null where none is made.
YqResHandle findDialogResources();

// Image box 1356 of the templates shows one of the system icons.
inline constexpr int kFindIconStatic = 1356;
inline constexpr char kFindWarningIcon[] = "IDI_WARNING";          // standard icon 32515
inline constexpr char kFindInformationIcon[] = "IDI_INFORMATION";  // standard icon 32516

// Moves control id of dialog down by dy and makes it dh taller (pixels at
// 96 dots per inch, as the templates give them).
void findMoveControl(CYqUiDialog& dialog, int id, int dy, int dh);

// Whether n is a click of one of buttons (id, choice); choice then takes
// that button's choice.
bool findDialogChoiceClicked(const YqUiNotification& n, std::span<const std::pair<int, int>> buttons, int& choice);
