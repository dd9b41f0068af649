#pragma once
// The current UCS of the current drawing, as the editor changes and reads it.
// The database keeps it (YqDbDatabase::ucs); the document keeps the ones
// before it for the UCS command's Previous option.
//
// Threads: main thread only.
#include "YqGeUcs.h"

class YqEdSysVarTable;

// The current drawing's UCS; the world when no drawing is open.
YqGeUcsFrame yqedCurrentUcs();
// Makes ucs current, the one it replaces the newest previous one (at most
// kMaxPreviousUcs kept). False when no drawing is open or the axes are
// unusable.
bool yqedSetCurrentUcs(const YqGeUcsFrame& ucs);
// Makes the newest previous UCS current again; false when there is none.
bool yqedRestorePreviousUcs();
constexpr int kMaxPreviousUcs = 10;

// UCSORG, UCSXDIR, UCSYDIR (points in WCS) and WORLDUCS, all read-only.
void yqedDefineUcsVariables(YqEdSysVarTable& table);

// The UCS command (YqEdUcsCommand.cpp): World, Origin, Z, 3point, Previous
// and Named (the drawing's UCS table). Each command is one undo step; the
// list of previous UCSs is not undone.
void yqedUcsCommand();
