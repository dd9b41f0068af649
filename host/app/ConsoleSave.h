#pragma once
// --save at the end of a console run: the current drawing is saved by the
// command SAVEAS, typed at the command line with the path as its answer, so
// the editor's reactors hear the command start before anything is written
// (and a module may do what it does before a save).
#include <string>

// RTNORM when the file was written (even with something left out, see
// savesThatLeftDataOut); RTERROR otherwise, *why saying why: the writer's
// error, the command line's reason for refusing the answer, or that SAVEAS
// wrote nothing.
int saveAtEnd(const std::string& path, std::string* why);
