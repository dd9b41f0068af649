#pragma once
// Commands a module offers on the host window's toolbar and Tools menu: a
// caption, the command line a click types (as a menu's: a command still
// running is cancelled first), a keyboard shortcut and a control id, by
// which a "~ID" line clicks it as a user would. Console mode keeps the list
// and shows nothing.
//
// Threads: main thread only.
#include <vector>

#include "YqString.h"

struct YqEdToolCommand {
  int id = 0;          // unique among the tool commands; also its control id
  YqString caption;    // in the session's language
  YqString command;    // e.g. "FIND"
  YqString shortcut;   // e.g. "Ctrl+F"; empty for none
};

// Adds a command, or replaces the one of the same id.
void yqedAddToolCommand(const YqEdToolCommand& command);
// Removes the command of that id (nothing when there is none).
void yqedRemoveToolCommand(int id);
// In the order they were added.
const std::vector<YqEdToolCommand>& yqedToolCommands();
