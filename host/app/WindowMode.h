#pragma once
// The host's window: yqhost [DRAWING.dxf ...] opens the drawings (the first
// current), shows the current one with a command line under it, and runs the
// command loop there until the window closes. The caller has set up the
// document loader, the host commands and the module.
class ConsoleScript;
struct ConsoleArgs;

// Makes the Qt application; call before anything that needs it (fonts,
// widgets), with main's argc and argv.
void prepareWindowMode(int& argc, char** argv);
// Runs the window; the exit status. The window is gone when it returns.
// A script (loaded, or null) is typed at the command line first, its
// questions answered as in console mode; where it stopped or failed it
// keeps for the caller.
int runWindowMode(const ConsoleArgs& args, ConsoleScript* script);
// Ends what prepareWindowMode made when main returns, on every path: Qt's
// objects must go before the program's static ones do.
struct WindowModeScope {
  WindowModeScope() = default;
  WindowModeScope(const WindowModeScope&) = delete;
  WindowModeScope& operator=(const WindowModeScope&) = delete;
  ~WindowModeScope();
};
