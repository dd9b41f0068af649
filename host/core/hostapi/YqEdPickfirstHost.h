#pragma once
// The window's selection while no command runs: what a click or a drag over
// the drawing adds to the current drawing's pickfirst set (the objects a
// command then finds selected), highlighted. Esc lets go of it
// (yqedSSSetFirst with none).
//
// Threads: main thread only.
#include "YqGePoint3d.h"

// The object under point (as an object pick takes it); the number added.
int yqedPickfirstAddAt(const YqGePoint3d& point);
// What a window (wholly inside) or a crossing (touching) between the
// corners takes; the number added.
int yqedPickfirstAddArea(const YqGePoint3d& a, const YqGePoint3d& b, bool crossing);
