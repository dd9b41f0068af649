// CLOSE in console mode: a drawing with changes is asked about ("Save changes
// to X?"), the script's "!ANSWER" line answering (No without one); Yes saves
// it as QSAVE does, No closes it as it is, Cancel keeps it open. The file on
// disk is read back by our reader; the end of a run asks nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DxfReader.h"
#include "YqControlScript.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbText.h"
#include "YqHostRunner.h"

using yqtest::HostRun;
using yqtest::contains;
using yqtest::countOf;

namespace {

// The edit the scripts make on their copy of marks.dxf (drawing.dxf):
// -FIND's Replace All of the room number.
const std::string kEdit = "-FIND\n会议室 A101\n\n\nA\n会议室 A102\n";
const char kQuestionZh[] = "  保存对 drawing.dxf 的修改吗？\n";

// The model space's TEXTs of a drawing file, read by our reader.
std::vector<std::string> textsIn(const std::string& file) {
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(file, &err);
  EXPECT_TRUE(db) << err.describe();
  std::vector<std::string> out;
  if (!db) return out;
  YqDbObjectPointer<YqDbBlockTableRecord> space(db->modelSpaceId(), YqDb::kForRead);
  for (YqDbObjectId id : space->entityIds())
    if (YqDbObjectPointer<YqDbText> t(id, YqDb::kForRead); t) out.push_back(yq::toUtf8(t->textString()));
  return out;
}

bool holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

struct AnswerCase {
  const char* name;
  const char* answer;  // the script's line after CLOSE ("" for none)
  bool saved;          // the file holds the change
  bool closed;
  const char* answerLine;  // as the transcript shows it
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class CloseAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(CloseAnswers, DecideWhatHappensToTheDrawingAndItsFile) {
  const AnswerCase& c = GetParam();
  yqtest::ScratchDrawingRun run("marks.dxf");
  const std::string before = yqtest::slurp(run.drawing());
  const HostRun r = run.run(kEdit + "CLOSE\n" + c.answer + "DRAWINGS\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(contains(r.out, "[消息框] yqhost（问题）\n" + std::string(kQuestionZh) + "  按钮: 是 [否] 取消\n"))
      << r.out;
  EXPECT_TRUE(contains(r.out, c.answerLine)) << r.out;
  EXPECT_EQ(contains(r.out, "已关闭 drawing.dxf。"), c.closed) << r.out;
  EXPECT_EQ(contains(r.out, "\n* 1 drawing.dxf\n"), !c.closed) << r.out;  // DRAWINGS
  EXPECT_EQ(contains(r.out, "已保存 "), c.saved) << r.out;
  const std::vector<std::string> texts = textsIn(run.drawing());
  EXPECT_EQ(holds(texts, "会议室 A102"), c.saved);
  EXPECT_EQ(holds(texts, "会议室 A101"), !c.saved);
  if (!c.saved) {
    EXPECT_EQ(yqtest::slurp(run.drawing()), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseAnswers,
    ::testing::Values(AnswerCase{"yes", "!Yes\n", true, true, "  回答: 是\n"},
                      AnswerCase{"yes_in_chinese", "!是\n", true, true, "  回答: 是\n"},
                      AnswerCase{"no", "!No\n", false, true, "  回答: 否\n"},
                      AnswerCase{"cancel", "!Cancel\n", false, false, "  回答: 取消\n"},
                      AnswerCase{"cancel_in_chinese", "!取消\n", false, false, "  回答: 取消\n"},
                      AnswerCase{"no_answer_is_no", "", false, true, "  回答: 否（默认）\n"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// Nothing is asked when nothing changed: a drawing as read, one whose change
// was undone, one saved since its change.
TEST(CloseQuestion, ADrawingWithoutChangesIsNotAskedAbout) {
  for (const std::string& before : {std::string(), kEdit + "U\n", kEdit + "QSAVE\n"}) {
    yqtest::ScratchDrawingRun run("marks.dxf");
    const HostRun r = run.run(before + "CLOSE\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(contains(r.out, "[消息框] yqhost")) << r.out;
    EXPECT_TRUE(contains(r.out, "已关闭 drawing.dxf。")) << r.out;
  }
}

// The run's end closes its drawings without a word: a script that ends
// without saving leaves the file as it was.
TEST(CloseQuestion, TheEndOfARunAsksNothing) {
  yqtest::ScratchDrawingRun run("marks.dxf");
  const std::string before = yqtest::slurp(run.drawing());
  const HostRun r = run.run(kEdit);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_FALSE(contains(r.out, "[消息框] yqhost")) << r.out;
  EXPECT_EQ(yqtest::slurp(run.drawing()), before);
}

// A save that fails keeps the drawing open with its changes: CLOSE fails
// (the run ends with status 1), and a later CLOSE asks again.
TEST(CloseQuestion, ASaveThatFailsKeepsTheDrawingOpen) {
  yqtest::ScratchDrawingRun run("marks.dxf");
  ASSERT_EQ(::chmod(run.drawing().c_str(), 0444), 0);
  const HostRun r = run.run(kEdit + "QSAVE\nCLOSE\n!Yes\nDRAWINGS\nCLOSE\n!No\n");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(countOf(r.out, kQuestionZh), 2u) << r.out;  // the failed QSAVE left it changed
  EXPECT_TRUE(contains(r.out, "drawing.dxf 未能保存，仍然打开。")) << r.out;
  EXPECT_TRUE(contains(r.out, "\n* 1 drawing.dxf\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "已关闭 drawing.dxf。")) << r.out;
  EXPECT_TRUE(holds(textsIn(run.drawing()), "会议室 A101"));
}

TEST(CloseQuestion, AskedInEnglishWithEnglishAnswers) {
  yqtest::ScratchDrawingRun run("marks.dxf");
  const HostRun r = run.run(kEdit + "CLOSE\n!Yes\n", "--lang en");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(contains(r.out, "[message box] yqhost (question)\n  Save changes to drawing.dxf?\n"
                              "  buttons: Yes [No] Cancel\n  answer: Yes\n"))
      << r.out;
  EXPECT_TRUE(contains(r.out, "Closed drawing.dxf.")) << r.out;
  EXPECT_TRUE(holds(textsIn(run.drawing()), "会议室 A102"));
}

}  // namespace
