// The command stack: registration by group, global and local name; lookups
// that ignore case; duplicates refused; removal of commands and groups.
#include <gtest/gtest.h>

#include <string>

#include "YqEdCommandStack.h"

namespace {

// cmdOne and cmdTwo must stay two separate functions, because the tests compare a looked-up
// command's function pointer with their addresses.
void cmdOne() {}
void cmdTwo() {}

// Registers the commands of two test groups and removes both groups after
// each test.
class CommandStackTest : public ::testing::Test {
 protected:
  // SetUp registers three commands. TESTOPEN goes in group A with local name OEFFNEN. testMixed
  // goes in group A with an empty local name and flags 5. TESTCLOSE goes in group B. ASSERT_EQ
  // stops the test if any of them fails, for example when an earlier test left one of these names
  // registered.
  void SetUp() override {
    ASSERT_EQ(stack->addCommand(u"YQ_STACK_A", u"TESTOPEN", u"OEFFNEN", 0, cmdOne), Yqx::eOk);
    ASSERT_EQ(stack->addCommand(u"YQ_STACK_A", u"testMixed", u"", 5, cmdTwo), Yqx::eOk);
    ASSERT_EQ(stack->addCommand(u"YQ_STACK_B", u"TESTCLOSE", u"SCHLIESSEN", 0, cmdTwo), Yqx::eOk);
  }
  // The stack is one shared instance, so both groups are removed after every test. Some tests have
  // already removed a group by then, so the result is ignored; it is eKeyNotFound in that case.
  void TearDown() override {
    stack->removeGroup(u"YQ_STACK_A");
    stack->removeGroup(u"YQ_STACK_B");
  }
  // The stack comes from instance() and may also hold commands that other code registered, so no
  // test relies on the stack holding only these three.
  YqEdCommandStack* stack = YqEdCommandStack::instance();
};

// One row of the lookup table. name becomes the test's suffix, and typed is the text handed to the
// lookup.
struct Lookup {
  const char* name;
  bool global;  // lookupGlobalCmd, else lookupLocalCmd
  std::u16string typed;
  std::u16string found;  // global name found, empty for none
};
// Makes gtest print only the case name instead of the struct's raw bytes.
void PrintTo(const Lookup& c, std::ostream* os) { *os << c.name; }

class CommandLookups : public CommandStackTest, public ::testing::WithParamInterface<Lookup> {};

// Lookups ignore case, but the result keeps the name as it was registered: "TESTMIXED" finds
// "testMixed". A command registered with an empty local name is found by the local lookup under
// its global name.
TEST_P(CommandLookups, FindTheCommandIgnoringCase) {
  const Lookup& c = GetParam();
  std::optional<YqEdCommand> cmd =
      c.global ? stack->lookupGlobalCmd(c.typed) : stack->lookupLocalCmd(c.typed);
  if (c.found.empty()) {
    EXPECT_FALSE(cmd.has_value());
    return;
  }
  ASSERT_TRUE(cmd.has_value());
  EXPECT_EQ(cmd->globalName, c.found);
}

// The generator turns each row's name into the test name, so names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLookups,
    ::testing::Values(Lookup{"global_exact", true, u"TESTOPEN", u"TESTOPEN"},
                      Lookup{"global_lower", true, u"testopen", u"TESTOPEN"},
                      Lookup{"global_as_registered", true, u"TESTMIXED", u"testMixed"},
                      Lookup{"global_is_not_local", true, u"OEFFNEN", u""},
                      Lookup{"local_exact", false, u"OEFFNEN", u"TESTOPEN"},
                      Lookup{"local_mixed_case", false, u"Schliessen", u"TESTCLOSE"},
                      Lookup{"local_defaults_to_global", false, u"testmixed", u"testMixed"},
                      Lookup{"local_is_not_global", false, u"TESTCLOSE", u""},
                      Lookup{"unknown", true, u"TESTNOPE", u""}, Lookup{"empty", false, u"", u""}),
    [](const ::testing::TestParamInfo<Lookup>& info) { return std::string(info.param.name); });

// Looking up "testmixed" in lower case still returns the full record. Its localName reads
// "testMixed" because the local name was registered empty.
TEST_F(CommandStackTest, KeepsEverythingGivenAtRegistration) {
  std::optional<YqEdCommand> cmd = stack->lookupGlobalCmd(u"testmixed");
  ASSERT_TRUE(cmd.has_value());
  EXPECT_EQ(cmd->group, u"YQ_STACK_A");
  EXPECT_EQ(cmd->localName, u"testMixed");
  EXPECT_EQ(cmd->flags, 5);
  EXPECT_EQ(cmd->function, &cmdTwo);
}

// commands() may list entries from other groups, so only the two test groups are kept, and they
// must appear in SetUp's order.
TEST_F(CommandStackTest, ListsCommandsInRegistrationOrder) {
  std::vector<std::u16string> ours;
  for (const YqEdCommand& c : stack->commands())
    if (c.group == u"YQ_STACK_A" || c.group == u"YQ_STACK_B") ours.push_back(c.globalName);
  EXPECT_EQ(ours, (std::vector<std::u16string>{u"TESTOPEN", u"testMixed", u"TESTCLOSE"}));
}

// One row of the refusal table. When withFunction is false the command is added with nullptr as
// its function.
struct Refused {
  const char* name;
  std::u16string group, global, local;
  bool withFunction;
  Yqx::ErrorStatus status;
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class RefusedCommands : public CommandStackTest, public ::testing::WithParamInterface<Refused> {};

// Besides the status, the size of commands() must be unchanged, so a refused add leaves nothing
// behind.
TEST_P(RefusedCommands, AreNotRegistered) {
  const Refused& c = GetParam();
  const size_t before = stack->commands().size();
  EXPECT_EQ(stack->addCommand(c.group, c.global, c.local, 0, c.withFunction ? cmdOne : nullptr),
            c.status);
  EXPECT_EQ(stack->commands().size(), before);
}

// A global name clashes with the same name in any group, whatever its case. A local name clashes
// inside its own group; the other-group case is the next test. An empty global name or a missing
// function gives eInvalidInput rather than eDuplicateKey.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommands,
    ::testing::Values(Refused{"same_global_same_group", u"YQ_STACK_A", u"TESTOPEN", u"NEU", true,
                              Yqx::eDuplicateKey},
                      Refused{"same_global_other_group", u"YQ_STACK_C", u"TESTOPEN", u"NEU", true,
                              Yqx::eDuplicateKey},
                      Refused{"global_differs_in_case", u"YQ_STACK_C", u"TestClose", u"NEU", true,
                              Yqx::eDuplicateKey},
                      Refused{"same_local_same_group", u"YQ_STACK_A", u"TESTNEW", u"oeffnen", true,
                              Yqx::eDuplicateKey},
                      Refused{"empty_global", u"YQ_STACK_A", u"", u"NEU", true, Yqx::eInvalidInput},
                      Refused{"no_function", u"YQ_STACK_A", u"TESTNEW", u"NEU", false,
                              Yqx::eInvalidInput}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// TESTOPEN2 goes into group B, so TearDown's removal of B also clears it.
TEST_F(CommandStackTest, ALocalNameMayRepeatInAnotherGroup) {
  EXPECT_EQ(stack->addCommand(u"YQ_STACK_B", u"TESTOPEN2", u"OEFFNEN", 0, cmdOne), Yqx::eOk);
  // The first registration wins the local lookup.
  EXPECT_EQ(stack->lookupLocalCmd(u"OEFFNEN")->globalName, u"TESTOPEN");
}

// removeCmd needs both the group and the global name to match. Both are compared ignoring case, as
// "yq_stack_a"/"testopen" shows. Removing a command also frees its local name, and a second
// removal gives eKeyNotFound.
TEST_F(CommandStackTest, RemovesOneCommandOnlyFromItsOwnGroup) {
  EXPECT_EQ(stack->removeCmd(u"YQ_STACK_B", u"TESTOPEN"), Yqx::eKeyNotFound);
  EXPECT_TRUE(stack->lookupGlobalCmd(u"TESTOPEN").has_value());
  EXPECT_EQ(stack->removeCmd(u"yq_stack_a", u"testopen"), Yqx::eOk);
  EXPECT_FALSE(stack->lookupGlobalCmd(u"TESTOPEN").has_value());
  EXPECT_FALSE(stack->lookupLocalCmd(u"OEFFNEN").has_value());
  EXPECT_TRUE(stack->lookupGlobalCmd(u"TESTMIXED").has_value());
  EXPECT_EQ(stack->removeCmd(u"YQ_STACK_A", u"TESTOPEN"), Yqx::eKeyNotFound);
  // The name is free again.
  EXPECT_EQ(stack->addCommand(u"YQ_STACK_B", u"TESTOPEN", u"AUF", 0, cmdOne), Yqx::eOk);
}

// Only group A's two commands go. A second removal and a group that never existed both give
// eKeyNotFound, which is also what TearDown meets afterwards for A.
TEST_F(CommandStackTest, RemovesAWholeGroup) {
  EXPECT_EQ(stack->removeGroup(u"YQ_STACK_A"), Yqx::eOk);
  EXPECT_FALSE(stack->lookupGlobalCmd(u"TESTOPEN").has_value());
  EXPECT_FALSE(stack->lookupGlobalCmd(u"TESTMIXED").has_value());
  EXPECT_TRUE(stack->lookupGlobalCmd(u"TESTCLOSE").has_value());
  EXPECT_EQ(stack->removeGroup(u"YQ_STACK_A"), Yqx::eKeyNotFound);
  EXPECT_EQ(stack->removeGroup(u"YQ_STACK_NEVER"), Yqx::eKeyNotFound);
}

// The lookup returns the command by value inside an optional, so the fields read after removeGroup
// are still intact.
TEST_F(CommandStackTest, ALookupIsACopyThatOutlivesRemoval) {
  std::optional<YqEdCommand> cmd = stack->lookupGlobalCmd(u"TESTCLOSE");
  ASSERT_TRUE(cmd.has_value());
  stack->removeGroup(u"YQ_STACK_B");
  EXPECT_EQ(cmd->globalName, u"TESTCLOSE");
  EXPECT_EQ(cmd->function, &cmdTwo);
}

}  // namespace
