// The Find and Replace dialog on screen (off screen here): more and fewer
// options and list mode grow and shrink it as they show their controls.
// With YQ_GRAB_DIR set, pictures of its four looks are saved there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "CYqTextFindDlg.h"
#include "YqFindRes.h"
#include "YqUiKitHost.h"

namespace {

void grab(CYqUiDialog& dialog, const char* name) {
  const char* dir = std::getenv("YQ_GRAB_DIR");
  if (!dir) return;
  dialog.widget()->grab().save(QString::fromUtf8((std::string(dir) + "/" + name + ".png").c_str()), "PNG");
}

// A user's click on a button or check box.
void click(CYqUiDialog& dialog, int id) { qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)->widget())->click(); }

TEST(TextFindDialogWindow, OptionsAndListModeGrowTheDialogAndShowTheirControls) {
  ASSERT_TRUE(yqui::ensureApplication());
  yqui::setInteractive(true);  // the user, not a script, answers the dialog
  CYqTextFindDlg dialog(GetFindResHandle());
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    const int dy200 = YvUiGetCtrlDPISize(200), dy190 = YvUiGetCtrlDPISize(190);
    const YqUiRect small = dialog.GetClientRect();
    EXPECT_FALSE(dialog.GetDlgItem(4001)->IsWindowVisible());
    grab(dialog, "find_dialog_collapsed");

    click(dialog, CYqTextFindDlg::kOptions);
    EXPECT_TRUE(dialog.isExpanded());
    EXPECT_EQ(dialog.GetClientRect().height(), small.height() + dy200);
    for (int id = 4001; id <= 4014; ++id) EXPECT_TRUE(dialog.GetDlgItem(id)->IsWindowVisible()) << id;
    EXPECT_EQ(dialog.GetDlgItem(CYqTextFindDlg::kOptions)->GetToolTip(), findResText(YqFindText::FewerOptionsTip));
    grab(dialog, "find_dialog_expanded");

    const int frameTop = dialog.GetDlgItem(CYqTextFindDlg::kSearchFrame)->GetWindowRect().top;
    click(dialog, CYqTextFindDlg::kListMode);
    ASSERT_TRUE(dialog.isListMode());
    EXPECT_TRUE(dialog.GetDlgItem(CYqTextFindDlg::kList)->IsWindowVisible());
    EXPECT_EQ(dialog.GetClientRect().height(), small.height() + dy200 + dy190);
    EXPECT_EQ(dialog.GetDlgItem(CYqTextFindDlg::kSearchFrame)->GetWindowRect().top, frameTop + dy190);
    grab(dialog, "find_dialog_expanded_list");

    click(dialog, CYqTextFindDlg::kOptions);
    EXPECT_EQ(dialog.GetClientRect().height(), small.height() + dy190);
    grab(dialog, "find_dialog_list");
    dialog.EndDialog(YQIDCANCEL);  // without Close, which writes the profile
  });
  dialog.DoModal();
  yqui::setInteractive(false);
  EXPECT_TRUE(ran);
}

}  // namespace
