#pragma once
// FindEntZoom: an occurrence brought into view, as both statistics panels
// show it: its entities highlighted (the last occurrence's no longer), the
// view centred on the middle of its extents (zoomed in close when enlarge is
// set, else to twice its diagonal), and a red rectangle drawn around it on
// screen until the next redraw.
//
// Threads: main thread only.
struct FindEntHit;

void zoomToOccurrence(const FindEntHit& hit, bool enlarge);
// The highlight of the occurrence shown last goes.
void clearOccurrenceHighlight();
