#pragma once
// CFindMessageBox: the result summary of the Find and Replace dialog: a first
// line with the number of matches found and, when at least one was found, a
// second line with the number of objects changed and the ignored texts of
// external references. An information box titled "查找和替换".
//
// Threads: main thread only.
#include "YqString.h"

class CFindMessageBox {
 public:
  // -1 omits hits or changed; ignored 0 appends nothing.
  void setTexts(long long hits, long long changed, long long ignored);
  // Shows the box (through the UI service).
  int DoModal();

  const YqString& firstLine() const { return m_first; }
  const YqString& secondLine() const { return m_second; }
  long long hitCount() const { return m_hits; }
  // What the box shows: the first line, and the second when hits >= 1.
  YqString text() const;

 private:
  YqString m_first;
  YqString m_second;
  long long m_hits = 0;
};
