#pragma once
// Text from drawings (layer names, texts, file names) reaches the terminal
// and transcripts; a control byte in it must not drive the terminal (an ESC
// sequence can rewrite the screen or the window title). Shown instead:
// C0 controls and DEL in caret notation ("^[" for ESC, "^M" for CR), C1
// controls (U+0080..U+009F) as "\x9B". Line feeds and tabs stay, since the
// transcript's own lines need them. Files and the store keep the bytes.
#include <string>
#include <string_view>

std::string yqedEscapeControls(std::string_view utf8);
