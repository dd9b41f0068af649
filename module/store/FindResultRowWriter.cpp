/*
 * A bounded queue between the walk's thread and a writer thread. submit moves a lot of rows into
 * m_queue under m_mutex. The thread started in the constructor pops lots in order and calls
 * insertHits outside the lock. drain waits until the queue is empty and no lot is in flight. One
 * condition variable signals room, new work, completion and stop.
 */
#include "FindResultRowWriter.h"

#include "FindResultDb.h"

FindResultRowWriter::FindResultRowWriter(FindResultDb& store, YqString table)
    : m_store(store), m_table(std::move(table)), m_thread([this] { loop(); }) {}

FindResultRowWriter::~FindResultRowWriter() {
  // The loop leaves only when the queue is empty, and draining first also waits out the lot being
  // written.
  drain();
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

void FindResultRowWriter::submit(std::vector<TextHit>& rows) {
  if (rows.empty()) return;
  std::unique_lock lock(m_mutex);
  // With kMaxQueued (4) lots waiting, a fifth submit blocks until the loop pops one.
  m_changed.wait(lock, [this] { return m_queue.size() < kMaxQueued; });
  m_queue.push_back(std::move(rows));
  rows.clear();
  lock.unlock();
  m_changed.notify_all();
}

bool FindResultRowWriter::drain() {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return m_queue.empty() && !m_writing; });
  return m_ok;
}

size_t FindResultRowWriter::rowsWritten() const {
  std::lock_guard lock(m_mutex);
  return m_rows;
}

void FindResultRowWriter::loop() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_stop || !m_queue.empty(); });
    if (m_queue.empty()) return;  // stopped, nothing left
    std::vector<TextHit> rows = std::move(m_queue.front());
    m_queue.pop_front();
    // m_writing covers the lot between its pop and its insert, so drain cannot return while the
    // queue is empty but rows are still going in.
    m_writing = true;
    lock.unlock();
    m_changed.notify_all();  // room in the queue
    const size_t count = rows.size();
    const bool written = m_store.insertHits(m_table, rows);
    std::vector<TextHit>().swap(rows);  // freed here, not under the lock
    lock.lock();
    m_writing = false;
    if (written) m_rows += count;
    // Once any lot fails, m_ok stays false for the writer's life.
    m_ok = written && m_ok;
    m_changed.notify_all();
  }
}
