/*
 * Appends ".csv" unless the last three characters case-fold to csv, so "out.CSV" stays as typed
 * and "a" becomes "a.csv".
 */
#include "YqFindCsv.h"

YqString csvFilePath(YqStringView typed) {
  YqString path(typed);
  const YqString tail = path.size() >= 3 ? yq::caseKey(path.substr(path.size() - 3)) : YqString();
  if (tail != u"csv") path += u".csv";
  return path;
}
