#pragma once
// Hostile drawings as DXF text, made at any size by the tests that need
// them (never committed): the smallest R12 form our reader accepts, a
// BLOCKS and an ENTITIES section.
#include <string>

namespace yqtest {

// B0 inserts B1, which inserts B2, ... B<levels-1>; each block holds the
// text "level <i>"; model space inserts B0 once.
std::string nestedBlocksDxf(int levels);
// Each block inserts the next one twice, at (1,0) and (0,1); the last holds
// a line (0,0)-(1,1) and (with leafText) the text "leaf": 2^(levels-1)
// paths reach them.
std::string doublingBlocksDxf(int levels, bool leafText = true);
// A block "S" holding a line (0,0)-(1,1) and two references to itself, at
// (2,0) and (0,2); model space inserts it once, and once as an array of
// rows x columns cells, 3 apart, at (100,100).
std::string selfContainingBlockDxf(int rows, int columns);
// Model space holds one text with the given value (of any length).
std::string oneTextDxf(const std::string& value);

}  // namespace yqtest
