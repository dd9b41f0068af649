#pragma once
// The host's file commands, which need the DXF writer: QSAVE (save the
// current drawing to its file) and SAVEAS (to a new name, which the drawing
// then carries), and the save behind them that --save uses too.
#include <string>
#include <vector>

#include "YqString.h"

class YqApDocument;

void registerHostFileCommands();

// Saves `doc`'s drawing to `path` (through a temporary file, keeping the
// previous one as .bak) and says so on the command line, with one line for
// each thing the file could not take (a value its group code cannot hold, an
// object its version cannot hold). RTNORM when the file was written, even
// with something left out; RTERROR when nothing was written (*why says why).
int saveDrawing(YqApDocument* doc, const YqString& path, std::string* why = nullptr);

// A heading line, then each item on a line of its own, indented, on the
// command line (what a save left out, what the reader repaired).
void printListed(const std::string& heading, const std::vector<std::string>& items);

// Saves this process tried (written or not); whether the last one wrote its
// file, and the writer's error when it did not.
int savesTried();
bool lastSaveWritten();
const std::string& lastSaveError();

// Saves of this process that wrote a file without something the drawing
// holds. Console mode ends with exit status 3 when there was one.
int savesThatLeftDataOut();
