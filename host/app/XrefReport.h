#pragma once
// What a user is told of a drawing's external references: the ones that
// could not be loaded as the drawing opens, and the state of each in the
// console summary.
#include <string>
#include <vector>

#include "DxfXrefLoader.h"
#include "YqDbBlockTableRecord.h"

// The state of one reference in a few words: "loaded from FILE", "file not
// found", ... (file: the drawing loaded, for a resolved one).
std::string xrefStatusText(YqDbBlockTableRecord::XrefStatus status, const std::string& file);

// "NAME (STORED PATH): why" for each note of a reference that could not be
// loaded (not for an overlay left out as it should be).
std::vector<std::string> xrefProblemLines(const std::vector<yqdxf::XrefLoadNote>& notes);

// On the command line under a heading naming the drawing at `path`; nothing
// when every reference was loaded.
void printXrefProblems(const std::string& path, const std::vector<yqdxf::XrefLoadNote>& notes);
