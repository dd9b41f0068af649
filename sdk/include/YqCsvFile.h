#pragma once
// CSV files as the host and its modules export them: RFC 4180 fields, UTF-8
// with a byte order mark (spreadsheets take them as UTF-8 then), lines
// ending with "\n", written whole or not at all.
#include <string>

#include "YqString.h"

// A field as RFC 4180 wants it: in double quotes, with its quotes doubled,
// when it holds a comma, a double quote, a CR or an LF; else as it is.
std::string csvField(YqStringView text);
// A field always in double quotes, its quotes doubled.
std::string csvQuotedField(YqStringView text);
// Writes text as a UTF-8 file with a byte order mark, through a temporary
// file made exclusively (a fresh name no one can have planted) in the
// target's folder and renamed over path; a link at path is followed and
// stays a link. False (and no file changed) when it cannot.
bool writeUtf8CsvFile(const YqString& path, const std::string& text);
