#pragma once
// The display model's side the document manager calls (host-private).
//
// Threads: main thread only.
class YqDbDatabase;

// Forgets what the display keeps of a drawing about to go (its highlighted
// entities), so no later paint reaches its objects.
void yqedForgetDrawing(const YqDbDatabase* db);
