#pragma once
// The picture of a drawing that --png writes: the drawing view, off screen,
// painted at a size and saved as PNG.
#include <string>

class YqDbDatabase;
struct ConsoleArgs;

// Renders db as args asks (--size, --layout, --window; zoom extents without
// a window) into args.pngPath. false with *error (in the host's language)
// for an unknown layout or a file that cannot be written. Makes the Qt
// application (offscreen platform unless QT_QPA_PLATFORM is set) when there
// is none.
bool writeDrawingPicture(YqDbDatabase* db, const ConsoleArgs& args, std::string* error);
