// The scripted UI service of console mode: questions answered by "!" lines
// of the input, by default otherwise, and printed as a user would see them.
#include <gtest/gtest.h>

#include <string>

#include "EditorTest.h"
#include "YqEdInput.h"
#include "YqResource.h"
#include "YqResourceLibrary.h"
#include "YqUiService.h"

namespace {

using Rejections = std::vector<std::string>;

// answer() queues script lines and returns the source that records rejections; transcript() is
// what the service printed.
class ScriptedUiTest : public EditorTest {
 protected:
  YqUiScriptedService ui;
};

// One message-box scenario: the script lines, the box flags, the button id expected back, the text
// printed after "  answer: ", and whether the source records one rejection.
struct BoxCase {
  const char* name;
  std::vector<std::string> lines;
  unsigned type;
  int answer;
  std::string answerLine;
  bool rejected;
};
// gtest's PrintTo hook, so a failing case is shown by its name rather than the bytes of the
// struct.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxAnswers : public ScriptedUiTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxAnswers, ChooseAButton) {
  const BoxCase& c = GetParam();
  TestInputSource& src = answer(c.lines);
  EXPECT_EQ(ui.messageBox(u"Replace 3 texts?", u"Find and Replace", c.type), c.answer);
  // The search includes the two leading spaces and the newline, so "No" cannot match inside "No
  // (default)".
  EXPECT_NE(transcript().find("  answer: " + c.answerLine + "\n"), std::string::npos)
      << transcript();
  EXPECT_EQ(src.rejections().size(), c.rejected ? 1u : 0u);
}

// Labels match in any case ("!cancel"). "!7" is read as a button value (YQID_NO). With no line,
// the default button answers, and DEFBUTTON3 on a one-button OK box falls back to OK. "5,5" has no
// "!", so the default answers without a rejection. "!2" is the value of a button this box lacks,
// so it is rejected like "!Maybe".
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxAnswers,
    ::testing::Values(
        BoxCase{"label", {"!No"}, YQMB_YESNO, YQID_NO, "No", false},
        BoxCase{"label_any_case", {"!cancel"}, YQMB_YESNOCANCEL, YQID_CANCEL, "Cancel", false},
        BoxCase{"button_value", {"!7"}, YQMB_YESNO, YQID_NO, "No", false},
        BoxCase{"default_first", {}, YQMB_YESNO, YQID_YES, "Yes (default)", false},
        BoxCase{"default_second", {}, YQMB_YESNO | YQMB_DEFBUTTON2, YQID_NO, "No (default)", false},
        BoxCase{"default_third",
                {},
                YQMB_YESNOCANCEL | YQMB_DEFBUTTON3,
                YQID_CANCEL,
                "Cancel (default)",
                false},
        BoxCase{"default_beyond_buttons",
                {},
                YQMB_OK | YQMB_DEFBUTTON3,
                YQID_OK,
                "OK (default)",
                false},
        BoxCase{"not_a_modal_answer", {"5,5"}, YQMB_OKCANCEL, YQID_OK, "OK (default)", false},
        BoxCase{"bad_answer", {"!Maybe"}, YQMB_YESNO, YQID_YES, "Yes (default)", true},
        BoxCase{"value_of_another_button", {"!2"}, YQMB_YESNO, YQID_YES, "Yes (default)", true}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// Printed form: the title with the icon in parentheses, the message indented, the buttons with the
// default in brackets, then the answer. There is no "(default)" because a script line chose it.
TEST_F(ScriptedUiTest, AMessageBoxIsPrintedWithItsButtons) {
  answer({"!No"});
  ui.messageBox(u"Replace 3 texts?", u"Find and Replace", YQMB_YESNO | YQMB_ICONQUESTION);
  EXPECT_EQ(transcript(),
            "[message box] Find and Replace (question)\n"
            "  Replace 3 texts?\n"
            "  buttons: [Yes] No\n"
            "  answer: No\n");
}

// Under Chinese resources the header, button labels and parentheses are localised, yet an English
// label ("!No") still picks its button. The fourth box finds no line left and answers its default.
TEST_F(ScriptedUiTest, InChineseTheButtonsAreChineseAndTakeEitherName) {
  yqutSetResourceLanguage(kYqResChinese);
  answer({"!是", "!No", "!确定"});
  EXPECT_EQ(ui.messageBox(u"替换 3 个文字？", u"查找和替换", YQMB_YESNO | YQMB_ICONQUESTION),
            YQID_YES);
  EXPECT_EQ(ui.messageBox(u"继续？", u"", YQMB_YESNOCANCEL | YQMB_DEFBUTTON3), YQID_NO);
  EXPECT_EQ(ui.messageBox(u"完成。", u"", YQMB_OKCANCEL | YQMB_ICONWARNING), YQID_OK);
  EXPECT_EQ(ui.messageBox(u"完成。", u"", YQMB_OK), YQID_OK);
  EXPECT_EQ(transcript(),
            "[消息框] 查找和替换（问题）\n"
            "  替换 3 个文字？\n"
            "  按钮: [是] 否\n"
            "  回答: 是\n"
            "[消息框] \n"
            "  继续？\n"
            "  按钮: 是 否 [取消]\n"
            "  回答: 否\n"
            "[消息框] （警告）\n"
            "  完成。\n"
            "  按钮: [确定] 取消\n"
            "  回答: 确定\n"
            "[消息框] \n"
            "  完成。\n"
            "  按钮: [确定]\n"
            "  回答: 确定（默认）\n");
  // The resource language outlasts this test, so English is put back for the tests that follow.
  yqutSetResourceLanguage(kYqResEnglish);
}

// The reason goes both to the source, prefixed with the line number, and to the transcript between
// the buttons and the answer. The box then falls back to its default, Cancel under DEFBUTTON2.
TEST_F(ScriptedUiTest, ABadAnswerIsRejectedThroughTheSource) {
  TestInputSource& src = answer({"!Maybe"});
  EXPECT_EQ(ui.messageBox(u"Stop?", u"Q", YQMB_OKCANCEL | YQMB_ICONWARNING | YQMB_DEFBUTTON2),
            YQID_CANCEL);
  EXPECT_EQ(src.rejections(), Rejections{"line 1: No button \"Maybe\" in this dialog."});
  EXPECT_EQ(transcript(),
            "[message box] Q (warning)\n"
            "  Stop?\n"
            "  buttons: OK [Cancel]\n"
            "No button \"Maybe\" in this dialog.\n"
            "  answer: Cancel (default)\n");
}

// A line without "!" is not consumed by the box, which answers its default. The next input
// request, a point prompt, then reads "3,4" as (3,4,0).
TEST_F(ScriptedUiTest, ALineThatIsNoModalAnswerStaysForTheNextRequest) {
  answer({"3,4"});
  EXPECT_EQ(ui.messageBox(u"Go on?", u"Q", YQMB_OK), YQID_OK);
  YqGePoint3d p;
  EXPECT_EQ(yqedGetPoint(nullptr, u"Point: ", p), RTNORM);
  EXPECT_EQ(p, YqGePoint3d(3, 4, 0));
}

// The global service starts as a scripted one that reports itself non-interactive. yquiSetService
// replaces it, and nullptr gives back a service other than the replacement.
TEST_F(ScriptedUiTest, TheServiceInUseIsTheScriptedOneUntilReplaced) {
  EXPECT_NE(dynamic_cast<YqUiScriptedService*>(yquiService()), nullptr);
  EXPECT_FALSE(yquiService()->isInteractive());  // a script answers
  answer({"!Retry"});
  EXPECT_EQ(YqUiMessageBox(u"Disk full", u"Save", YQMB_RETRYCANCEL | YQMB_ICONERROR), YQID_RETRY);
  EXPECT_NE(transcript().find("[message box] Save (error)\n"), std::string::npos);
  YqUiScriptedService other;
  yquiSetService(&other);
  EXPECT_EQ(yquiService(), &other);
  yquiSetService(nullptr);
  EXPECT_NE(yquiService(), &other);
}

// Four requests with two lines. A path is taken as given, and "!" alone means Cancel. With no line
// left, the default path answers. Once the default is empty and the dialog opens rather than
// saves, the answer is "Cancel (default)".
TEST_F(ScriptedUiTest, FileDialogsTakeAPathCancelOrTheDefault) {
  YqUiFileRequest request;
  request.save = true;
  request.title = u"Export results";
  request.defaultPath = u"/tmp/results.csv";
  request.filter = u"CSV (*.csv)";
  answer({"!/data/hits.csv", "!"});
  EXPECT_EQ(ui.fileDialog(request), std::optional<YqString>(u"/data/hits.csv"));
  EXPECT_EQ(ui.fileDialog(request), std::nullopt);
  EXPECT_EQ(ui.fileDialog(request), std::optional<YqString>(u"/tmp/results.csv"));
  request.defaultPath.clear();
  request.save = false;
  EXPECT_EQ(ui.fileDialog(request), std::nullopt);
  EXPECT_EQ(transcript(),
            "[file dialog] save: Export results\n  filter: CSV (*.csv)\n  answer: /data/hits.csv\n"
            "[file dialog] save: Export results\n  filter: CSV (*.csv)\n  answer: Cancel\n"
            "[file dialog] save: Export results\n  filter: CSV (*.csv)\n"
            "  answer: /tmp/results.csv (default)\n"
            "[file dialog] open: Export results\n  filter: CSV (*.csv)\n"
            "  answer: Cancel (default)\n");
}

// A button is named by label or value, and "+checked" or "-checked" sets the check box; without a
// suffix, the box keeps checkBoxDefault. Trace: "!Unlock+checked" gives 11 checked, "!取消" gives 12
// unchecked, and after checkBoxDefault=true "!11-checked" gives 11 unchecked. With no line left,
// the result is defaultValue 10 with the box on.
TEST_F(ScriptedUiTest, ChoicesTakeAButtonAndTheCheckBox) {
  YqUiChoiceRequest request;
  request.title = u"Replace";
  request.text = u"Text is on a locked layer.";
  request.buttons = {{u"Skip", 10}, {u"Unlock", 11}, {u"取消", 12}};
  request.defaultValue = 10;
  request.checkBox = u"Apply to all";
  answer({"!Unlock+checked", "!取消", "!11-checked"});
  YqUiChoice c = ui.choose(request);
  EXPECT_EQ(c.value, 11);
  EXPECT_TRUE(c.checked);
  c = ui.choose(request);
  EXPECT_EQ(c.value, 12);
  EXPECT_FALSE(c.checked);
  request.checkBoxDefault = true;
  c = ui.choose(request);
  EXPECT_EQ(c.value, 11);
  EXPECT_FALSE(c.checked);
  c = ui.choose(request);
  EXPECT_EQ(c.value, 10);
  EXPECT_TRUE(c.checked);
  // Only the first dialog is compared exactly. "[ ]" shows the box off by default; the "[x]" form
  // appears once checkBoxDefault is true.
  const std::string first =
      "[dialog] Replace\n  Text is on a locked layer.\n  [ ] Apply to all\n"
      "  buttons: [Skip] Unlock 取消\n  answer: Unlock\n  check box: on\n";
  EXPECT_EQ(transcript().substr(0, first.size()), first);
  // The answer 取消 is followed directly by the next "[dialog]" header, so for that answer, which
  // left the box at its default, no "check box:" line is printed.
  EXPECT_NE(transcript().find("  answer: 取消\n[dialog]"), std::string::npos) << transcript();
  EXPECT_NE(transcript().find("  [x] Apply to all\n"), std::string::npos);
}

}  // namespace
