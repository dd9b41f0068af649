// The text find palette on screen (offscreen), in-process on a drawing read
// by our reader: its size and layout rules, replace mode, the keyboard, the
// tool-tips, the marks and the reactors that take them away, the lock.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "CFindTextPDlg.h"
#include "CYqFindPCmd.h"
#include "CYqFindTextPalette.h"
#include "DxfReader.h"
#include "FindPaletteReactor.h"
#include "FindResultDb.h"
#include "FindResultDocumentSync.h"
#include "FindResultManager.h"
#include "KitTestSupport.h"
#include "MarkBindings.h"
#include "TextFindPaletteLoad.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqEdMainThread.h"
#include "YqEdProgressHost.h"
#include "YqFindRes.h"
#include "YqTestPaths.h"

namespace {

// Each test adopts the fixture as the active document, creates the palette with its reactors and
// shows it by running the Find command; TearDown takes it all down again, closing the document
// last, so no palette, store file or mark binding is left for the next test.
class PaletteWidget : public ::testing::Test {
 protected:
  // Qt widgets need one application object before any is made; it is set up once for the whole
  // suite.
  static void SetUpTestSuite() { uitest::ensureApp(); }

  void SetUp() override {
    yqdxf::DxfError err;
    std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(yqtest::fixturePath("palette.dxf").string(), &err);
    ASSERT_TRUE(db) << err.describe();
    doc = yqDocManagerPtr()->adoptDocument(std::move(db), u"palette.dxf");
    yqDocManagerPtr()->activateDocument(doc);
    createTextFindPalette();
    attachTextFindReactors();
    CYqFindPCmd find;
    // Running the command is what shows the palette and gives it a dialog, which is checked next.
    ASSERT_EQ(find.execute(), RxCommand::kNormal);
    palette = CYqFindTextPalette::instance();
    ASSERT_TRUE(palette && palette->dialog());
    dlg = palette->dialog();
  }

  void TearDown() override {
    detachTextFindReactors();
    releaseTextFindPalette();
    FindResultDocumentSync::instance().releaseAll();
    // Only a store that already exists is reset.
    if (FindResultManager* store = FindResultManager::existingInstance()) store->reset();
    MarkBindings::instance().detachAll();
    yqDocManagerPtr()->closeDocument(doc);
  }

  // A control id maps to its kit item, and widget() gives the Qt widget behind it, which QTest
  // clicks and isVisible need.
  QWidget* control(int id) const { return dlg->GetDlgItem(id)->widget(); }
  YqUiRect rect(int id) const { return dlg->GetDlgItem(id)->GetWindowRect(); }
  // Types text into the Find box as a user does.
  void typeFind(const QString& text) {
    auto* box = qobject_cast<QComboBox*>(control(CFindTextPDlg::kFindBox));
    ASSERT_TRUE(box && box->lineEdit());
    // Cleared first, so the typed text replaces what the box held.
    box->lineEdit()->clear();
    // A key press that types the text (QTest types ASCII only).
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    // sendEvent delivers at once, so the box text and the Find button's enabled state are up to
    // date on return.
    QApplication::sendEvent(box->lineEdit(), &press);
  }
  std::string counter() const { return yq::toUtf8(dlg->GetDlgItemText(CFindTextPDlg::kCounter)); }

  YqApDocument* doc = nullptr;
  CYqFindTextPalette* palette = nullptr;
  CFindTextPDlg* dlg = nullptr;
};

TEST_F(PaletteWidget, TheDialogFillsThePaletteAndItsControlsFollowItsSize) {
  EXPECT_EQ(palette->widget()->minimumSize(), QSize(YvUiGetCtrlDPISize(370), YvUiGetCtrlDPISize(320)));
  const int w = 600, h = 700;
  palette->OnSize(w, h);
  // The dialog is inset 2 at the sides and 5 at top and bottom: 600 x 700 gives (2,5)-(598,695).
  EXPECT_EQ(dlg->GetWindowRect(), (YqUiRect{2, 5, w - 2, h - 5}));
  // cw x ch is the dialog's own size, 596 x 690; right lies 10, DPI-scaled, in from its right
  // edge, where right-aligned controls end.
  const int cw = w - 4, ch = h - 10, gap = YvUiGetCtrlDPISize(5), right = cw - YvUiGetCtrlDPISize(10);
  EXPECT_EQ(rect(CFindTextPDlg::kFind).right, right);
  EXPECT_EQ(rect(CFindTextPDlg::kSelectArea).right, right);
  // Controls sit one gap apart leftward from that line: the pick button left of Find, the box left
  // of the pick button, the scope left of the area button.
  EXPECT_EQ(rect(CFindTextPDlg::kPickFind).right, rect(CFindTextPDlg::kFind).left - gap);
  EXPECT_EQ(rect(CFindTextPDlg::kFindBox).right, rect(CFindTextPDlg::kPickFind).left - gap);
  EXPECT_EQ(rect(CFindTextPDlg::kScope).right, rect(CFindTextPDlg::kSelectArea).left - gap);
  EXPECT_EQ(rect(CFindTextPDlg::kCounter).right, right);
  EXPECT_EQ(rect(CFindTextPDlg::kList).right, right);
  // The list ends 50 above the dialog's bottom and the zoom box starts 40 above it, both
  // DPI-scaled.
  EXPECT_EQ(rect(CFindTextPDlg::kList).bottom, ch - YvUiGetCtrlDPISize(50));
  EXPECT_EQ(rect(CFindTextPDlg::kZoomOnSelect).top, ch - YvUiGetCtrlDPISize(40));
  // The text column takes what the other three leave.
  CYqUiListCtrl* list = dlg->listCtrl(CFindTextPDlg::kList);
  // The four column widths add up to exactly the list's width.
  EXPECT_EQ(list->GetColumnWidth(0) + list->GetColumnWidth(1) + list->GetColumnWidth(2) + list->GetColumnWidth(3),
            rect(CFindTextPDlg::kList).width());
  EXPECT_GT(list->GetColumnWidth(3), YvUiGetCtrlDPISize(98));
}

TEST_F(PaletteWidget, ReplaceModeShowsTheReplaceRowAndMovesTheRestDown) {
  const YqUiRect before = rect(CFindTextPDlg::kShowFrames);
  const YqUiRect listBefore = rect(CFindTextPDlg::kList);
  EXPECT_FALSE(control(CFindTextPDlg::kReplaceBox)->isVisible());
  QTest::mouseClick(control(CFindTextPDlg::kReplaceMode), Qt::LeftButton);
  EXPECT_TRUE(dlg->isReplaceMode());
  EXPECT_TRUE(control(CFindTextPDlg::kReplaceBox)->isVisible());
  EXPECT_TRUE(control(CFindTextPDlg::kReplaceAll)->isVisible());
  // Shown, the replace row pushes the controls below it down by 30, DPI-scaled.
  EXPECT_EQ(rect(CFindTextPDlg::kShowFrames).top, before.top + YvUiGetCtrlDPISize(30));
  EXPECT_EQ(rect(CFindTextPDlg::kList).top, listBefore.top + YvUiGetCtrlDPISize(30));
  EXPECT_EQ(rect(CFindTextPDlg::kList).bottom, listBefore.bottom);  // still 50 from the bottom
  QTest::mouseClick(control(CFindTextPDlg::kReplaceMode), Qt::LeftButton);
  EXPECT_FALSE(control(CFindTextPDlg::kReplaceBox)->isVisible());
  // A second click gives the exact rectangle back.
  EXPECT_EQ(rect(CFindTextPDlg::kShowFrames), before);
}

TEST_F(PaletteWidget, EnterFindsEscDoesNothingAndTheArrowsStepWithWrap) {
  EXPECT_FALSE(control(CFindTextPDlg::kFind)->isEnabled());  // no text yet
  typeFind(QStringLiteral("会议室"));
  EXPECT_TRUE(control(CFindTextPDlg::kFind)->isEnabled());
  QWidget* edit = qobject_cast<QComboBox*>(control(CFindTextPDlg::kFindBox))->lineEdit();
  // Return in the box's edit runs the search, and one mark is made per hit.
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(dlg->hits().size(), 9u);
  EXPECT_EQ(counter(), "找到9个匹配项（1/9）");
  EXPECT_EQ(dlg->markCount(), 9u);
  // Up from hit 1 wraps to 9; two Downs then go 9, 1, 2.
  QTest::keyClick(control(CFindTextPDlg::kList), Qt::Key_Up);
  EXPECT_EQ(counter(), "找到9个匹配项（9/9）");
  QTest::keyClick(control(CFindTextPDlg::kList), Qt::Key_Down);
  QTest::keyClick(control(CFindTextPDlg::kList), Qt::Key_Down);
  EXPECT_EQ(counter(), "找到9个匹配项（2/9）");
  // Escape in the box neither hides the palette nor clears the hits.
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_TRUE(palette->IsShown());
  EXPECT_EQ(dlg->hits().size(), 9u);
}

TEST_F(PaletteWidget, ToolTipsComeFromTheResourceLibrary) {
  EXPECT_EQ(dlg->GetDlgItem(CFindTextPDlg::kFind)->GetToolTip(), findResText(YqFindText::FindTip));
  EXPECT_EQ(dlg->GetDlgItem(CFindTextPDlg::kReplaceAll)->GetToolTip(), findResText(YqFindText::ReplaceAllTip));
  EXPECT_EQ(dlg->GetDlgItem(CFindTextPDlg::kPickFind)->GetToolTip(), findResText(YqFindText::PickTextTip));
  EXPECT_EQ(dlg->GetDlgItem(CFindTextPDlg::kPickReplace)->GetToolTip(), findResText(YqFindText::PickTextTip));
  // A run of 56 spaces must survive in the find tip, so the tip is used as the resource library
  // gives it.
  EXPECT_NE(findResText(YqFindText::FindTip).find(std::u16string(56, u' ')), std::u16string::npos);
}

TEST_F(PaletteWidget, MarksGoBeforeASaveAndOnEscapeInTheView) {
  typeFind(QStringLiteral("会议室"));
  dlg->runFind();
  EXPECT_EQ(dlg->markCount(), 9u);
  FindPaletteReactor reactor;
  reactor.commandWillStart(u"Find");  // the palette's own command touches nothing
  EXPECT_EQ(dlg->markCount(), 9u);
  EXPECT_FALSE(palette->otherCommandLock());
  // A save removes the marks before it starts; the next search puts them back.
  reactor.commandWillStart(u"QSAVE");
  EXPECT_EQ(dlg->markCount(), 0u);
  dlg->runFind();
  EXPECT_EQ(dlg->markCount(), 9u);
  // Escape sent to the shown palettes clears them as well.
  CYqRxPaletteSetManager::instance()->sendToShown(YQ_PALETTE_ESCAPE);
  EXPECT_EQ(dlg->markCount(), 0u);
}

TEST_F(PaletteWidget, DrawingCommandsLockInAnyCaseAndTheirEndUnlocks) {
  FindPaletteReactor reactor;
  // Names match whatever their case: line locks and LINE ends the lock.
  reactor.commandWillStart(u"line");
  EXPECT_TRUE(palette->otherCommandLock());
  EXPECT_TRUE(dlg->otherCommandLock());
  reactor.commandEnded(u"LINE");
  EXPECT_FALSE(dlg->otherCommandLock());
  reactor.commandWillStart(u"PTNyinx");
  // A cancel unlocks just as an end does.
  reactor.commandCancelled(u"PTNyinx");
  EXPECT_FALSE(dlg->otherCommandLock());
  reactor.commandWillStart(u"LINES");  // not on the list
  EXPECT_FALSE(dlg->otherCommandLock());
}

TEST_F(PaletteWidget, ClosingThePaletteDeletesTheStoreFile) {
  typeFind(QStringLiteral("会议室"));
  dlg->runFind();
  // The first search writes the store to a file on disk.
  const std::string file = FindResultManager::instance().store().path();
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(std::filesystem::exists(file));
  // Releasing the palette clears its instance and deletes that file.
  releaseTextFindPalette();
  EXPECT_EQ(CYqFindTextPalette::instance(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace

namespace {
TEST_F(PaletteWidget, TheStatusBarShowsTheIndexerAtWorkAndGivesItBack) {
  std::vector<YqEdProgress> seen;
  // The listener is cleared before the checks, so no later report reaches seen once it goes out of
  // scope.
  yqedSetProgressListener([&seen](const YqEdProgress& p) { seen.push_back(p); });
  typeFind(QStringLiteral("会议室"));
  dlg->runFind();  // the first search indexes the drawing
  yqedRunPostedWork();  // what the indexer posted after its end
  yqedSetProgressListener(nullptr);
  ASSERT_FALSE(seen.empty());
  // The first report shows the indexing label and the last hides the progress again.
  EXPECT_TRUE(seen.front().shown);
  EXPECT_EQ(seen.front().label, findResText(YqFindText::IndexingProgress));
  EXPECT_FALSE(seen.back().shown);  // the status bar as it was
}
}  // namespace
