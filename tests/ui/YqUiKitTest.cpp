// The window kit's dialogs: controls made from a resource template and found
// by id, and "~" lines run at the command line as a script runs them: each
// form on the control kinds that take it, what reaches the dialog, each
// error, and a modal dialog that reads the script until it ends.
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "CPtPreviewService.h"
#include "CYqUiDialog.h"
#include "YqLanguageGuard.h"
#include "KitTestPanels.h"
#include "KitTestSupport.h"
#include "UiTestSupport.h"
#include "YqEdInput.h"
#include "YqEdResult.h"
#include "YqHostText.h"
#include "YqResourceLibrary.h"

namespace {
using uitest::ScriptLines;
using uitest::ScriptRun;
using uitest::TestPalette;

// Listed as a base of KitTest ahead of the fixture's members, so uitest::ensureApp runs before the
// language guard, the resources and the palette are built.
struct QtFirst {
  QtFirst() { uitest::ensureApp(); }
};

using yqtest::LanguageGuard;

// A host text with up to two arguments.
std::string hostText(YqHostText id, const std::vector<std::string>& args) {
  // Missing arguments become empty strings, so yqHostUtf8 always gets two; for example {"999"} is
  // passed as {"999", ""}.
  const std::string a = args.size() > 0 ? args[0] : "", b = args.size() > 1 ? args[1] : "";
  return yqHostUtf8(id, {a, b});
}

class KitTest : public ::testing::Test, QtFirst {
 protected:
  // Each test starts with one shown TestPalette whose panel holds the template's controls, so
  // control lines name it without a class.
  void SetUp() override {
    ASSERT_NE(res.handle(), nullptr);
    palette = new TestPalette(u"{0E6B1C52-0000-4000-8000-000000000001}", res.handle());
    // Append must hand back the very pointer it was given; an assertion failure here stops the
    // test before its body runs, and TearDown still removes the palette.
    ASSERT_EQ(CYqRxPaletteSetManager::instance()->Append(palette, u"测试面板"), palette);
    // Showing it matters: a hidden window's controls are passed over when a "~" line looks for an
    // id, as the ambiguity test shows.
    palette->Show(true);
  }
  void TearDown() override { CYqRxPaletteSetManager::instance()->Remove(palette); }

  // Runs lines at the command prompt; the transcript.
  std::string run(std::vector<std::string> lines, std::string* failure = nullptr) {
    ScriptLines source(std::move(lines));
    ScriptRun run(source);
    run.runCommands();
    if (failure) *failure = source.failure();
    return run.transcript();
  }
  // Keeps the order the panel recorded, so for 105 after "=#2" and a typed text it yields
  // kSelChange then kEditChange.
  std::vector<YqUiNotify> codesOf(int id) const {
    std::vector<YqUiNotify> out;
    for (const YqUiNotification& n : palette->panel.notes)
      if (n.id == id) out.push_back(n.code);
    return out;
  }

  LanguageGuard language;
  uitest::KitResources res;
  TestPalette* palette = nullptr;
};

TEST_F(KitTest, TemplateMakesControlsFoundByTheirIds) {
  uitest::TestPanel& d = palette->panel;
  ASSERT_NE(d.button(101), nullptr);
  EXPECT_EQ(d.GetDlgItemText(101), u"查找(&F)");
  EXPECT_EQ(d.GetDlgItemText(111), u"找到 0 个");
  EXPECT_EQ(d.IsDlgButtonChecked(109), 1);
  EXPECT_EQ(d.IsDlgButtonChecked(110), 0);
  EXPECT_FALSE(d.GetDlgItem(107)->IsWindowVisible());
  EXPECT_TRUE(d.GetDlgItem(101)->IsWindowVisible());
  EXPECT_FALSE(d.GetDlgItem(108)->IsWindowEnabled());
  EXPECT_EQ(d.GetDlgItem(101)->GetDlgCtrlID(), 101);
  // The kind decides the typed getters; no id, no control.
  EXPECT_EQ(d.edit(101), nullptr);
  EXPECT_NE(d.listCtrl(106), nullptr);
  EXPECT_EQ(d.GetDlgItem(999), nullptr);
  // Bitmaps of the library on an image box and a button.
  auto* image = qobject_cast<QLabel*>(d.GetDlgItem(112)->widget());
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->pixmap().isNull());
  EXPECT_FALSE(qobject_cast<QAbstractButton*>(d.GetDlgItem(113)->widget())->icon().isNull());
  // An unknown bitmap name leaves the button as it was and reports false.
  EXPECT_FALSE(d.button(101)->SetBitmap("IDB_NONE"));
  // A radio group: choosing one clears the other.
  d.CheckDlgButton(110, 1);
  EXPECT_EQ(d.IsDlgButtonChecked(109), 0);

  // Only panels created after the switch read the English template; the palette's panel keeps its
  // Chinese texts.
  yqutSetResourceLanguage(kYqResEnglish);
  uitest::TestPanel english(res.handle());
  ASSERT_TRUE(english.Create());
  EXPECT_EQ(english.GetDlgItemText(101), u"&Find");
  EXPECT_EQ(english.GetWindowText(), u"Test palette");

  uitest::TestPanel missing(res.handle());
  // No template has id 777, so Create fails, and DoModal gives up with the cancel result instead
  // of showing anything.
  CYqUiDialog none(777, res.handle());
  EXPECT_FALSE(none.Create());
  EXPECT_EQ(none.DoModal(), YQIDCANCEL);
}

TEST_F(KitTest, ControlLinesReachTheDialogAsTheUsersActionsWould) {
  uitest::TestPanel& d = palette->panel;
  std::string failure;
  const std::string transcript =
      run({"~103 two  words ", "~102", "~104=20", "~105=#2", "~?105", "~105 新文字", "~106=2,3", "~?106",
           "~106:0,2", "~106::1,2", "~101", "~?103", "~?102", "~?106", "~?107", "~?108", "~?111"},
          &failure);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(d.GetDlgItemText(103), u"two  words ");  // blanks kept, the space after the id dropped
  EXPECT_EQ(codesOf(103), std::vector<YqUiNotify>{YqUiNotify::kEditChange});
  EXPECT_EQ(d.IsDlgButtonChecked(102), 1);
  EXPECT_EQ(codesOf(102), std::vector<YqUiNotify>{YqUiNotify::kClicked});
  // For this combo box, "=n" chooses the item whose value is n, so 20 selects the entry at index
  // 1; an absent value fails with kControlNoItemValue.
  EXPECT_EQ(d.comboBox(104)->GetCurSel(), 1);
  EXPECT_EQ(codesOf(104), std::vector<YqUiNotify>{YqUiNotify::kSelChange});
  EXPECT_EQ(d.GetDlgItemText(105), u"新文字");
  // "=#2" picks the second entry by position, which sends kSelChange. The typed text that follows
  // sends kEditChange, so both arrive in that order.
  EXPECT_EQ(codesOf(105), (std::vector<YqUiNotify>{YqUiNotify::kSelChange, YqUiNotify::kEditChange}));
  EXPECT_EQ(codesOf(101), std::vector<YqUiNotify>{YqUiNotify::kClicked});
  // The header click and the double click, with their row and column.
  bool header = false, twice = false;
  for (const YqUiNotification& n : d.notes) {
    header |= n.id == 106 && n.code == YqUiNotify::kColumnClick && n.column == 1;
    twice |= n.id == 106 && n.code == YqUiNotify::kDblClick && n.row == 0 && n.column == 1;
  }
  EXPECT_TRUE(header);
  EXPECT_TRUE(twice);
  EXPECT_EQ(d.listCtrl(106)->GetSelectionMark(), 0);

  // Queried after "=#2" and before the new text was typed, so it shows the second entry's text.
  EXPECT_NE(transcript.find("~105: 窗\n"), std::string::npos) << transcript;
  // "*" marks selected rows; after "=2,3" rows 2 and 3 are marked.
  EXPECT_NE(transcript.find("~106: 3 rows\n1\tb\n*2\tc\n*3\ta\n"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("~103: two  words \n"), std::string::npos);
  EXPECT_NE(transcript.find("~102: 1\n"), std::string::npos);
  // The second query follows the double click on row 0, which leaves only the first row selected
  // and the selection mark at 0.
  EXPECT_NE(transcript.find("~106: 3 rows\n*1\tb\n2\tc\n3\ta\n"), std::string::npos) << transcript;
  // Hidden and disabled controls can still be queried, although clicking them stops the script.
  EXPECT_NE(transcript.find("~107: 查找(F) [hidden]\n"), std::string::npos);
  EXPECT_NE(transcript.find("~108: 查找(F) [disabled]\n"), std::string::npos);
  EXPECT_NE(transcript.find("~111: 找到 0 个\n"), std::string::npos);
}

// A bitmap of w x h: red left half, white right half.
YqPreviewBitmap halves(int w, int h) {
  // Pixels are stored row by row at index y*w + x; with w = 8, columns 0 to 3 are red because x <
  // w/2 = 4.
  YqPreviewBitmap b;
  b.width = w;
  b.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.argb.push_back(x < w / 2 ? 0xFFFF0000u : 0xFFFFFFFFu);
  return b;
}

TEST_F(KitTest, AnImageBoxShowsAPreviewBitmapAndSaysItsSize) {
  CYqUiImageBox* box = static_cast<CYqUiImageBox*>(palette->panel.GetDlgItem(112));
  auto* label = qobject_cast<QLabel*>(box->widget());
  ASSERT_NE(label, nullptr);  // 32 x 32 in the template
  struct Case {
    YqPreviewBitmap bitmap;
    bool shown;
    int width, height;  // of the picture shown
  };
  // Dropping one pixel leaves 31 values for an 8 x 4 size, so SetImage must reject it.
  YqPreviewBitmap short_ = halves(8, 4);
  short_.argb.pop_back();
  // A 64 x 16 bitmap in the 32 x 32 box is halved to 32 x 8, keeping its 4:1 proportion.
  const Case cases[] = {
      {halves(8, 4), true, 8, 4},     // fits: its own size
      {halves(64, 16), true, 32, 8},  // too wide: scaled down, proportions kept
      {YqPreviewBitmap{}, false, 0, 0},
      {short_, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Clearing first means a rejected bitmap is checked against an empty label, not the picture
    // from the case before.
    box->Clear();
    EXPECT_EQ(box->SetImage(c.bitmap), c.shown) << c.bitmap.width;
    if (!c.shown) {
      EXPECT_TRUE(label->pixmap().isNull());
      continue;
    }
    const QImage shown = label->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(c.width, c.height));
    // Opposite corners keep red and white after scaling, so the halves are neither swapped nor
    // mirrored.
    EXPECT_EQ(shown.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(c.width - 1, c.height - 1), 0xFFFFFFFFu);
    const std::string transcript = run({"~?112"});
    EXPECT_NE(transcript.find("~112: image " + std::to_string(c.width) + "x" + std::to_string(c.height) + "\n"),
              std::string::npos)
        << transcript;
  }
}

TEST_F(KitTest, AClickPassesTheDialogsPreTranslationFirst) {
  uitest::TestPanel& d = palette->panel;
  // A locked panel swallows the press in its pre-translation step. Neither click reaches the
  // button, yet the left-button-down for 101 is still recorded first.
  d.locked = true;
  run({"~101", "~102"});
  EXPECT_TRUE(codesOf(101).empty());
  EXPECT_EQ(d.IsDlgButtonChecked(102), 0);
  ASSERT_FALSE(d.presses.empty());
  EXPECT_EQ(d.presses.front().kind, YqUiMessage::kLeftButtonDown);
  EXPECT_EQ(d.presses.front().controlId, 101);
}

struct BadLine {
  const char* line;
  YqHostText reason;
  std::vector<std::string> args;
};

TEST_F(KitTest, ALineTheControlsCannotTakeStopsTheScriptWithItsReason) {
  const BadLine cases[] = {
      {"~999", YqHostText::kControlNoWindow, {"999"}},
      {"~107", YqHostText::kControlHidden, {"107"}},
      {"~108", YqHostText::kControlDisabled, {"108"}},
      {"~104=99", YqHostText::kControlNoItemValue, {"104", "99"}},
      {"~105=#9", YqHostText::kControlNoEntry, {"105", "9"}},
      {"~106=7", YqHostText::kControlNoRow, {"106", "7"}},
      {"~106:1,5", YqHostText::kControlNoColumn, {"106", "5"}},
      {"~102=2", YqHostText::kControlCheckState, {"102", "2"}},
      {"~104 text", YqHostText::kControlNotEditable, {"104"}},
      {"~CNoSuchDlg/101", YqHostText::kControlNotInWindow, {"101", "CNoSuchDlg"}},
      {"~101=x", YqHostText::kControlBadNumber, {"x"}},
      {"~~101", YqHostText::kUnknownCommand, {"~101"}},  // a literal "~": no control line
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.line);
    palette->panel.notes.clear();
    std::string failure;
    run({c.line, "~101"}, &failure);
    // The failure names the script line, so each case expects the prefix "1: ".
    EXPECT_EQ(failure, "1: " + hostText(c.reason, c.args));
    EXPECT_TRUE(codesOf(101).empty()) << "the line after the bad one ran";
  }
}

TEST_F(KitTest, AnIdTwoShownWindowsHaveIsQualifiedByTheDialogsClass) {
  auto* other = new uitest::OtherPalette(u"{0E6B1C52-0000-4000-8000-000000000002}", res.handle());
  ASSERT_NE(CYqRxPaletteSetManager::instance()->Append(other, u"另一个"), nullptr);
  other->Show(true);
  std::string failure;
  run({"~101"}, &failure);
  // Two shown windows with a control 101 make the bare id ambiguous; the reason lists both dialog
  // classes.
  EXPECT_EQ(failure, "1: " + hostText(YqHostText::kControlAmbiguous, {"101", "TestPanel, OtherPanel"}));
  run({"~OtherPanel/101"}, &failure);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(other->panel.notes.size(), 1u);
  // The qualified line reached only OtherPanel; the test palette got nothing.
  EXPECT_TRUE(codesOf(101).empty());
  // Hidden, it is out of the way again.
  other->Show(false);
  run({"~101"}, &failure);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(codesOf(101).size(), 1u);
  CYqRxPaletteSetManager::instance()->Remove(other);
}

// Dialog 501 as a command's modal dialog: its pick button asks for a point
// in the drawing while it steps aside.
class PickDialog : public CYqUiCmdDialog {
 public:
  explicit PickDialog(YqResHandle res) : CYqUiCmdDialog(501, res) {}
  void OnNotify(const YqUiNotification& n) override {
    if (n.id == 510 && n.code == YqUiNotify::kClicked) {
      // BeginEditorCommand hides the dialog so the drawing can be picked; CompleteEditorCommand
      // brings it back after the point prompt is answered.
      BeginEditorCommand();
      hiddenWhilePicking = !widget()->isVisible();
      pickResult = yqedGetPoint(nullptr, u"Point: ", picked);
      CompleteEditorCommand();
    }
    // Controls 1 and 2 act as the dialog's OK and Cancel buttons, so "~1" and "~2" close it.
    if (n.id == 1 && n.code == YqUiNotify::kClicked) OnOK();
    if (n.id == 2 && n.code == YqUiNotify::kClicked) OnCancel();
  }
  void OnOK() override {
    // The text is read before EndDialog, while the control still exists.
    text = GetDlgItemText(511);
    EndDialog(YQIDOK);
  }
  YqGePoint3d picked;
  int pickResult = 0;
  bool hiddenWhilePicking = false;
  YqString text;
};

TEST_F(KitTest, AModalDialogReadsTheScriptUntilItEnds) {
  // The lines type into 511, click pick, answer the point prompt with "3,4", query 511, and press
  // OK. "~101" is left over for the command line after the dialog ends.
  ScriptLines source({"~511 abc", "~510", "3,4", "~?511", "~1", "~101"});
  ScriptRun run(source);
  PickDialog dialog(res.handle());
  EXPECT_EQ(dialog.DoModal(), YQIDOK);
  EXPECT_EQ(source.failure(), "");
  EXPECT_EQ(dialog.text, u"abc");
  EXPECT_EQ(dialog.pickResult, RTNORM);
  EXPECT_TRUE(dialog.hiddenWhilePicking);
  EXPECT_EQ(dialog.picked, YqGePoint3d(3, 4, 0));
  EXPECT_NE(run.transcript().find("~511: abc\n"), std::string::npos) << run.transcript();
  EXPECT_FALSE(dialog.IsWindowVisible());
  // The line after the end is the command line's again (the palette's).
  YqEdCommandLineHost::runUntilIdle();
  EXPECT_EQ(codesOf(101).size(), 1u);
}

TEST_F(KitTest, WhileAModalDialogIsOpenOnlyItsControlsAndCancelReachIt) {
  struct Case {
    std::vector<std::string> lines;
    int result;
    std::string failure;
  };
  // Every case ends in cancel. "^C" and "~2" cancel quietly; the palette's 101 cannot be reached
  // while the dialog is modal; a plain line is refused; a script that runs out also cancels the
  // dialog.
  const Case cases[] = {
      {{"^C"}, YQIDCANCEL, ""},
      {{"~2"}, YQIDCANCEL, ""},
      {{"~101"}, YQIDCANCEL, "1: " + hostText(YqHostText::kControlNoWindow, {"101"})},
      {{"LINE"}, YQIDCANCEL, "1: " + hostText(YqHostText::kDialogWantsControls, {"PickDialog"})},
      {{"~511 x"}, YQIDCANCEL, ""},  // the script ends first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    ScriptLines source(c.lines);
    ScriptRun run(source);
    PickDialog dialog(res.handle());
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(source.failure(), c.failure);
  }
  ScriptLines source({"~511 x"});
  ScriptRun run(source);
  PickDialog dialog(res.handle());
  dialog.DoModal();
  // When the script runs out, the transcript says the script ended the dialog, and no line is left
  // over to click 101.
  EXPECT_NE(run.transcript().find(hostText(YqHostText::kDialogEndedByScript, {"PickDialog"})), std::string::npos);
  EXPECT_TRUE(codesOf(101).empty());
}

}  // namespace
