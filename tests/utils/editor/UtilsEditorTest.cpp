// The command framework (RxCmdManager, RxCommand), the editor helpers
// (CCommonFun, ptutads, CUtilsFunc) and the polyline jig, driven by typed
// answers through the real command line.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "CCommonFun.h"
#include "CUtilsFunc.h"
#include "CYqEdPLineJig.h"
#include "RxCmdManager.h"
#include "RxCommand.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbBlockTableRecordIterator.h"
#include "YqDbDatabase.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLine.h"
#include "YqDbPolyline.h"
#include "YqEdCommandLineHost.h"
#include "YqEdCommandStack.h"
#include "YqEdResult.h"
#include "YqEditor.h"
#include "YqEditorReactor.h"
#include "YqGePoint2d.h"
#include "YqResource.h"
#include "YqResourceLibrary.h"
#include "ptutads.h"
#include "CYqMessageDlg.h"
#include "YqUiService.h"

namespace {

// Typed answers, one per line, as a user would type them.
class Answers : public YqEdInputSource {
 public:
  explicit Answers(std::vector<std::string> lines) {
    for (auto& l : lines) m_lines.push_back(std::move(l));
  }
  // Hands out one typed line per call, and a line that is exactly ^C is flagged as a cancel.
  // Returning nullopt once the lines run out is how a run reaches end of input, which
  // end_of_input_cancels expects to end as RTCAN.
  std::optional<YqEdInputItem> next() override {
    if (m_lines.empty()) return std::nullopt;
    YqEdInputItem item{yq::fromUtf8(m_lines.front()), 1, m_lines.front() == "^C"};
    m_lines.pop_front();
    return item;
  }
  // Drops every remaining answer and reports false, so once an answer is rejected the next call to
  // next() finds no more input.
  bool reject(const YqEdInputItem&, const YqString&) override {
    m_lines.clear();
    return false;
  }

 private:
  std::deque<std::string> m_lines;
};

class UtilsEditor : public ::testing::Test {
 protected:
  // English resources are selected before anything prints so the transcript matches the English
  // texts. Every line the host writes is appended to transcript. Each test adopts a fresh database
  // as a document, so model space starts empty.
  void SetUp() override {
    yqutSetResourceLanguage(kYqResEnglish);  // the transcripts hold the host's English texts
    YqEdCommandLineHost::setOutput([this](const std::string& s) { transcript += s; });
    doc = yqDocManagerPtr()->adoptDocument(std::make_unique<YqDbDatabase>(), u"t.dxf");
  }
  // The input source and output callback are cleared before the fixture's members are destroyed,
  // because the host was handed a raw pointer to source and a callback capturing this. closeAll
  // then drops the test's document.
  void TearDown() override {
    YqEdCommandLineHost::setInputSource(nullptr);
    YqEdCommandLineHost::setOutput(nullptr);
    yqDocManagerPtr()->closeAll();
  }
  // Each call replaces the previous answers as a whole; lines left over from an earlier call are
  // discarded.
  void answer(std::vector<std::string> lines) {
    source = std::make_unique<Answers>(std::move(lines));
    YqEdCommandLineHost::setInputSource(source.get());
  }
  // Entities of model space.
  std::vector<YqDbObjectId> modelSpace() {
    // Model space is open for read only during this call, and ids come in the iterator's order.
    std::vector<YqDbObjectId> ids;
    YqDbObjectPointer<YqDbBlockTableRecord> ms(doc->database()->modelSpaceId(), YqDb::kForRead);
    for (auto it = ms->newIterator(); !it->done(); it->step()) ids.push_back(it->getEntityId());
    return ids;
  }
  std::string transcript;
  YqApDocument* doc = nullptr;
  std::unique_ptr<Answers> source;
};

struct JigCase {
  const char* name;
  std::vector<std::string> answers;  // after the start point 0,0
  int result;
  std::vector<YqGePoint2d> vertices;  // of the added polyline (none when not added)
  bool closed;
};

void PrintTo(const JigCase& c, std::ostream* os) { *os << c.name; }

class PLineJig : public UtilsEditor, public ::testing::WithParamInterface<JigCase> {};

// The jig starts at 0,0 and reads the rest from the answers. Its return code, the model space
// contents and its polylineId must agree, and an empty vertices list means nothing was added and
// the id is null.
TEST_P(PLineJig, BuildsThePolylineTheAnswersDescribe) {
  const JigCase& c = GetParam();
  answer(c.answers);
  CYqEdPLineJig jig;
  const YqGePoint3d start(0, 0, 0);
  EXPECT_EQ(jig.run(&start), c.result) << transcript;
  const std::vector<YqDbObjectId> ids = modelSpace();
  if (c.vertices.empty()) {
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(jig.polylineId().isNull());
    return;
  }
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], jig.polylineId());
  YqDbObjectPointer<YqDbPolyline> pl(ids[0], YqDb::kForRead);
  ASSERT_TRUE(pl);
  ASSERT_EQ(pl->numVerts(), c.vertices.size());
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    YqGePoint2d p;
    pl->getPointAt(i, p);
    // Exact comparison holds because every typed coordinate is a small integer, exactly
    // representable as a double.
    EXPECT_EQ(p.x, c.vertices[i].x) << i;
    EXPECT_EQ(p.y, c.vertices[i].y) << i;
  }
  EXPECT_EQ(pl->isClosed(), c.closed);
}

// In undo, 10,0 adds a vertex, U removes it, 5,5 is added, and the empty answer ends the polyline
// open with vertices 0,0 and 5,5. close_needs_three_vertices answers C after only two vertices, so
// the close is refused and Enter ends it open. An empty first answer returns RTNONE, while a
// cancel or running out of answers returns RTCAN. In all three cases model space stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, PLineJig,
    ::testing::Values(
        JigCase{"open", {"10,0", "10,10", ""}, RTNORM, {{0, 0}, {10, 0}, {10, 10}}, false},
        JigCase{"close", {"10,0", "10,10", "C"}, RTNORM, {{0, 0}, {10, 0}, {10, 10}}, true},
        JigCase{"close_global_keyword", {"10,0", "10,10", "_close"}, RTNORM,
                {{0, 0}, {10, 0}, {10, 10}}, true},
        JigCase{"undo", {"10,0", "U", "5,5", ""}, RTNORM, {{0, 0}, {5, 5}}, false},
        JigCase{"undo_past_the_start_is_refused", {"u", "u", "3,4", ""}, RTNORM,
                {{0, 0}, {3, 4}}, false},
        JigCase{"close_needs_three_vertices", {"10,0", "C", ""}, RTNORM, {{0, 0}, {10, 0}}, false},
        JigCase{"relative_point", {"10,0", "@0,5", ""}, RTNORM, {{0, 0}, {10, 0}, {10, 5}}, false},
        JigCase{"point_off_the_plane_is_refused", {"5,5,1", "5,5", ""}, RTNORM,
                {{0, 0}, {5, 5}}, false},
        JigCase{"enter_at_once_adds_nothing", {""}, RTNONE, {}, false},
        JigCase{"cancel_adds_nothing", {"10,0", "^C"}, RTCAN, {}, false},
        JigCase{"end_of_input_cancels", {"10,0"}, RTCAN, {}, false}),
    [](const ::testing::TestParamInfo<JigCase>& info) { return std::string(info.param.name); });

// The transcript shows each prompt, then the echoed answer, then the refusal text. The checks
// therefore pin down that u, C and 5,5,2 each drew their own message while the run went on.
TEST_F(UtilsEditor, TheJigSaysWhyAPointOrAStepIsRefused) {
  answer({"u", "10,0", "C", "5,5,2", ""});
  CYqEdPLineJig jig;
  const YqGePoint3d start(0, 0, 0);
  jig.run(&start);
  EXPECT_NE(transcript.find("Specify next point or [Undo/Close]: u\nNothing to undo.\n"),
            std::string::npos) << transcript;
  EXPECT_NE(transcript.find("C\nClosing needs three or more vertices.\n"), std::string::npos);
  EXPECT_NE(transcript.find("5,5,2\nPoint is not in the polyline's plane.\n"), std::string::npos);
}

// A command object for the framework: answers the result it was told.
int g_result = RxCommand::kNormal;
YqString g_namesDuring;
class ProbeCommand : public RxCommand {
 public:
  YqString name() const override { return u"probe"; }
  int execute() override {
    // Records the current command names while the command runs, for comparison with the global
    // name afterwards.
    g_namesDuring = CUtilsFunc::GetCurCommandNames();
    return g_result;
  }
};
// makeProbe is the factory handed to registerCmd2, and probeEntry forwards it to cmdEntryPoint.
RxCommand* makeProbe() { return new ProbeCommand; }
void probeEntry() { RxCmdManager::cmdEntryPoint(&makeProbe); }

// Each notification appends its kind and the command name, so one run yields a log such as start
// PROBECMD;ended PROBECMD;.
class Events : public YqEditorReactor {
 public:
  void commandWillStart(const YqString& n) override { log += "start " + yq::toUtf8(n) + ";"; }
  void commandEnded(const YqString& n) override { log += "ended " + yq::toUtf8(n) + ";"; }
  void commandCancelled(const YqString& n) override { log += "cancelled " + yq::toUtf8(n) + ";"; }
  void commandFailed(const YqString& n) override { log += "failed " + yq::toUtf8(n) + ";"; }
  std::string log;
};

TEST_F(UtilsEditor, TheCommandFrameworkReportsEachResultToTheEditor) {
  // ProbeCmd is registered in group YQ_UTILS_TEST with the local name Sonde. The command stack is
  // then looked up by the upper-cased global name. A second registration under the same global
  // name is refused with eDuplicateKey.
  ASSERT_EQ(RxCmdManager::instance()->registerCmd2(&makeProbe, &probeEntry, u"YQ_UTILS_TEST",
                                                   u"ProbeCmd", u"Sonde", 0x810010),
            Yqx::eOk);
  // The host keeps the flag word as given.
  EXPECT_EQ(YqEdCommandStack::instance()->lookupGlobalCmd(u"PROBECMD")->flags, 0x810010);
  EXPECT_EQ(RxCmdManager::instance()->registerCmd2(&makeProbe, &probeEntry, u"YQ_UTILS_TEST",
                                                   u"ProbeCmd", u"Other", 0),
            Yqx::eDuplicateKey);
  Events events;
  YqEditor::instance()->addReactor(&events);
  const std::pair<int, const char*> cases[] = {{RxCommand::kNormal, "ended PROBECMD;"},
                                               {RxCommand::kCancel, "cancelled PROBECMD;"},
                                               {RxCommand::kError, "failed PROBECMD;"},
                                               {12345, "failed PROBECMD;"}};
  // Typing the local name sonde in lower case runs the command, and each run sends a start
  // notification first. kNormal ends the command and kCancel cancels it. Both kError and an
  // unknown code such as 12345 count as a failure.
  for (const auto& [result, ending] : cases) {
    events.log.clear();
    g_result = result;
    g_namesDuring.clear();
    EXPECT_TRUE(YqEdCommandLine::instance().runCommand(u"sonde"));
    EXPECT_EQ(events.log, std::string("start PROBECMD;") + ending);
    EXPECT_EQ(g_namesDuring, u"PROBECMD");
  }
  // After the runs no command is current, and once the group is unregistered, sonde no longer
  // runs.
  EXPECT_EQ(CUtilsFunc::GetCurCommandNames(), u"");
  YqEditor::instance()->removeReactor(&events);
  EXPECT_EQ(RxCmdManager::instance()->unregisterGroup(u"YQ_UTILS_TEST"), Yqx::eOk);
  EXPECT_FALSE(YqEdCommandLine::instance().runCommand(u"sonde"));
}

// Reports false when the current layer cannot be opened as well as when it is unlocked.
bool clayerLocked(YqDbDatabase* db) {
  YqDbObjectPointer<YqDbLayerTableRecord> layer(db->clayer(), YqDb::kForRead);
  return layer && layer->isLocked();
}

TEST_F(UtilsEditor, UnlockingTheCurrentLayerReportsWhetherItWasLocked) {
  YqDbDatabase* db = doc->database();
  // unLockCurLayer returns whether there was a lock to remove: false on a fresh database, true
  // right after lockCurLayer.
  EXPECT_FALSE(CCommonFun::unLockCurLayer());  // was not locked
  EXPECT_TRUE(CCommonFun::lockCurLayer());
  EXPECT_TRUE(clayerLocked(db));
  EXPECT_TRUE(CCommonFun::unLockCurLayer());
  EXPECT_FALSE(clayerLocked(db));
}

// The typed getters and setters return RTERROR when the variable's type differs from the
// argument's, as when reading CMDECHO into a string or writing an int to HPNAME. They return it
// for an unknown name as well. CMDECHO is set back to 1 after the round trip through 0.
TEST_F(UtilsEditor, TypedSystemVariablesRefuseTheWrongType) {
  int echo = -1;
  ASSERT_EQ(CCommonFun::yqedGetVarEx(u"CMDECHO", echo), RTNORM);
  EXPECT_EQ(CCommonFun::yqedSetVarEx(u"CMDECHO", 0), RTNORM);
  CCommonFun::yqedGetVarEx(u"CMDECHO", echo);
  EXPECT_EQ(echo, 0);
  EXPECT_EQ(CCommonFun::yqedSetVarEx(u"CMDECHO", 1), RTNORM);
  YqString name;
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"CMDECHO", name), RTERROR);  // a number, not a text
  EXPECT_EQ(CCommonFun::yqedSetVarEx(u"HPNAME", 3), RTERROR);
  double angle = -1;
  ASSERT_EQ(CCommonFun::yqedSetVarEx(u"LASTANGLE", 0.5), RTNORM);
  CCommonFun::yqedGetVarEx(u"LASTANGLE", angle);
  EXPECT_EQ(angle, 0.5);
  EXPECT_EQ(CCommonFun::yqedGetVarEx(u"NOSUCHVAR", angle), RTERROR);
}

// postToDb puts the entity in model space, the current space of a fresh drawing, and hands back
// its id. A null entity yields eNullObjectPointer.
TEST_F(UtilsEditor, PostToDbAddsToTheCurrentSpaceOrGivesTheEntityBack) {
  YqDbObjectId id;
  ASSERT_EQ(ptutads_postToDb(new YqDbLine(YqGePoint3d(0, 0, 0), YqGePoint3d(1, 1, 0)), id),
            Yqx::eOk);
  EXPECT_EQ(modelSpace(), std::vector<YqDbObjectId>{id});
  {
    YqDbObjectPointer<YqDbLine> line(id, YqDb::kForRead);  // closed by postToDb
    EXPECT_TRUE(line);
  }
  // A block id that is no block: the entity is deleted, nothing added.
  YqDbObjectId none;
  EXPECT_NE(ptutads_postToDb(new YqDbLine(), none, doc->database()->layerTableId()), Yqx::eOk);
  EXPECT_TRUE(none.isNull());
  EXPECT_EQ(modelSpace().size(), 1u);
  EXPECT_EQ(ptutads_postToDb(nullptr, none), Yqx::eNullObjectPointer);
}

}  // namespace

namespace {
// The utility library's message dialogs in console mode: answered by "!"
// lines, shown on the transcript.
TEST_F(UtilsEditor, TheWarningWithACheckBoxReportsAndAnnouncesItsState) {
  // Each case types one dialog answer: !OK+checked or !OK-checked presses OK with the check box on
  // or off. start is the initial state and changes is how often the callback should fire.
  struct Case {
    std::vector<std::string> lines;
    bool start, checked;
    int changes;
  };
  const Case cases[] = {
      {{"!OK+checked"}, false, true, 1},
      {{"!OK-checked"}, true, false, 1},
      {{"!OK+checked"}, true, true, 0},
      {{}, true, true, 0},  // the default keeps it
  };
  for (const Case& c : cases) {
    answer(c.lines);
    CYqSelectMessageboxDlg dlg(500, u"Find and Replace - External Drawing", u"Texts in references stay.",
                               u"Always skip them", u"OK");
    dlg.SetCheck(c.start);
    int changes = 0;
    // The callback fires only on an actual change, so starting true and answering +checked fires
    // none, and each call must carry the final state.
    dlg.SetCheckChanged([&](bool on) {
      ++changes;
      EXPECT_EQ(on, c.checked);
    });
    // With no answer at all the dialog still returns YQID_OK and the check keeps its starting
    // state.
    EXPECT_EQ(dlg.DoModal(), YQID_OK);
    EXPECT_EQ(dlg.GetCheck(), c.checked);
    EXPECT_EQ(changes, c.changes);
  }
  EXPECT_NE(transcript.find("Texts in references stay."), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("Always skip them"), std::string::npos);
}

// With no answers DoModal returns without input after the notice prints its message, each file on
// its own line indented by two spaces, and then the folder line.
TEST_F(UtilsEditor, TheExportNoticeNamesTheFilesAndTheirFolder) {
  answer({});
  COutPutComplete done({u"/tmp/out/data.csv"}, u"/tmp/out", u"Text Find", u"Exported.");
  done.DoModal();
  EXPECT_NE(transcript.find("Exported.\n  /tmp/out/data.csv\n  Folder: /tmp/out"), std::string::npos) << transcript;
  // The Yes/No question is answered !No, which must come back as YQID_NO.
  answer({"!No"});
  CYqMessageDlg ask(u"Replace", u"Replace 3 texts?", YQMB_YESNO);
  EXPECT_EQ(ask.DoModal(), YQID_NO);
}
}  // namespace
