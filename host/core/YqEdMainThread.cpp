// The main-thread queue: a locked list of posted functions.
#include "YqEdMainThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "YqEdMainThreadHost.h"

namespace {
struct Posted {
  std::function<void()> work;
  const void* owner;
  unsigned long long sequence;
};

struct Queue {
  std::mutex mutex;
  std::condition_variable posted;
  std::deque<Posted> items;
  unsigned long long nextSequence = 0;
  std::function<void()> wakeUp;
};

Queue& queue() {
  static Queue* const q = new Queue;  // lives for the process: workers may post late
  return *q;
}

// yqcore is loaded before main() runs, on the thread that runs main().
const std::thread::id g_mainThread = std::this_thread::get_id();
}  // namespace

void yqedPostToMainThread(std::function<void()> work, const void* owner) {
  if (!work) return;
  Queue& q = queue();
  std::function<void()> wakeUp;
  {
    std::lock_guard guard(q.mutex);
    q.items.push_back({std::move(work), owner, q.nextSequence++});
    wakeUp = q.wakeUp;
  }
  q.posted.notify_all();
  if (wakeUp) wakeUp();
}

bool yqedIsMainThread() { return std::this_thread::get_id() == g_mainThread; }

size_t yqedRunPostedWork() {
  Queue& q = queue();
  unsigned long long end;
  {
    std::lock_guard guard(q.mutex);
    end = q.nextSequence;
  }
  // One at a time, so that work which withdraws other work (its owner
  // going away) is obeyed by the rest of this round.
  size_t ran = 0;
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard guard(q.mutex);
      if (q.items.empty() || q.items.front().sequence >= end) break;
      work = std::move(q.items.front().work);
      q.items.pop_front();
    }
    work();
    ++ran;
  }
  return ran;
}

void yqedCancelPostedWork(const void* owner) {
  if (!owner) return;
  Queue& q = queue();
  std::lock_guard guard(q.mutex);
  std::erase_if(q.items, [owner](const Posted& p) { return p.owner == owner; });
}

void yqedWaitOnMainThread(const std::function<bool()>& done, std::chrono::milliseconds poll) {
  Queue& q = queue();
  for (;;) {
    yqedRunPostedWork();
    if (done()) return;
    std::unique_lock guard(q.mutex);
    q.posted.wait_for(guard, poll, [&] { return !q.items.empty(); });
  }
}

void YqEdMainThreadHost::setWakeUp(std::function<void()> wakeUp) {
  Queue& q = queue();
  std::lock_guard guard(q.mutex);
  q.wakeUp = std::move(wakeUp);
}

size_t YqEdMainThreadHost::pendingCount() {
  Queue& q = queue();
  std::lock_guard guard(q.mutex);
  return q.items.size();
}
