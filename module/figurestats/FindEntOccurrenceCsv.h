#pragma once
// The occurrence table of a figure search as CSV: a header of the column
// titles "序号", "对象位置", "坐标位置" (resource texts), then one line per
// occurrence: its number, its layout and its position text. Texts are
// quoted, a double quote inside doubled.
#include <string>
#include <vector>

#include "YqString.h"

struct FindEntHit;

std::string findEntOccurrenceCsv(const std::vector<FindEntHit>& hits);
// The path a user gave, with ".csv" appended unless its last three
// characters are "csv" in any case.
YqString findEntCsvPath(YqStringView typed);
// Writes text as a UTF-8 file with a byte order mark, through a temporary
// file made exclusively (a fresh name no one can have planted) in the
// target's folder and renamed over path; a link at path is followed and
// stays a link. False (and no file changed) when it cannot.
bool writeUtf8CsvFile(const YqString& path, const std::string& text);
