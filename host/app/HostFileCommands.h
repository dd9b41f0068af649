#pragma once
// The host's file commands, which need the DXF writer: QSAVE (save the
// current drawing to its file) and SAVEAS (to a new name, which the drawing
// then carries).
void registerHostFileCommands();
