#pragma once
// Model space and paper space of the current drawing, kept consistent with
// TILEMODE and CVPORT:
//   TILEMODE 1: the "Model" layout is current; CVPORT answers 2.
//   TILEMODE 0: a paper layout is current; CVPORT 1 while working on the
//   paper, the viewport's number (2 or more) while working in model space
//   through a viewport of that layout.
// All answer RTNORM or RTERROR (no drawing, no viewport to enter, ...).
//
// Threads: main thread only.

// Enters model space through the first viewport of the current paper layout.
int yqedMspace();
// Returns to paper space of the current paper layout.
int yqedPspace();
int yqedSetTilemode(bool on);
int yqedCurrentViewport();
int yqedSetCurrentViewport(int number);
