#pragma once
// The occurrence table of a figure search as CSV: a header of the column
// titles "序号", "对象位置", "坐标位置" (resource texts), then one line per
// occurrence: its number, its layout and its position text. Texts are
// quoted, a double quote inside doubled.
#include <string>
#include <vector>

struct FindEntHit;

std::string findEntOccurrenceCsv(const std::vector<FindEntHit>& hits);
