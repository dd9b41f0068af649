#pragma once
// What every palette of the module does at load and unload: docked at the
// left of the frame and handed to the frame service, then taken back and
// closed.
//
// Threads: main thread only.
class CYqRxPaletteSet;

void dockPaletteAtLeft(CYqRxPaletteSet* palette);
void releasePalette(CYqRxPaletteSet* palette);
