#pragma once
// The host's side of the window kit (the modules see only the kit's classes
// in sdk/include): the Qt application, the frame the palettes dock in,
// whether modal windows ask the user or the script, and the command line's
// handler of "~" lines.
//
// Threads: the GUI (main) thread only.
class QMainWindow;

namespace yqui {

// Makes an off-screen Qt application when the process has none (console
// mode: palettes and dialogs then live off screen); false when none could
// be made.
bool ensureApplication();
// Closes every palette (OnClosing), then ends the off-screen frame and the
// application ensureApplication made: before the program's statics go.
void releaseKit();

// The frame palettes dock in: the window's (not owned), or, with none set,
// an off-screen one made when first needed.
void setFrame(QMainWindow* frame);
QMainWindow* frame();

// Modal dialogs wait for the user (the window) or read the script's lines
// (console mode, the default).
void setInteractive(bool interactive);
bool interactive();

// Makes the command line hand "~" lines to the open windows' controls: the
// innermost modal dialog of the kit when one is open, else the shown
// palettes' and dialogs', else a shown control of the host's window that
// carries its id in the property kControlIdProperty (a toolbar button).
void installControlLines();
inline constexpr char kControlIdProperty[] = "yqControlId";

}  // namespace yqui
