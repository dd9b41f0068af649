#pragma once
// The host's window: yqhost [DRAWING.dxf ...] opens the drawings (the first
// current), shows the current one with a command line under it, and runs the
// command loop there until the window closes.
class HostSession;
struct ConsoleArgs;

// yqhost [DRAWING.dxf ...] [--script JOB.scr] [--grab WINDOW.png]: the
// session configured (the script read), the Qt application and the window
// made (what is printed from then on, the repairs of the drawings opened
// too, is on its command line), the host started, then the window run until
// it closes, the script typed at its command line first, its questions
// answered as in console mode. The exit status; a script that stopped or
// whose command failed fails the run, as in the console, once the window
// has closed.
int runWindowMode(const ConsoleArgs& args, int& argc, char** argv, HostSession& session);
// Ends what runWindowMode made, after the host's end (HostSession): Qt's
// objects go before the program's static ones. Nothing without a window.
void endWindowMode();
