// The command line: names and prefixes, unknown commands, Enter repeating
// the last command, menu macros, cancel, editor reactor events, the names
// of running commands, and the undo step of every command.
#include <gtest/gtest.h>

#include <limits>

#include <stdexcept>
#include <string>

#include "CUtilsFunc.h"
#include "EditorDrawing.h"
#include "EditorTest.h"
#include "RecordingEditorReactor.h"
#include "RxCmdManager.h"
#include "RxCommand.h"
#include "TestCommandGroup.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbLine.h"
#include "YqEdCommandLine.h"
#include "YqEdDisplay.h"
#include "YqEdCommandLineHost.h"
#include "YqEdCommandStack.h"
#include "YqEdHostCommands.h"
#include "YqEdInput.h"
#include "YqEdResult.h"
#include "YqEdSysVar.h"
#include "ptutads.h"

namespace {

using Events = std::vector<std::string>;

// Shorthand for the command line singleton used by every test.
YqEdCommandLine& line() { return YqEdCommandLine::instance(); }

class CommandLineTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The host commands are registered before each test. TESTHELLO, whose local name is HALLO,
    // counts its runs in helloRuns.
    yqedRegisterHostCommands();
    ASSERT_EQ(commands.add(u"TESTHELLO", u"HALLO", [this] { ++helloRuns; }), Yqx::eOk);
  }
  // Members are destroyed in reverse order, so the reactor detaches from the editor before the
  // group removes its commands.
  TestCommandGroup commands;
  RecordingEditorReactor reactor;
  int helloRuns = 0;
};

// One typed name, whether runCommand should find it, and the reactor events expected.
struct Typed {
  const char* name;
  std::u16string typed;
  bool known;
  Events events;
};
void PrintTo(const Typed& c, std::ostream* os) { *os << c.name; }

class TypedCommandNames : public CommandLineTest, public ::testing::WithParamInterface<Typed> {};

TEST_P(TypedCommandNames, RunTheCommandOrReportAnUnknownOne) {
  const Typed& c = GetParam();
  // runCommand returns whether the typed name resolved to a command.
  EXPECT_EQ(line().runCommand(c.typed), c.known);
  EXPECT_EQ(helloRuns, c.known ? 1 : 0);
  EXPECT_EQ(reactor.events, c.events);
}

const Events kHello{"willStart TESTHELLO", "ended TESTHELLO"};
// Names match without regard to case. A leading underscore looks up global names only, a dot and
// an underscore may come in either order, and a quote runs the command transparently. The unknown
// event carries the name without its prefix, so "_" alone reports an empty name.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedCommandNames,
    ::testing::Values(Typed{"local_name", u"HALLO", true, kHello},
                      Typed{"local_lower_case", u"hallo", true, kHello},
                      Typed{"global_name_without_prefix", u"testHello", true, kHello},
                      Typed{"underscore_global", u"_TESTHELLO", true, kHello},
                      Typed{"underscore_skips_local_names", u"_HALLO", false, {"unknown HALLO"}},
                      Typed{"dot_local", u".hallo", true, kHello},
                      Typed{"dot_underscore_global", u"._testhello", true, kHello},
                      Typed{"underscore_dot_global", u"_.TESTHELLO", true, kHello},
                      Typed{"transparent", u"'HALLO", true, kHello},
                      Typed{"unknown", u"NOSUCHCMD", false, {"unknown NOSUCHCMD"}},
                      Typed{"prefix_alone", u"_", false, {"unknown "}}),
    [](const ::testing::TestParamInfo<Typed>& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, ReactorsGetTheGlobalNameInUpperCase) {
  ASSERT_EQ(commands.add(u"testLower", u"tl", [] {}), Yqx::eOk);
  // Events use the global name in upper case, even though it was registered as testLower and typed
  // by its local name.
  EXPECT_TRUE(line().runCommand(u"TL"));
  EXPECT_EQ(reactor.events, (Events{"willStart TESTLOWER", "ended TESTLOWER"}));
}

TEST_F(CommandLineTest, AScriptStopsAtAnUnknownCommand) {
  TestInputSource& src = answer({"HALLO", "FOO", "HALLO"});
  YqEdCommandLineHost::runUntilIdle();
  EXPECT_EQ(helloRuns, 1);
  // The rejection of FOO ends the script, so the third HALLO is never read; the trailing "Command:
  // " is the prompt that found no more input.
  EXPECT_EQ(src.rejections(), (std::vector<std::string>{"line 2: Unknown command \"FOO\"."}));
  EXPECT_EQ(reactor.events, (Events{"willStart TESTHELLO", "ended TESTHELLO", "unknown FOO"}));
  EXPECT_EQ(transcript(), "Command: HALLO\nCommand: FOO\nUnknown command \"FOO\".\nCommand: \n");
}

TEST_F(CommandLineTest, AnInteractiveSourceGoesOnAfterAnUnknownCommand) {
  // kAskAgain keeps reading after the rejection, so the HALLO that follows still runs.
  TestInputSource& src = answer({"FOO", "HALLO"}, TestInputSource::OnReject::kAskAgain);
  YqEdCommandLineHost::runUntilIdle();
  EXPECT_EQ(helloRuns, 1);
  EXPECT_EQ(src.rejections().size(), 1u);
}

TEST_F(CommandLineTest, EnterAtTheCommandPromptRepeatsTheLastCommand) {
  // Each empty line repeats HALLO, so one typed name gives three runs.
  answer({"HALLO", "", ""});
  YqEdCommandLineHost::runUntilIdle();
  EXPECT_EQ(helloRuns, 3);
  EXPECT_EQ(transcript(), "Command: HALLO\nCommand: \nCommand: \nCommand: \n");
}

TEST_F(CommandLineTest, CancelAtTheCommandPromptIsHarmless) {
  // ^C at the prompt is echoed with *Cancel* but starts no command.
  answer({"^C", "HALLO"});
  YqEdCommandLineHost::runUntilIdle();
  EXPECT_EQ(helloRuns, 1);
  EXPECT_EQ(transcript(), "Command: ^C\n*Cancel*\nCommand: HALLO\nCommand: \n");
}

TEST_F(CommandLineTest, MacrosQueuedByACommandRunAfterItInOrder) {
  std::vector<std::string> ran;
  ASSERT_EQ(commands.add(u"TESTA", u"",
                         [&] {
                           ran.push_back("A");
                           // These macros are queued while TESTA runs, and TESTB and TESTC run
                           // after it, before the next script command.
                           yqedMenuMacro(u"TESTB;");
                           yqedMenuMacro(u"TESTC");
                           // Queued answers are not for the running command.
                           YqString text;
                           EXPECT_EQ(yqedGetString(false, u"Text: ", text), RTNORM);
                           EXPECT_EQ(text, u"typed");
                         }),
            Yqx::eOk);
  ASSERT_EQ(commands.add(u"TESTB", u"", [&] { ran.push_back("B"); }), Yqx::eOk);
  ASSERT_EQ(commands.add(u"TESTC", u"", [&] { ran.push_back("C"); }), Yqx::eOk);
  ASSERT_EQ(commands.add(u"TESTD", u"", [&] { ran.push_back("D"); }), Yqx::eOk);
  // The script is TESTA, its answer and then TESTD; the queued macros run in between, which gives
  // A B C D.
  answer({"TESTA", "typed", "TESTD"});
  YqEdCommandLineHost::runUntilIdle();
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(reactor.events,
            (Events{"willStart TESTA", "ended TESTA", "willStart TESTB", "ended TESTB",
                    "willStart TESTC", "ended TESTC", "willStart TESTD", "ended TESTD"}));
}

// A command that asks for a number and reports the answer as its result.
class MacroAnswers : public CommandLineTest {
 protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    ASSERT_EQ(commands.add(u"TESTASK", u"",
                           [this] {
                             const int rc = yqedGetInt(u"Enter a number: ", number);
                             // The request's status is passed on as the command result, so a
                             // cancelled request ends the command as cancelled.
                             line().setCommandResult(rc);
                           }),
              Yqx::eOk);
  }
  // The macro is captured by value because the command runs in runUntilIdle, after this call has
  // returned.
  void queueFromCommand(std::u16string macro) {
    ASSERT_EQ(commands.add(u"TESTQUEUE", u"", [macro] { yqedMenuMacro(macro); }), Yqx::eOk);
  }
  int number = -1;
};

TEST_F(MacroAnswers, TokensOfAMacroAnswerTheCommandsItRuns) {
  queueFromCommand(u"TESTASK 7");
  answer({"TESTQUEUE"});
  YqEdCommandLineHost::runUntilIdle();
  EXPECT_EQ(number, 7);
  // The number after TESTASK in the macro answers its prompt, and the transcript echoes both as if
  // they had been typed.
  EXPECT_EQ(transcript(), "Command: TESTQUEUE\nCommand: TESTASK\nEnter a number: 7\nCommand: \n");
}

TEST_F(MacroAnswers, ACaretCInAMacroCancelsTheRunningRequest) {
  // The ^C in the macro cancels the number request, and the script's HALLO still runs afterwards.
  queueFromCommand(u"TESTASK ^C");
  answer({"TESTQUEUE", "HALLO"});
  YqEdCommandLineHost::runUntilIdle();
  EXPECT_EQ(number, -1);
  EXPECT_EQ(helloRuns, 1);
  EXPECT_EQ(reactor.events,
            (Events{"willStart TESTQUEUE", "ended TESTQUEUE", "willStart TESTASK",
                    "cancelled TESTASK", "willStart TESTHELLO", "ended TESTHELLO"}));
  EXPECT_NE(transcript().find("Enter a number: ^C\n*Cancel*\n"), std::string::npos) << transcript();
}

TEST_F(MacroAnswers, AMacroQueuedAtThePromptRunsNext) {
  // This is queued before any script is given and runs ahead of the script's first line. The
  // semicolons separate the tokens like the space in "TESTASK 7".
  yqedMenuMacro(u"TESTASK;12;");
  EXPECT_TRUE(YqEdCommandLineHost::hasQueuedInput());
  answer({"HALLO"});
  YqEdCommandLineHost::runUntilIdle();
  EXPECT_EQ(number, 12);
  EXPECT_EQ(helloRuns, 1);
  EXPECT_EQ(transcript(), "Command: TESTASK\nEnter a number: 12\nCommand: HALLO\nCommand: \n");
}

TEST_F(MacroAnswers, InputRunningOutCancelsTheRequest) {
  // No line is left to answer the request, so it ends cancelled.
  answer({"TESTASK"});
  YqEdCommandLineHost::runUntilIdle();
  EXPECT_EQ(reactor.events, (Events{"willStart TESTASK", "cancelled TESTASK"}));
}

struct Outcome {
  const char* name;
  int result;  // set by the command; 0: the command throws
  std::string event;
};
void PrintTo(const Outcome& c, std::ostream* os) { *os << c.name; }

class CommandOutcomes : public CommandLineTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(CommandOutcomes, DecideTheLastEditorEvent) {
  const int result = GetParam().result;
  ASSERT_EQ(commands.add(u"TESTRESULT", u"",
                         [result] {
                           if (result == 0) throw std::runtime_error("boom");
                           line().setCommandResult(result);
                         }),
            Yqx::eOk);
  // runCommand reports true even when the command fails or throws, because the name was known.
  EXPECT_TRUE(line().runCommand(u"TESTRESULT"));
  EXPECT_EQ(reactor.events, (Events{"willStart TESTRESULT", GetParam().event + " TESTRESULT"}));
  if (result == 0) {
    // The exception is caught and printed with its message, and the command is reported as failed.
    EXPECT_EQ(transcript(), "Error in command TESTRESULT: boom\n");
  }
  // Whatever the outcome, the command line is left idle.
  EXPECT_TRUE(line().isQuiescent());
}

// RTNORM and RTNONE count as ended, RTCAN as cancelled, and RTERROR, RTREJ and an exception as
// failed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandOutcomes,
    ::testing::Values(Outcome{"normal", RTNORM, "ended"}, Outcome{"none", RTNONE, "ended"},
                      Outcome{"cancel", RTCAN, "cancelled"}, Outcome{"error", RTERROR, "failed"},
                      Outcome{"rejected", RTREJ, "failed"}, Outcome{"exception", 0, "failed"}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

// The command framework of the utility library reports RxCommand results.
int g_frameworkResult = 0;
class ResultCommand : public RxCommand {
 public:
  YqString name() const override { return u"TESTFRAMEWORK"; }
  // Returns the value each case stores in g_frameworkResult before it runs the command.
  int execute() override { return g_frameworkResult; }
};
RxCommand* newResultCommand() { return new ResultCommand; }
void resultCommandEntry() { RxCmdManager::cmdEntryPoint(newResultCommand); }

struct FrameworkOutcome {
  const char* name;
  int result;
  std::string event;
};
void PrintTo(const FrameworkOutcome& c, std::ostream* os) { *os << c.name; }

class FrameworkOutcomes : public CommandLineTest,
                          public ::testing::WithParamInterface<FrameworkOutcome> {
 protected:
  // The framework group is unregistered even when an assertion ended the test early, so the next
  // case can register TESTFRAMEWORK again.
  void TearDown() override {
    RxCmdManager::instance()->unregisterGroup(u"YQ_FRAMEWORK_TESTS");
    CommandLineTest::TearDown();
  }
};

TEST_P(FrameworkOutcomes, AreReportedToTheEditor) {
  RxCmdManager* mgr = RxCmdManager::instance();
  ASSERT_EQ(mgr->registerCmd2(newResultCommand, resultCommandEntry, u"YQ_FRAMEWORK_TESTS",
                              u"TESTFRAMEWORK", u"RAHMEN", 0),
            Yqx::eOk);
  // The same global name under a new local name is refused as a duplicate key.
  EXPECT_EQ(mgr->registerCmd2(newResultCommand, resultCommandEntry, u"YQ_FRAMEWORK_TESTS",
                              u"TESTFRAMEWORK", u"RAHMEN2", 0),
            Yqx::eDuplicateKey);
  g_frameworkResult = GetParam().result;
  EXPECT_TRUE(line().runCommand(u"RAHMEN"));
  EXPECT_EQ(reactor.events,
            (Events{"willStart TESTFRAMEWORK", GetParam().event + " TESTFRAMEWORK"}));
  EXPECT_EQ(mgr->unregisterCmd(u"YQ_FRAMEWORK_TESTS", u"TESTFRAMEWORK"), Yqx::eOk);
  // After unregistering, the local name RAHMEN no longer resolves.
  EXPECT_FALSE(line().runCommand(u"RAHMEN"));
}

// kNormal ends the command and kCancel cancels it; kError and any other value, such as 42, count
// as failed.
INSTANTIATE_TEST_SUITE_P(Cases, FrameworkOutcomes,
                         ::testing::Values(FrameworkOutcome{"normal", RxCommand::kNormal, "ended"},
                                           FrameworkOutcome{"cancel", RxCommand::kCancel,
                                                            "cancelled"},
                                           FrameworkOutcome{"error", RxCommand::kError, "failed"},
                                           FrameworkOutcome{"other_value", 42, "failed"}),
                         [](const ::testing::TestParamInfo<FrameworkOutcome>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(CommandLineTest, RunningCommandsAreNamedOutermostFirst) {
  std::u16string outerSaw, innerSaw, cmdnames;
  ASSERT_EQ(commands.add(u"testInner", u"",
                         [&] {
                           innerSaw = CUtilsFunc::GetCurCommandNames();
                           YqResBuf rb;
                           EXPECT_EQ(yqedGetVar(u"CMDNAMES", &rb), RTNORM);
                           cmdnames = rb.asString();
                         }),
            Yqx::eOk);
  ASSERT_EQ(commands.add(u"TESTOUTER", u"",
                         [&] {
                           outerSaw = CUtilsFunc::GetCurCommandNames();
                           // The quote prefix runs TESTINNER transparently inside TESTOUTER.
                           EXPECT_TRUE(line().runCommand(u"'TESTINNER"));
                           // Once the inner command has returned, only the outer one is active.
                           EXPECT_EQ(line().activeCommands(), std::vector<YqString>{u"TESTOUTER"});
                         }),
            Yqx::eOk);
  // Outside any command the list of names is empty.
  EXPECT_EQ(CUtilsFunc::GetCurCommandNames(), u"");
  EXPECT_TRUE(line().runCommand(u"TESTOUTER"));
  EXPECT_EQ(outerSaw, u"TESTOUTER");
  // The names are joined with a quote before each nested one, outermost first, and CMDNAMES holds
  // the same string.
  EXPECT_EQ(innerSaw, u"TESTOUTER'TESTINNER");
  EXPECT_EQ(cmdnames, u"TESTOUTER'TESTINNER");
  EXPECT_EQ(CUtilsFunc::GetCurCommandNames(), u"");
  EXPECT_EQ(reactor.events, (Events{"willStart TESTOUTER", "willStart TESTINNER", "ended TESTINNER",
                                    "ended TESTOUTER"}));
}

// Undo: every command is one step; U and UNDO take steps back.
class CommandUndo : public CommandLineTest {
 protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    // line0 is part of the drawing before it opens, so it belongs to no undo step and the count
    // starts at 0.
    line0 = drawing.add("line0", new YqDbLine({0, 0, 0}, {10, 0, 0}), drawing.model());
    drawing.open();
    db = curDatabase();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->undoStepCount(), 0);
  }
  // A command appending count lines from (x, 0).
  void addEditCommand(std::u16string name, int count, int flags = 0) {
    ASSERT_EQ(commands.add(
                  name, u"",
                  [this, count] {
                    for (int i = 0; i < count; ++i) {
                      YqDbObjectId id;
                      // x grows by 10 for each line already appended across runs (100, 110, 120
                      // and so on), so every line is distinct.
                      const double x = 100.0 + 10.0 * static_cast<double>(added.size());
                      ASSERT_EQ(ptutads_postToDb(new YqDbLine({x, 0, 0}, {x, 5, 0}), id), Yqx::eOk);
                      added.push_back(id);
                    }
                  },
                  flags),
              Yqx::eOk);
  }
  EditorDrawing drawing;
  YqDbObjectId line0;
  YqDbDatabase* db = nullptr;
  std::vector<YqDbObjectId> added;
};

TEST_F(CommandUndo, UUndoesEverythingTheLastCommandAppended) {
  addEditCommand(u"TESTEDIT", 2);
  // Two runs make two steps. U undoes only the second, which erases the two lines that run
  // appended and leaves one step.
  answer({"TESTEDIT", "TESTEDIT", "U"});
  YqEdCommandLineHost::runUntilIdle();
  ASSERT_EQ(added.size(), 4u);
  EXPECT_FALSE(added[0].isErased());
  EXPECT_FALSE(added[1].isErased());
  EXPECT_TRUE(added[2].isErased());
  EXPECT_TRUE(added[3].isErased());
  EXPECT_EQ(db->undoStepCount(), 1);
  EXPECT_NE(transcript().find("Command: U\nUndone: 1 step.\n"), std::string::npos)
      << transcript();
}

TEST_F(CommandUndo, UndoRestoresAModifiedEntity) {
  ASSERT_EQ(commands.add(u"TESTMOVE", u"",
                         [this] {
                           YqDbObjectPointer<YqDbLine> l(line0, YqDb::kForWrite);
                           ASSERT_EQ(l.openStatus(), Yqx::eOk);
                           l->setStartPoint({5, 5, 0});
                         }),
            Yqx::eOk);
  answer({"TESTMOVE"});
  YqEdCommandLineHost::runUntilIdle();
  {
    YqDbObjectPointer<YqDbLine> l(line0, YqDb::kForRead);
    EXPECT_EQ(l->startPoint(), YqGePoint3d(5, 5, 0));
  }
  // UNDO with 1 restores the start point from before TESTMOVE and does not erase line0.
  answer({"UNDO", "1"});
  YqEdCommandLineHost::runUntilIdle();
  YqDbObjectPointer<YqDbLine> l(line0, YqDb::kForRead);
  EXPECT_EQ(l->startPoint(), YqGePoint3d(0, 0, 0));
  EXPECT_FALSE(line0.isErased());
}

struct UndoCount {
  const char* name;
  std::string answer;  // to "Enter the number of operations to undo"
  int undone;
  std::string said;
};
void PrintTo(const UndoCount& c, std::ostream* os) { *os << c.name; }

class UndoCounts : public CommandUndo, public ::testing::WithParamInterface<UndoCount> {};

TEST_P(UndoCounts, TakeThatManyStepsBack) {
  addEditCommand(u"TESTEDIT", 1);
  answer({"TESTEDIT", "TESTEDIT", "TESTEDIT", "UNDO", GetParam().answer});
  YqEdCommandLineHost::runUntilIdle();
  ASSERT_EQ(added.size(), 3u);
  int erased = 0;
  // Each run appends one line, so each erased line stands for one step undone.
  for (YqDbObjectId id : added) erased += id.isErased() ? 1 : 0;
  EXPECT_EQ(erased, GetParam().undone);
  // Undo takes the newest steps first.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(added[static_cast<size_t>(i)].isErased(), i >= 3 - erased);
  EXPECT_FALSE(line0.isErased());  // the drawing as opened stays
  EXPECT_NE(transcript().find(GetParam().said), std::string::npos) << transcript();
}

// Enter means 1, "all" takes every step, and a count above the three steps there are stops at
// three.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoCounts,
    ::testing::Values(UndoCount{"enter_means_one", "", 1, "Undone: 1 step."},
                      UndoCount{"two", "2", 2, "Undone: 2 steps."},
                      UndoCount{"all_keyword", "all", 3, "Undone: 3 steps."},
                      UndoCount{"more_than_there_are", "9", 3, "Undone: 3 steps."}),
    [](const ::testing::TestParamInfo<UndoCount>& info) { return std::string(info.param.name); });

TEST_F(CommandUndo, UndoRefusesZeroAndNegativeCounts) {
  addEditCommand(u"TESTEDIT", 1);
  // Each pass runs its own script, and added.back() is the line appended by that pass's TESTEDIT.
  for (const char* bad : {"0", "-1", "x"}) {
    TestInputSource& src = answer({"TESTEDIT", "UNDO", bad});
    YqEdCommandLineHost::runUntilIdle();
    EXPECT_EQ(src.rejections().size(), 1u) << bad;
    EXPECT_FALSE(added.back().isErased()) << bad;
  }
}

TEST_F(CommandUndo, RedoBringsBackWhatUUndidUntilTheNextEdit) {
  addEditCommand(u"TESTEDIT", 1);
  // Trace: TESTEDIT adds added[0], U erases it, REDO brings it back, and the second REDO has
  // nothing left. U erases it again, TESTEDIT adds added[1], and the last REDO finds nothing
  // because the new edit came after the undo.
  answer({"TESTEDIT", "U", "REDO", "REDO", "U", "TESTEDIT", "REDO"});
  YqEdCommandLineHost::runUntilIdle();
  ASSERT_EQ(added.size(), 2u);
  EXPECT_TRUE(added[0].isErased());   // redone, then undone again
  EXPECT_FALSE(added[1].isErased());  // the edit after it: nothing left to redo
  EXPECT_NE(transcript().find("Command: REDO\nRedone: 1 step.\nCommand: REDO\nNothing to redo.\n"),
            std::string::npos)
      << transcript();
  EXPECT_NE(transcript().find("Command: TESTEDIT\nCommand: REDO\nNothing to redo.\n"), std::string::npos);
}

TEST_F(CommandUndo, ZoomWindowAndPreviousMoveTheViewAndBack) {
  YqApDocument* doc = yqDocManagerPtr()->curDocument();
  ASSERT_TRUE(doc);
  const YqEdView before = doc->view();
  // A window, then Previous back to the start; the second Previous finds no saved view and says
  // so.
  answer({"ZOOM", "10,20", "30,60", "ZOOM", "_P", "ZOOM", "P"});
  YqEdCommandLineHost::runUntilIdle();
  EXPECT_EQ(doc->view().center, before.center);
  EXPECT_EQ(doc->view().height, before.height);
  EXPECT_NE(transcript().find("No previous view saved."), std::string::npos) << transcript();
  answer({"ZOOM", "W", "10,20", "30,60"});
  YqEdCommandLineHost::runUntilIdle();
  // Window 10,20 to 30,60 centres at (20,40), and the height is at least the window's 40 units.
  EXPECT_EQ(doc->view().center, YqGePoint3d(20, 40, 0));
  EXPECT_GE(doc->view().height, 40);
}

// A zoom about a centre: a height given, or 0 to keep the one shown (the
// view only moves); a negative or infinite one is refused.
TEST_F(CommandUndo, AZoomAboutACentreKeepsTheHeightWhenGivenZero) {
  YqApDocument* doc = yqDocManagerPtr()->curDocument();
  ASSERT_TRUE(doc);
  ASSERT_EQ(yqedZoomCenter(YqGePoint3d(5, 6, 0), 40.0), RTNORM);
  // A height of 0 keeps the 40 from the first zoom, so only the centre moves.
  ASSERT_EQ(yqedZoomCenter(YqGePoint3d(100, 200, 0), 0.0), RTNORM);
  EXPECT_EQ(doc->view().center, YqGePoint3d(100, 200, 0));
  EXPECT_EQ(doc->view().height, 40.0);
  // -1, infinity and NaN are each refused with RTERROR and leave the view where it was.
  for (double bad : {-1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(yqedZoomCenter(YqGePoint3d(1, 1, 0), bad), RTERROR) << bad;
  EXPECT_EQ(doc->view().center, YqGePoint3d(100, 200, 0));
  answer({"ZOOM", "_P"});  // back to the view before the move
  YqEdCommandLineHost::runUntilIdle();
  EXPECT_EQ(doc->view().center, YqGePoint3d(5, 6, 0));
}

TEST_F(CommandUndo, AnUpdatedEntityOfAnOpenDrawingIsShownAnew) {
  int told = 0;
  yqedSetDisplayListener([&] { ++told; });
  yqds_name name;
  ASSERT_EQ(yqdbGetGdsName(name, line0), Yqx::eOk);
  EXPECT_EQ(yqdbEntUpd(name), RTNORM);
  EXPECT_EQ(told, 1);
  // A name not taken from any object: entUpd fails and sends no notification.
  const yqds_name unknown = {0x7FFFFFF0, 0};
  EXPECT_EQ(yqdbEntUpd(unknown), RTERROR);
  EXPECT_EQ(told, 1);
  // This resets the listener, which holds told by reference, so it is not called after this test.
  yqedSetDisplayListener(nullptr);
}

TEST_F(CommandUndo, NothingToUndoIsSaid) {
  answer({"U"});
  YqEdCommandLineHost::runUntilIdle();
  EXPECT_EQ(transcript(), "Command: U\nNothing to undo.\nCommand: \n");
}

TEST_F(CommandUndo, ACommandThatSwitchesDrawingsStillClosesItsUndoStep) {
  EditorDrawing other;
  YqApDocument* otherDoc = other.open(u"other.dxf");
  YqApDocument* first = yqDocManagerPtr()->document(db);
  ASSERT_EQ(yqDocManagerPtr()->activateDocument(first), Yqx::eOk);
  addEditCommand(u"TESTEDIT", 1);
  ASSERT_EQ(
      commands.add(u"TESTEDITSWITCH", u"",
                   [&] {
                     YqDbObjectId id;
                     ASSERT_EQ(ptutads_postToDb(new YqDbLine({0, 0, 0}, {1, 1, 0}), id), Yqx::eOk);
                     added.push_back(id);
                     yqDocManagerPtr()->activateDocument(otherDoc);
                   }),
      Yqx::eOk);
  // The command appends to the first drawing and then activates the other one. Its undo step still
  // closes on the first drawing, so U there erases the line.
  EXPECT_TRUE(line().runCommand(u"TESTEDITSWITCH"));
  ASSERT_EQ(yqDocManagerPtr()->activateDocument(first), Yqx::eOk);
  EXPECT_TRUE(line().runCommand(u"U"));
  ASSERT_EQ(added.size(), 1u);
  EXPECT_TRUE(added[0].isErased()) << transcript();
}

struct UndoStepCase {
  const char* name;
  int flags;
  int steps;  // undo steps two appends make
};
void PrintTo(const UndoStepCase& c, std::ostream* os) { *os << c.name; }

class UndoSteps : public CommandUndo, public ::testing::WithParamInterface<UndoStepCase> {};

TEST_P(UndoSteps, PerCommandUnlessItAsksForNone) {
  addEditCommand(u"TESTEDIT", 2, GetParam().flags);
  EXPECT_TRUE(line().runCommand(u"TESTEDIT"));
  EXPECT_EQ(db->undoStepCount(), GetParam().steps);
}

// Flag 0 makes one step of a whole run; kNoUndoMarker leaves each of the two appends as its own
// step.
INSTANTIATE_TEST_SUITE_P(Cases, UndoSteps,
                         ::testing::Values(UndoStepCase{"one_group_per_command", 0, 1},
                                           UndoStepCase{"no_undo_marker",
                                                        YqEdCommandStack::kNoUndoMarker, 2}),
                         [](const ::testing::TestParamInfo<UndoStepCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
