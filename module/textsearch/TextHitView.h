#pragma once
// TextHitView: bringing a hit into view for a search window: its layout
// made current (paper space when its layout is shown from a viewport), and
// the view zoomed to its text (with some room around it) or, for a hit
// without extents, to its object.
//
// Threads: main thread only.
struct TextHit;

void switchToSpaceOf(const TextHit& hit);
void zoomToText(const TextHit& hit);
// The view zoomed to the hit's top-level object (or the object itself).
void zoomToObjectOf(const TextHit& hit);
