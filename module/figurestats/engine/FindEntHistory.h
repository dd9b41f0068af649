#pragma once
// FindEntHistory: the statistics results users store by name, per drawing
// (by the document's name, compared exactly), in memory while the module is
// loaded; never written to disk. The statistics panel adds records, the
// results panel lists, deletes and exports them; the module's context owns
// the one both are handed.
//
// Threads: main thread only.
#include <functional>
#include <map>
#include <vector>

#include "FindEntHit.h"
#include "YqString.h"

struct FindEntRecord {
  YqString name;
  YqString countText;  // the number of occurrences, in decimal
  YqString timeText;   // local time of the search, "%Y.%m.%d %H:%M:%S"
  std::vector<FindEntHit> hits;
};

class FindEntHistory {
 public:
  // The records of the drawing named docName (an empty list the first time).
  std::vector<FindEntRecord>& of(const YqString& docName);
  // The records of the current drawing (an empty list without one).
  std::vector<FindEntRecord>& ofCurrent();
  // Every drawing's records go (the module unloads).
  void clear() { m_records.clear(); }

  // A list changed (a record stored or deleted): the viewer's result
  // listeners hear event 3 and the module's listener (the results panel)
  // refreshes.
  void changed();
  void setListener(std::function<void()> listener) { m_listener = std::move(listener); }

 private:
  std::map<YqString, std::vector<FindEntRecord>> m_records;
  std::vector<FindEntRecord> m_none;
  std::function<void()> m_listener;
};

// The name of the current document the history keys by (empty without one).
YqString findEntHistoryKey();
