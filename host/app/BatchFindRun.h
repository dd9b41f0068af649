#pragma once
// The shell's find and replace over drawings (yqhost --find): the drawings
// of the paths given (folders walked for *.dxf in any case, in name order),
// each searched by a worker process of its own (--jobs at once), their hits
// printed in file order as FILE:LAYOUT:KIND:NUMBER:TEXT, then the total.
// Exit status as grep's: 0 something found, 1 nothing, 2 an error (a
// drawing that could not be read or saved, a bad pattern, a CSV file that
// could not be written); the other drawings go on after an error.
struct BatchFindArgs;

int runBatchFind(const BatchFindArgs& args);
