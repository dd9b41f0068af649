#pragma once
// Text helpers of the test module's commands.
#include <string>
#include <vector>

#include "YqDbObjectId.h"

// "N selected: H1 H2 ..." with the handles in ascending order, or "none".
std::string selectionText(const std::vector<YqDbObjectId>& ids);
