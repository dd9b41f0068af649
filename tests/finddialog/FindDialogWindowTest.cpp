// The confirmations of a replacement where a person answers: dialogs of the
// window kit made from the templates of the module's resource library, off
// screen. Each button (and the close box, and Enter) gives its choice; the
// texts, the icon and the moved controls are as the dialog sets them. (Where
// a script answers, the frame's and textsearch's transcripts cover them.)
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "CFindAllreplaceDlg.h"
#include "CFindExtReplaceDlg.h"
#include "CFindMessageBox.h"
#include "YqFindRes.h"
#include "YqResourceLibrary.h"
#include "YqUiInteractiveService.h"
#include "YqUiKitHost.h"
#include "YqUiService.h"

namespace {

class FindDialogWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp stops the test before its body, so no dialog is built without the
    // kit's application, an interactive service and the find resources.
    ASSERT_TRUE(yqui::ensureApplication());
    yqui::setInteractive(true);
    // The service is installed before the check on the next line, because yquiService() returns
    // whichever service was set last.
    yquiSetService(&m_service);
    ASSERT_TRUE(yquiService()->isInteractive());
    ASSERT_NE(GetFindResHandle(), nullptr);
  }
  void TearDown() override {
    // m_service is a member of the fixture and dies with it, so it is uninstalled here rather than
    // left installed for the next test.
    yquiSetService(nullptr);
    yqui::setInteractive(false);
  }

 private:
  yqui::InteractiveService m_service;
};

// What the test does to an open dialog.
enum class Act { kClick, kCloseBox, kEnter };
// One scripted answer to an open dialog: id matters only for kClick (the other acts pass 0), and
// choice is the value both DoModal and choice() must then return.
struct Press {
  Act act;
  int id;  // the button clicked
  int choice;
};

// Runs dialog's DoModal with whileOpen done once it is open; a dialog still
// open after five seconds is closed, so a failure never hangs.
template <class Dialog>
int showModal(Dialog& dialog, const std::function<void()>& whileOpen) {
  // With a zero delay, whileOpen runs only once the event loop that DoModal starts processes
  // events, so the dialog already exists when the lambda reads its controls.
  QTimer::singleShot(0, whileOpen);
  QTimer guard;
  guard.setSingleShot(true);
  // The guard is a local, so it is destroyed when showModal returns; its timeout can never fire
  // against a dialog that has already been closed.
  QObject::connect(&guard, &QTimer::timeout, [&] {
    ADD_FAILURE() << "the dialog stayed open";
    if (dialog.widget()) dialog.widget()->close();
  });
  guard.start(5000);
  // DoModal blocks in its own event loop, and both timers fire inside that loop.
  return dialog.DoModal();
}

void act(CYqUiDialog& dialog, const Press& p) {
  QWidget* window = dialog.widget();
  // ASSERT_NE in a void function returns at once, so a dialog with no widget is never pressed.
  ASSERT_NE(window, nullptr);
  switch (p.act) {
    case Act::kClick: {
      // A control that is not a button gives a null cast, which the next line reports together
      // with the id.
      auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(p.id)->widget());
      ASSERT_NE(button, nullptr) << p.id;
      button->click();
      break;
    }
    case Act::kCloseBox: window->close(); break;
    case Act::kEnter: {
      // The Return key press goes straight to the dialog window; the block test expects it to give
      // the same choice as clicking 1054's neighbour 1055.
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(window, &enter);
      break;
    }
  }
}

std::string describe(const Press& p) {
  // Builds the label used in SCOPED_TRACE: for example, {kClick, 1054, ...} gives "click 1054",
  // and the other acts give "close box" and "Enter".
  return p.act == Act::kClick ? "click " + std::to_string(p.id) : p.act == Act::kCloseBox ? "close box" : "Enter";
}

// The rectangle the template gives control id, as the kit places it.
YqUiRect templateRect(unsigned dialogId, int id) {
  // A null template skips the loop and falls through to the failure below, which returns an empty
  // rectangle.
  const YqResDialog* form = yqutFindDialogTemplate(GetFindResHandle(), dialogId);
  for (unsigned i = 0; form && i < form->count; ++i) {
    const YqResControl& c = form->controls[i];
    if (static_cast<int>(c.id) != id) continue;
    // Each template value goes through YvUiGetCtrlDPISize on its own, and right and bottom are
    // sums of scaled values: x=10 with width=20 gives left D(10) and right D(10)+D(20).
    return {YvUiGetCtrlDPISize(c.x), YvUiGetCtrlDPISize(c.y), YvUiGetCtrlDPISize(c.x) + YvUiGetCtrlDPISize(c.width),
            YvUiGetCtrlDPISize(c.y) + YvUiGetCtrlDPISize(c.height)};
  }
  ADD_FAILURE() << "no control " << id << " in template " << dialogId;
  return {};
}
YqUiRect moved(YqUiRect r, int dy, int dh) {
  // Top moves by D(dy) and bottom by D(dy+dh), so dh changes the height. For dy=-10 and dh=10, the
  // top rises by D(10) and the bottom stays put.
  r.top += YvUiGetCtrlDPISize(dy);
  r.bottom += YvUiGetCtrlDPISize(dy + dh);
  return r;
}

bool showsIcon(CYqUiDialog& dialog) {
  // Control 1356 counts as showing the icon only when it is a QLabel whose pixmap is set; any
  // other widget gives false.
  auto* icon = qobject_cast<QLabel*>(dialog.GetDlgItem(1356)->widget());
  return icon && !icon->pixmap().isNull();
}

TEST_F(FindDialogWindow, TheBlockQuestionAsksWithItsButtonsAndTheBlockName) {
  // Both button 2 and the close box are expected to give kClosed, and Enter gives kThisBlock, the
  // same as clicking 1055.
  const Press presses[] = {{Act::kClick, 1054, CFindAllreplaceDlg::kAllBlocks},
                           {Act::kClick, 1055, CFindAllreplaceDlg::kThisBlock},
                           {Act::kClick, 1056, CFindAllreplaceDlg::kSkipBlock},
                           {Act::kClick, 2, CFindAllreplaceDlg::kClosed},
                           {Act::kCloseBox, 0, CFindAllreplaceDlg::kClosed},
                           {Act::kEnter, 0, CFindAllreplaceDlg::kThisBlock}};
  for (const Press& p : presses) {
    SCOPED_TRACE(describe(p));
    // A fresh dialog is made for each press, because each DoModal ends with its dialog closed.
    CFindAllreplaceDlg dialog(u"门窗");
    YqString question, title, captions[3];
    bool icon = false, wraps = false;
    const int result = showModal(dialog, [&] {
      // Every read happens inside whileOpen, before act ends the dialog.
      question = dialog.GetDlgItemText(1053);
      wraps = qobject_cast<QLabel*>(dialog.GetDlgItem(1053)->widget())->wordWrap();  // a long block name
      title = dialog.GetWindowText();
      for (int i = 0; i < 3; ++i) captions[i] = dialog.GetDlgItemText(1054 + i);
      icon = showsIcon(dialog);
      act(dialog, p);
    });
    EXPECT_EQ(result, p.choice);
    EXPECT_EQ(dialog.choice(), p.choice);
    EXPECT_EQ(question, findResFormat(YqFindText::BlockTextsFound, {u"门窗"}) +
                            findResText(YqFindText::BlockReplaceQuestion));
    // The line above would still pass if findResFormat dropped its argument on both sides, so this
    // line checks on its own that the block name really appears.
    EXPECT_NE(question.find(u"门窗"), YqString::npos);
    EXPECT_TRUE(wraps);
    EXPECT_EQ(title, findResText(YqFindText::BlockReplaceTitle));
    EXPECT_EQ(captions[0], findResText(YqFindText::ReplaceInAllBlocks));
    EXPECT_EQ(captions[1], findResText(YqFindText::ReplaceInThisBlock));
    EXPECT_EQ(captions[2], findResText(YqFindText::SkipBlock));
    EXPECT_TRUE(icon);
    // Once DoModal has returned, the window must be hidden.
    EXPECT_FALSE(dialog.IsWindowVisible());
  }
}

TEST_F(FindDialogWindow, TheLockedLayerQuestionMovesItsControlsAndAsksWithItsButtons) {
  const Press presses[] = {{Act::kClick, 2069, CFindExtReplaceDlg::kKeepLocked},
                           {Act::kClick, 2070, CFindExtReplaceDlg::kLeaveUnlocked},
                           {Act::kClick, 2071, CFindExtReplaceDlg::kSkipLocked},
                           {Act::kClick, 2, CFindExtReplaceDlg::kClosed},
                           {Act::kCloseBox, 0, CFindExtReplaceDlg::kClosed}};
  for (const Press& p : presses) {
    SCOPED_TRACE(describe(p));
    CFindExtReplaceDlg dialog(true);
    std::map<int, YqString> texts;
    std::map<int, YqUiRect> rects;
    YqString title;
    bool icon = false;
    const int result = showModal(dialog, [&] {
      for (int id : {1053, 48077, 48076, 2069, 2070, 2071}) {
        texts[id] = dialog.GetDlgItemText(id);
        rects[id] = dialog.GetDlgItem(id)->GetWindowRect();
      }
      title = dialog.GetWindowText();
      icon = showsIcon(dialog);
      act(dialog, p);
    });
    EXPECT_EQ(result, p.choice);
    EXPECT_EQ(dialog.choice(), p.choice);
    EXPECT_EQ(title, findResText(YqFindText::LockedLayerTitle));
    EXPECT_TRUE(icon);
    EXPECT_EQ(texts[1053], findResText(YqFindText::LockedLayerTextsFound));
    EXPECT_EQ(texts[48077], findResText(YqFindText::LockedLayerQuestion));
    EXPECT_EQ(texts[48076], findResText(YqFindText::LockedLayerChoiceForAll));
    EXPECT_EQ(texts[2069], findResText(YqFindText::KeepLayerLocked));
    EXPECT_EQ(texts[2070], findResText(YqFindText::LeaveLayerUnlocked));
    EXPECT_EQ(texts[2071], findResText(YqFindText::SkipLockedLayers));
    // The question's first sentence takes one line 10 pixels lower; the rest
    // moves up 40.
    YqUiRect question = templateRect(275, 1053);
    // The bottom is set from the moved top, not from the template's bottom, so the height becomes
    // D(21) whatever the template says.
    question.top += YvUiGetCtrlDPISize(10);
    question.bottom = question.top + YvUiGetCtrlDPISize(21);
    EXPECT_EQ(rects[1053], question);
    // Each remaining control rises by D(40) and keeps its template height, since dh is 0.
    for (int id : {48077, 48076, 2069, 2070, 2071}) EXPECT_EQ(rects[id], moved(templateRect(275, id), -40, 0)) << id;
  }
}

TEST_F(FindDialogWindow, TheExternalReferenceFormNamesTheReferenceAndKeepsTheTemplate) {
  CFindExtReplaceDlg dialog(false, u"底图");
  YqString question, title;
  YqUiRect buttonRect;
  const int result = showModal(dialog, [&] {
    question = dialog.GetDlgItemText(1053);
    title = dialog.GetWindowText();
    buttonRect = dialog.GetDlgItem(2069)->GetWindowRect();
    // The choice 0 here is unused; the result is checked against kSkipLocked below.
    act(dialog, {Act::kClick, 2071, 0});
  });
  EXPECT_EQ(result, CFindExtReplaceDlg::kSkipLocked);
  EXPECT_EQ(question, findResFormat(YqFindText::XrefTextsFound, {u"底图"}));
  EXPECT_EQ(title, findResText(YqFindText::FindReplaceTitle));
  // In this form the button keeps its template place, unlike the locked form, where it moves up.
  EXPECT_EQ(buttonRect, templateRect(275, 2069));
}

TEST_F(FindDialogWindow, TheSummaryShowsItsSecondLineOnlyWithHits) {
  struct Case {
    long long hits, changed, ignored;
    bool second;
  };
  // With zero hits the second line is hidden; with {1,-1,0} it is shown, so only hits decides,
  // even when the changed count is negative.
  const Case cases[] = {{0, 0, 0, false}, {3, 2, 1, true}, {1, -1, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hits);
    CFindMessageBox box;
    box.setTexts(c.hits, c.changed, c.ignored);
    YqString first, second;
    // secondShown starts true, so the zero-hit case passes only if the read really ran and saw the
    // line hidden.
    bool secondShown = true, icon = false;
    YqUiRect firstRect, secondRect;
    const int result = showModal(box, [&] {
      first = box.GetDlgItemText(1350);
      second = box.GetDlgItemText(1351);
      secondShown = box.GetDlgItem(1351)->IsWindowVisible();
      firstRect = box.GetDlgItem(1350)->GetWindowRect();
      secondRect = box.GetDlgItem(1351)->GetWindowRect();
      icon = showsIcon(box);
      act(box, {Act::kClick, 1, 0});
    });
    EXPECT_EQ(result, YQID_OK);
    EXPECT_FALSE(box.IsWindowVisible());
    EXPECT_TRUE(icon);
    EXPECT_EQ(first, box.firstLine());
    EXPECT_EQ(firstRect, moved(templateRect(254, 1350), -5, 0));
    EXPECT_EQ(secondShown, c.second);
    if (c.second) {
      EXPECT_EQ(second, box.secondLine());
      // Here dy=-10 and dh=10: the top rises by D(10) while the bottom stays, so the second line
      // grows taller.
      EXPECT_EQ(secondRect, moved(templateRect(254, 1351), -10, 10));
    }
  }
  CFindMessageBox found;
  found.setTexts(3, 2, 1);
  EXPECT_NE(found.secondLine().find(u"\n\n"), YqString::npos);  // the ignored references below
}

YqString textIn(int language, YqResHandle res, unsigned id) {
  const int before = yqutResourceLanguage();
  // The previous language is restored before returning, so later loads in the test see the
  // language they expect.
  yqutSetResourceLanguage(language);
  char16_t buffer[1000];
  const int n = LoadStringW(res, id, buffer, 1000);
  yqutSetResourceLanguage(before);
  // A negative count from LoadStringW is clamped to 0, so a failed load comes back as an empty
  // string, which the emptiness checks then catch.
  return YqString(buffer, static_cast<size_t>(std::max(n, 0)));
}

// The templates: the controls each dialog addresses, and every text they
// name in both languages.
TEST(FindDialogTemplates, HoldTheControlsTheDialogsAddressAndTextsInBothLanguages) {
  // These are the control ids each dialog reads or presses. Any extra controls in a template are
  // allowed, since the check below looks only for these.
  const std::pair<unsigned, std::vector<int>> forms[] = {
      {254, {1356, 1350, 1351, 1}},
      {274, {1356, 1053, 1054, 1055, 1056, 2}},
      {275, {1356, 1053, 48077, 48076, 2069, 2070, 2071, 2}},
      {61051, {61052, 61053, 61060, 61062, 61063, 61064, 61123, 61125}},
  };
  YqResHandle res = GetFindResHandle();
  ASSERT_NE(res, nullptr);
  for (const auto& [dialogId, ids] : forms) {
    SCOPED_TRACE(dialogId);
    const YqResDialog* form = yqutFindDialogTemplate(res, dialogId);
    ASSERT_NE(form, nullptr);
    std::vector<int> listed;
    // The title text is checked along with the controls' texts; a control whose textId is 0 is
    // skipped.
    std::vector<unsigned> textIds{form->titleId};
    for (unsigned i = 0; i < form->count; ++i) {
      listed.push_back(static_cast<int>(form->controls[i].id));
      if (form->controls[i].textId) textIds.push_back(form->controls[i].textId);
    }
    for (int id : ids) EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end()) << id;
    // An English text of its own (a missing one would be the Chinese text).
    for (unsigned id : textIds) {
      const YqString zh = textIn(kYqResChinese, res, id), en = textIn(kYqResEnglish, res, id);
      EXPECT_FALSE(zh.empty()) << id;
      EXPECT_FALSE(en.empty()) << id;
      EXPECT_NE(zh, en) << id;
    }
  }
  // Both icons are looked up by name in the same resource library.
  for (const char* icon : {"IDI_WARNING", "IDI_INFORMATION"}) EXPECT_NE(yqutFindBitmap(res, icon), nullptr) << icon;
}

}  // namespace
