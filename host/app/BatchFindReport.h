#pragma once
// What a worker of the shell's find says of each drawing, as the bytes it
// writes to the run that started it: one record a line, fields apart by
// tabs, with backslash, tab, CR and LF escaped inside a field; a report ends
// with its end record ("D"), so reports follow each other on one stream. A
// drawing whose report has no end record is one its worker did not finish.
// The run names the drawings to a worker the same way: one escaped path a
// line.
#include <string>
#include <string_view>
#include <vector>

#include "YqBatchFind.h"

struct BatchFindReport {
  std::vector<YqBatchFindHit> hits;
  std::vector<std::string> notes;  // UTF-8
  std::string error;               // UTF-8; empty when the drawing was searched
  int changedObjects = 0;
  bool saved = false;
  bool complete = false;  // the end record was read

  std::string encode() const;
  // false when bytes are not a report (complete tells whether it ended).
  static bool decode(std::string_view bytes, BatchFindReport& out);
  // Where the first whole report in bytes ends (after its end record's
  // line); npos when none has ended yet.
  static size_t end(std::string_view bytes);

  // A report that says the process working on the drawing ended before
  // reporting, with how it ended (a wait status).
  static BatchFindReport failedProcess(int waitStatus);

  // Writes all of bytes to fd (a pipe of the run and its workers), going
  // on after interruptions; false when the reader has gone.
  static bool writeAll(int fd, std::string_view bytes);

  // A path as a line of the stream to a worker, and back.
  static std::string pathLine(std::string_view path);
  static std::string pathOfLine(std::string_view line);
};
