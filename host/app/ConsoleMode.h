#pragma once
// The host without a window:
//   yqhost --console DRAWING.dxf [more] [--script JOB.scr] [--save OUT.dxf]
//          [--png OUT.png [--size WxH] [--layout NAME] [--window x1,y1,x2,y2]]
// Without a script or a picture it prints a summary of the (first) drawing;
// with a script it runs it at the command line and prints the transcript;
// --png then paints the current drawing into a picture, and --save saves it.
class HostSession;
struct ConsoleArgs;

// The exit status: 0; 1 when the host could not be set up (HostSession),
// the script stopped or a command of it failed (nothing is pictured or saved
// then), or the picture or the save failed; 3 when a save wrote its file
// without something the drawing holds.
int runConsoleMode(const ConsoleArgs& args, HostSession& session);
