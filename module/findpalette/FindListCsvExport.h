#pragma once
// The palette's export of its hit list to a CSV file chosen by the user: the
// header line (TextHitsCsvHeader), then one line per row in the list's current
// order: the number as an integer, the space or layout, the kind and the
// text, each quoted when it needs it (YqFindCsv.h). What goes wrong is said
// in a message box; the end in the completion dialog.
//
// Threads: the GUI (main) thread only.
#include <cstddef>

class CYqUiListCtrl;

// Exports the first hitCount rows of list. True when a file was written;
// false when there was nothing to write, the user cancelled, or the file
// could not be written.
bool exportFindListCsv(const CYqUiListCtrl& list, size_t hitCount);
