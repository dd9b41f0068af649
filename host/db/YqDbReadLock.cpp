// YqDbReadLock and the per-thread record of the read locks a thread holds,
// which yqdbOpenObject checks for readers on other threads.
#include <utility>
#include <vector>

#include "YqDbDatabase.h"
#include "YqDbDatabaseImpl.h"

namespace {
struct HeldLock {
  const YqDbDatabase* db;
  int count;
};
thread_local std::vector<HeldLock> t_held;

HeldLock* findHeld(const YqDbDatabase* db) {
  for (HeldLock& h : t_held)
    if (h.db == db) return &h;
  return nullptr;
}
}  // namespace

bool yqdbThreadHoldsReadLock(const YqDbDatabase* db) {
  const HeldLock* h = findHeld(db);
  return h && h->count > 0;
}

YqDbReadLock::YqDbReadLock(const YqDbDatabase* db) : m_db(db) {
  if (!db || db->isMainThread()) {
    m_db = nullptr;
    return;
  }
  HeldLock* h = findHeld(db);
  if (!h) {
    db->rwLock().lock_shared();
    t_held.push_back({db, 1});
  } else {
    ++h->count;
  }
}

YqDbReadLock::~YqDbReadLock() {
  if (!m_db) return;
  for (auto it = t_held.begin(); it != t_held.end(); ++it) {
    if (it->db != m_db) continue;
    if (--it->count == 0) {
      t_held.erase(it);
      m_db->rwLock().unlock_shared();
    }
    return;
  }
}
