#pragma once
// What the module's CSV exports add to the host's CSV files (YqCsvFile.h):
// the file name rule.
#include "YqCsvFile.h"
#include "YqString.h"

// The path a user gave, with ".csv" appended unless its last three
// characters are "csv" in any case.
YqString csvFilePath(YqStringView typed);
