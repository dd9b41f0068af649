#pragma once
// The text find palette's share of the module's load and unload: the
// palette made, docked at the left and handed to the frame service; its
// editor and document reactors (with the viewer's extension page) and the
// indexer's progress listened to once the palette indexes; all undone at unload, so the module can be
// loaded again while the host runs.
//
// Threads: main thread only.

void createTextFindPalette();
void releaseTextFindPalette();
void attachTextFindReactors();
void detachTextFindReactors();
// The status bar shows how far an indexer of the palette has come.
void listenToTextIndexers();
