#pragma once
// Who shows the modules' tool commands (YqEdToolCommands.h): the window.
//
// Threads: main thread only.
#include <functional>

// Told after every change of the list; none: nobody shows it.
void yqedSetToolCommandsListener(std::function<void()> listener);
