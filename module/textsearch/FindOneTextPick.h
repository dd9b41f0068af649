#pragma once
// The pick of one text for the palette's Find or Replace box (the end of
// "FINDONESEL"): the user picks, nested into blocks and tables, until the
// pick lands on a text. Taken: a single-line text or an attribute (its text
// string), a multiline text (its plain text without line breaks), a
// multileader (its multiline text's plain text) or a cell of an
// architecture table (the cell under the pick point, without line breaks).
// Any other object, or an empty cell, asks again.
//
// Threads: main thread only, from inside a command or a command reactor.
#include "YqString.h"

// RTNORM with text; RTERROR when the user answered with an empty line (ERRNO
// 52); RTCAN when cancelled, which leaves the command line to the user.
int pickOneText(YqString& text);
