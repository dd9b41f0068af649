/*
 * Exercises the process-wide registry from YqGlobalVarManager::instance(). A name must be
 * registered before setVar or getVar succeed, registerVar refuses duplicates and the empty name,
 * names are case-sensitive, and unregisterVar removes a name only once. Because one instance
 * serves every test in the process, each test uses names with its own t_ prefix so results do not
 * depend on test order. The last test registers from four threads at once and checks that no
 * registration is lost.
 */
#include "YqGlobalVarManager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The manager is process-wide: every test uses names of its own.

TEST(YqGlobalVarManager, IsOneInstance) {
  EXPECT_NE(YqGlobalVarManager::instance(), nullptr);
  EXPECT_EQ(YqGlobalVarManager::instance(), YqGlobalVarManager::instance());
}

TEST(YqGlobalVarManager, LifeCycleOfAVariable) {
  YqGlobalVarManager* m = YqGlobalVarManager::instance();
  const YqString name = u"t_life_g_findtext";
  YqString out = u"untouched";
  EXPECT_FALSE(m->isRegistered(name));
  // The "untouched" sentinel shows that a failed getVar leaves its output argument as it was.
  EXPECT_FALSE(m->getVar(name, out));
  EXPECT_EQ(out, u"untouched");
  EXPECT_FALSE(m->setVar(name, u"x"));
  EXPECT_FALSE(m->isRegistered(name));  // set creates nothing

  EXPECT_TRUE(m->registerVar(name, u"门窗"));
  EXPECT_TRUE(m->isRegistered(name));
  ASSERT_TRUE(m->getVar(name, out));
  EXPECT_EQ(out, u"门窗");

  // A refused second registration keeps the first value rather than overwriting it.
  EXPECT_FALSE(m->registerVar(name, u"second"));  // already there
  ASSERT_TRUE(m->getVar(name, out));
  EXPECT_EQ(out, u"门窗");

  // An empty value is still a value: setVar succeeds and getVar reads it back, unlike
  // unregistering.
  EXPECT_TRUE(m->setVar(name, YqString()));
  ASSERT_TRUE(m->getVar(name, out));
  EXPECT_EQ(out, u"");

  EXPECT_TRUE(m->unregisterVar(name));
  EXPECT_FALSE(m->unregisterVar(name));
  EXPECT_FALSE(m->isRegistered(name));
  EXPECT_FALSE(m->getVar(name, out));
}

TEST(YqGlobalVarManager, NamesAreCaseSensitive) {
  YqGlobalVarManager* m = YqGlobalVarManager::instance();
  ASSERT_TRUE(m->registerVar(u"t_case_Var", u"upper"));
  EXPECT_FALSE(m->isRegistered(u"t_case_var"));
  ASSERT_TRUE(m->registerVar(u"t_case_var", u"lower"));
  YqString out;
  ASSERT_TRUE(m->getVar(u"t_case_Var", out));
  EXPECT_EQ(out, u"upper");
  ASSERT_TRUE(m->getVar(u"t_case_var", out));
  EXPECT_EQ(out, u"lower");
}

TEST(YqGlobalVarManager, EmptyNameIsRefused) {
  YqGlobalVarManager* m = YqGlobalVarManager::instance();
  EXPECT_FALSE(m->registerVar(YqString(), u"x"));
  EXPECT_FALSE(m->isRegistered(YqString()));
}

TEST(YqGlobalVarManager, ConcurrentUseLosesNothing) {
  YqGlobalVarManager* m = YqGlobalVarManager::instance();
  const YqString shared = u"t_threads_shared";
  ASSERT_TRUE(m->registerVar(shared, u"start"));
  constexpr int kThreads = 4, kVarsPerThread = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread registers 200 names of its own, so 800 distinct names must all survive, while
    // every thread also writes and reads the one shared variable to make the calls collide.
    threads.emplace_back([m, t, &shared] {
      for (int i = 0; i < kVarsPerThread; ++i) {
        const std::string id = std::to_string(t) + "_" + std::to_string(i);
        const YqString name = u"t_threads_" + YqString(id.begin(), id.end());
        m->registerVar(name, name);
        m->setVar(shared, name);
        YqString out;
        m->getVar(shared, out);
      }
    });
  }
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kVarsPerThread; ++i) {
      const std::string id = std::to_string(t) + "_" + std::to_string(i);
      const YqString name = u"t_threads_" + YqString(id.begin(), id.end());
      YqString out;
      ASSERT_TRUE(m->getVar(name, out)) << id;
      EXPECT_EQ(out, name);
    }
  }
  YqString last;
  ASSERT_TRUE(m->getVar(shared, last));
  // rfind from position 0 acts as a starts-with test; the final shared value is whichever write
  // came last, so only its prefix is checked.
  EXPECT_EQ(last.rfind(u"t_threads_", 0), 0u);
}

}  // namespace
