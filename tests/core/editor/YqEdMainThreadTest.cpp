// The main-thread queue: work posted from workers runs on the main thread,
// in order, once; owners withdraw theirs; the command line runs it before
// it asks for input.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "EditorTest.h"
#include "TestCommandGroup.h"
#include "YqEdCommandLine.h"
#include "YqEdCommandLineHost.h"
#include "YqEdMainThread.h"
#include "YqEdMainThreadHost.h"

namespace {

class MainThreadTest : public EditorTest {
 protected:
  // Runs any work that earlier tests left queued, so this test's counts start from zero.
  void SetUp() override {
    EditorTest::SetUp();
    yqedRunPostedWork();
  }
  // The hook is cleared first because hook lambdas capture a test's locals by reference and must
  // not be called after those locals are gone.
  void TearDown() override {
    YqEdMainThreadHost::setWakeUp(nullptr);
    yqedCancelPostedWork(this);
    EditorTest::TearDown();
  }
};

// 4 threads each post 200 items, 800 in all. Order is checked within each thread only, since posts
// from different threads may interleave.
TEST_F(MainThreadTest, WorkFromManyThreadsRunsOnTheMainThreadInPostingOrder) {
  EXPECT_TRUE(yqedIsMainThread());
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> offMain{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      // offMain counts two faults: a worker that reports being the main thread, and work that runs
      // off the main thread. Both must stay at zero.
      if (yqedIsMainThread()) ++offMain;
      for (int i = 0; i < kEach; ++i)
        yqedPostToMainThread([&, t, i] {
          if (!yqedIsMainThread()) ++offMain;
          seen[t].push_back(i);
        });
    });
  for (std::thread& w : workers) w.join();
  // No work runs until the main thread calls yqedRunPostedWork, so after the joins all 800 items
  // are still pending.
  EXPECT_EQ(YqEdMainThreadHost::pendingCount(), size_t{kThreads * kEach});
  EXPECT_EQ(yqedRunPostedWork(), size_t{kThreads * kEach});
  EXPECT_EQ(offMain.load(), 0);
  for (const std::vector<int>& s : seen) {
    ASSERT_EQ(s.size(), size_t{kEach});
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(s[i], i);
  }
  // A second round finds nothing to run, which shows that each item runs once.
  EXPECT_EQ(yqedRunPostedWork(), 0u);  // each once
}

// Work posted during a round waits for the next round. The first round runs 2 items, not 3, and
// the nested item runs alone in the second.
TEST_F(MainThreadTest, WorkPostedByWorkRunsInTheNextRound) {
  std::vector<std::string> ran;
  yqedPostToMainThread([&] {
    ran.push_back("first");
    yqedPostToMainThread([&] { ran.push_back("posted by first"); });
  });
  yqedPostToMainThread([&] { ran.push_back("second"); });
  EXPECT_EQ(yqedRunPostedWork(), 2u);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(yqedRunPostedWork(), 1u);
  EXPECT_EQ(ran.back(), "posted by first");
}

// ownerA and ownerB are two separate objects, so their addresses differ. Only their addresses act
// as owner keys; their values play no part.
TEST_F(MainThreadTest, AnOwnerWithdrawsOnlyItsOwnWorkEvenInTheRunningRound) {
  int a = 0, b = 0, free = 0;
  const int ownerA = 0, ownerB = 0;
  yqedPostToMainThread([&] { ++a; }, &ownerA);
  yqedPostToMainThread([&] { ++b; }, &ownerB);
  yqedPostToMainThread([&] { ++free; });
  yqedCancelPostedWork(&ownerA);
  yqedCancelPostedWork(nullptr);  // names no owner: withdraws nothing
  // Of the three items, ownerB's and the unowned one run, so the round counts 2 and a stays 0.
  EXPECT_EQ(yqedRunPostedWork(), 2u);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(free, 1);

  // Work that ends its owner's life withdraws the owner's later work of the
  // same round.
  yqedPostToMainThread([&] { yqedCancelPostedWork(&ownerB); });
  // In this round the first item cancels ownerB. That drops ownerB's later item before it runs, so
  // the round counts 1 and b stays 1.
  yqedPostToMainThread([&] { ++b; }, &ownerB);
  EXPECT_EQ(yqedRunPostedWork(), 1u);
  EXPECT_EQ(b, 1);
}

// The worker sleeps 20 ms so the wait has begun before anything is posted. With a 30 s limit,
// finishing in under 20 s shows that a post woke the wait.
TEST_F(MainThreadTest, WaitingRunsWorkUntilDoneAndWakesOnAPost) {
  bool done = false;
  std::vector<int> order;
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    yqedPostToMainThread([&] { order.push_back(1); });
    yqedPostToMainThread([&] {
      order.push_back(2);
      done = true;
    });
  });
  const auto start = std::chrono::steady_clock::now();
  // A long poll: only the post can end the wait early.
  yqedWaitOnMainThread([&] { return done; }, std::chrono::seconds(30));
  worker.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // When the predicate is already true the wait returns at once, without a timeout argument.
  yqedWaitOnMainThread([] { return true; });  // already done: returns
}

// The hook runs on the posting thread for each post: two posts from the worker and one from main
// give 3 wakes, with 1 of them on main.
TEST_F(MainThreadTest, TheWakeUpHookIsCalledOnThePostingThreadForEachPost) {
  std::atomic<int> wakes{0}, wakesOnMain{0};
  YqEdMainThreadHost::setWakeUp([&] {
    ++wakes;
    if (yqedIsMainThread()) ++wakesOnMain;
  });
  std::thread worker([] {
    yqedPostToMainThread([] {});
    yqedPostToMainThread([] {});
  });
  worker.join();
  yqedPostToMainThread([] {});
  EXPECT_EQ(wakes.load(), 3);
  EXPECT_EQ(wakesOnMain.load(), 1);
  // Runs the three empty items so they are not left queued after this test.
  yqedRunPostedWork();
}

// TESTWORKER posts from a worker it joins. Before the next prompt the command line runs the posted
// print, so "indexed" appears between the command echo and the next "Command: ".
TEST_F(MainThreadTest, TheCommandLineShowsPostedNewsBeforeItsPrompt) {
  TestCommandGroup commands;
  ASSERT_EQ(commands.add(u"TESTWORKER", u"", [] {
    std::thread([] { yqedPostToMainThread([] { yqutPrintW(u"indexed\n"); }); }).join();
  }), Yqx::eOk);
  answer({"TESTWORKER"});
  YqEdCommandLineHost::runUntilIdle();
  EXPECT_EQ(transcript(), "Command: TESTWORKER\nindexed\nCommand: \n");
}

}  // namespace
