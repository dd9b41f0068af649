// Palette sets in the frame (off screen here): shown, hidden by their close
// button, docked and floated, told of Esc and of another current drawing,
// closed when removed; the window's UI service answering with Qt's boxes;
// messages a dialog posts to itself.
#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "KitTestPanels.h"
#include "KitTestSupport.h"
#include "UiTestSupport.h"
#include "YqApDocManager.h"
#include "YqDbDatabase.h"
#include "YqEdMainThread.h"
#include "YqUiInteractiveService.h"
#include "YqUiKitHost.h"

namespace {
using uitest::TestPalette;

// Calls uitest::ensureApp() from a base class, so it runs before the fixture's members such as res
// are constructed, because bases are built before members.
struct QtFirst {
  QtFirst() { uitest::ensureApp(); }
};

class PaletteTest : public ::testing::Test, QtFirst {
 protected:
  // Creates a palette on the fixture's resources and expects the manager to accept it, which it
  // shows by returning the same pointer; the second argument becomes the dock's window title.
  TestPalette* append(const char16_t* toolId) {
    auto* p = new TestPalette(toolId, res.handle());
    EXPECT_EQ(CYqRxPaletteSetManager::instance()->Append(p, u"测试面板"), p);
    return p;
  }
  // The palette's widget sits inside a QDockWidget, so its parent is cast; the result is null if
  // that parent is anything else.
  static QDockWidget* dockOf(TestPalette* p) { return qobject_cast<QDockWidget*>(p->widget()->parentWidget()); }
  uitest::KitResources res;
};

TEST_F(PaletteTest, ShownPaletteHoldsItsDialogLaidOutInsideIt) {
  TestPalette* p = append(u"{P-1}");
  EXPECT_FALSE(p->IsShown());
  p->SetMinSize(370, 320);
  p->Show(true);
  ASSERT_TRUE(p->IsShown());
  EXPECT_EQ(dockOf(p)->windowTitle(), QStringLiteral("测试面板"));
  EXPECT_EQ(yqui::frame()->dockWidgetArea(dockOf(p)), Qt::LeftDockWidgetArea);
  const YqUiRect client = p->GetClientRect();
  EXPECT_GE(client.width(), 370);
  // The dialog is inset 2 and 5 from the client rect, so a 370 by 320 client gives {2, 5, 368,
  // 315}.
  EXPECT_EQ(p->panel.GetWindowRect(), (YqUiRect{2, 5, client.width() - 2, client.height() - 5}));
  EXPECT_TRUE(p->panel.GetDlgItem(101)->IsWindowVisible());
  // The manager is a single instance shared by every test, so each test removes what it added and
  // uses its own tool id.
  CYqRxPaletteSetManager::instance()->Remove(p);
}

TEST_F(PaletteTest, CloseButtonHidesThePaletteThroughItsHide) {
  TestPalette* p = append(u"{P-2}");
  p->Show(true);
  // Closing the dock counts as one call to the palette's hide, and a later Show(true) must bring
  // it back.
  dockOf(p)->close();
  EXPECT_EQ(p->hides, 1);
  EXPECT_FALSE(p->IsShown());
  p->Show(true);
  EXPECT_TRUE(p->IsShown());
  CYqRxPaletteSetManager::instance()->Remove(p);
}

TEST_F(PaletteTest, FloatsAndDocksAgain) {
  TestPalette* p = append(u"{P-3}");
  p->Show(true);
  p->FloatControlBar({100, 100, 500, 700});
  EXPECT_TRUE(p->IsFloating());
  const YqUiRect suggested = CYqRxPaletteSetManager::instance()->getLeftSuggestRect();
  EXPECT_GT(suggested.width(), 0);
  // The suggested rect is checked to be non-empty before it is used as the docking hint.
  p->DockControlBar(YQ_DOCKBAR_RIGHT, &suggested);
  EXPECT_FALSE(p->IsFloating());
  EXPECT_EQ(yqui::frame()->dockWidgetArea(dockOf(p)), Qt::RightDockWidgetArea);
  // Title bar location 1 maps to the dock's vertical title bar feature.
  p->SetTitleBarLocation(1);
  EXPECT_TRUE(dockOf(p)->features() & QDockWidget::DockWidgetVerticalTitleBar);
  CYqRxPaletteSetManager::instance()->Remove(p);
}

TEST_F(PaletteTest, EscapeAndAnotherCurrentDrawingReachTheShownPalettesOnly) {
  TestPalette* shown = append(u"{P-4}");
  TestPalette* hidden = append(u"{P-5}");
  shown->Show(true);
  // Only the shown palette records the escape message; the hidden one gets nothing.
  CYqRxPaletteSetManager::instance()->sendToShown(YQ_PALETTE_ESCAPE);
  EXPECT_EQ(shown->hostMessages, std::vector<unsigned>{YQ_PALETTE_ESCAPE});
  EXPECT_TRUE(hidden->hostMessages.empty());

  YqApDocManager* docs = yqDocManagerPtr();
  YqApDocument* a = docs->adoptDocument(std::make_unique<YqDbDatabase>(), u"a.dxf");
  YqApDocument* b = docs->adoptDocument(std::make_unique<YqDbDatabase>(), u"b.dxf");
  // The count is taken after both documents are adopted, so only the activation of a is measured.
  const int before = shown->resets;
  docs->activateDocument(a);
  EXPECT_EQ(shown->resets, before + 1);
  EXPECT_EQ(hidden->resets, 0);
  docs->closeDocument(a);
  docs->closeDocument(b);
  CYqRxPaletteSetManager::instance()->Remove(shown);
  CYqRxPaletteSetManager::instance()->Remove(hidden);
}

TEST_F(PaletteTest, OneToolIdOnceAndRemovedPalettesHearTheirClosing) {
  TestPalette* p = append(u"{P-6}");
  auto* twin = new TestPalette(u"{P-6}", res.handle());
  // A second palette with an existing tool id is refused with nullptr, and per the comment the
  // manager deletes it, so twin must not be touched again.
  EXPECT_EQ(CYqRxPaletteSetManager::instance()->Append(twin, u"twin"), nullptr);  // twin deleted
  // Counts OnClosing calls through a pointer to a local int so the count can be read after
  // removal.
  struct Counting : TestPalette {
    Counting(int* n, YqResHandle r) : TestPalette(u"{P-7}", r), closed(n) {}
    void OnClosing() override { ++*closed; }
    int* closed;
  };
  int closed = 0;
  auto* counting = new Counting(&closed, res.handle());
  CYqRxPaletteSetManager::instance()->Append(counting, u"c");
  counting->Show(true);
  EXPECT_TRUE(CYqRxPaletteSetManager::instance()->Remove(counting));
  EXPECT_EQ(closed, 1);
  // A palette already removed is no longer known to the manager, so a second Remove returns false.
  EXPECT_FALSE(CYqRxPaletteSetManager::instance()->Remove(counting));
  CYqRxPaletteSetManager::instance()->Remove(p);
}

TEST_F(PaletteTest, AMessageADialogPostsComesWhenPostedWorkRuns) {
  TestPalette* p = append(u"{P-8}");
  p->Show(true);
  // A posted message is queued, not delivered, until the posted work runs.
  p->panel.PostMessage(11057, 7);
  EXPECT_TRUE(p->panel.messages.empty());
  yqedRunPostedWork();
  ASSERT_EQ(p->panel.messages.size(), 1u);
  EXPECT_EQ(p->panel.messages.front(), (std::pair<unsigned, long long>{11057, 7}));
  // A dialog that goes takes its posted messages with it.
  p->panel.PostMessage(11057, 8);
  CYqRxPaletteSetManager::instance()->Remove(p);
  // Returns the number of posted items run; the message posted before removal is dropped with the
  // dialog, so none run.
  EXPECT_EQ(yqedRunPostedWork(), 0u);
}

// Clicks what pick() chooses in the modal box as soon as it is open.
template <class Pick>
void answerModal(Pick pick) {
  // messageBox blocks in the box's own event loop, so a zero-delay timer fires only once that loop
  // is running and the box is the active modal widget.
  QTimer::singleShot(0, [pick] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A failed assertion here only leaves the lambda, not the test.
    ASSERT_NE(box, nullptr);
    pick(box);
  });
}

TEST_F(PaletteTest, TheWindowsServiceAsksWithQtBoxes) {
  yqui::InteractiveService service;
  answerModal([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
  EXPECT_EQ(service.messageBox(u"替换?", u"查找", YQMB_YESNOCANCEL | YQMB_ICONQUESTION), YQID_NO);
  // Closing the box without pressing a button is reported as Cancel.
  answerModal([](QMessageBox* box) { box->close(); });
  EXPECT_EQ(service.messageBox(u"替换?", u"查找", YQMB_YESNOCANCEL), YQID_CANCEL);

  YqUiChoiceRequest request;
  request.title = u"外部参照";
  request.text = u"暂不支持对外部参照中文字的替换。";
  request.buttons = {{u"确定", 1}, {u"跳过", 2}};
  request.defaultValue = 1;
  request.checkBox = u"始终忽略";
  answerModal([](QMessageBox* box) {
    box->checkBox()->click();
    // Buttons are found by their text, since each custom button is mapped to the value given in
    // request.buttons.
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QStringLiteral("跳过")) b->click();
  });
  const YqUiChoice choice = service.choose(request);
  // Pressing the skip button yields its value 2, and the clicked check box is reported as checked.
  EXPECT_EQ(choice.value, 2);
  EXPECT_TRUE(choice.checked);
}

}  // namespace
