#pragma once
// FindResultRowWriter: writes the indexer's rows into the store on a thread
// of its own, in the order they are handed over, so that the walk of the
// next entities goes on while SQLite takes the rows of the last ones.
//
// The indexer drains the writer before it lets go of the drawing's read
// lock, so the table still changes only while the walk holds that lock
// (FindResultIndexer's batches keep their promise to the synchronisation).
//
// Threads: submit and drain from one thread (the walk's); the rows are
// written on the writer's thread under the store's own lock.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "TextHit.h"
#include "YqString.h"

class FindResultDb;

class FindResultRowWriter {
 public:
  FindResultRowWriter(FindResultDb& store, YqString table);
  // Drains, then ends the thread.
  ~FindResultRowWriter();
  FindResultRowWriter(const FindResultRowWriter&) = delete;
  FindResultRowWriter& operator=(const FindResultRowWriter&) = delete;

  // Queues rows (taken, rows is left empty); waits while a few lots are
  // already queued, so the walk cannot run far ahead of the store.
  void submit(std::vector<TextHit>& rows);
  // Waits until every row handed over is written; true when all were
  // written since the writer was made.
  bool drain();
  // Rows written so far. Meaningful after drain.
  size_t rowsWritten() const;

 private:
  static constexpr size_t kMaxQueued = 4;
  void loop();

  FindResultDb& m_store;
  const YqString m_table;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::vector<TextHit>> m_queue;  // under m_mutex
  bool m_writing = false;                    // a lot is being written; under m_mutex
  bool m_stop = false;                       // under m_mutex
  bool m_ok = true;                          // under m_mutex
  size_t m_rows = 0;                         // under m_mutex
  std::thread m_thread;                      // last: starts once the rest is made
};
