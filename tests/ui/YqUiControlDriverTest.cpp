// ~ lines done to the controls of a test dialog off screen: each form on the
// control kinds that take it, what a query prints, and each way a line can
// ask what a control cannot do.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "UiTestSupport.h"
#include "YqHostText.h"
#include "YqResourceLibrary.h"
#include "YqUiControlDriver.h"

namespace {

// A base class is constructed before members, so the application exists before `TestDialog`'s
// `QDialog` is built.
struct QtFirst {
  QtFirst() { uitest::ensureApp(); }
};

// The layout order gives the control numbers the lines use: button 1, check 2, edit 3, combo 4,
// history 5, list 6, label 7, off 8.
struct TestDialog : QtFirst {
  QDialog dialog;
  // These raw widgets get the dialog as parent through the layout, and the dialog deletes them.
  QPushButton* button = new QPushButton(QStringLiteral("&Find"));
  QCheckBox* check = new QCheckBox(QStringLiteral("Case"));
  QLineEdit* edit = new QLineEdit;
  QComboBox* combo = new QComboBox;
  QComboBox* history = new QComboBox;
  QTreeWidget* list = new QTreeWidget;
  QLabel* label = new QLabel(QStringLiteral("3 found"));
  QPushButton* off = new QPushButton(QStringLiteral("Off"));
  // These record the signals a user's action would emit, so each test can see that a line behaved
  // like a user rather than just setting state.
  int clicks = 0;
  QStringList edited;
  QList<int> activated;
  QList<int> listClicks;

  TestDialog() {
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* w : std::initializer_list<QWidget*>{button, check, edit, combo, history, list, label, off})
      layout->addWidget(w);
    // The item data 10 and 20 are the item values matched by `~4=20`; `#n` picks the nth entry
    // counted from 1, so `#1` is index 0.
    combo->addItem(QStringLiteral("Whole drawing"), 10);
    combo->addItem(QStringLiteral("Current layout"), 20);
    history->setEditable(true);
    history->addItem(QStringLiteral("门"));
    history->addItem(QStringLiteral("窗"));
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("Text"), QStringLiteral("Kind")});
    // The rows are unsorted (b, c, a) so that sorting after a header click shows as `a` on top.
    for (auto [t, k] : {std::pair{"b", "2"}, std::pair{"c", "1"}, std::pair{"a", "3"}})
      list->addTopLevelItem(new QTreeWidgetItem({QString::fromLatin1(t), QString::fromLatin1(k)}));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    QObject::connect(list->header(), &QHeaderView::sectionClicked,
                     [this](int c) { list->sortItems(c, Qt::AscendingOrder); });
    off->setEnabled(false);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    QObject::connect(edit, &QLineEdit::textEdited, [this](const QString& t) { edited << t; });
    QObject::connect(combo, &QComboBox::activated, [this](int i) { activated << i; });
    // Encodes each click as row index times 10 plus column, so a click on row index 1, column 1 is
    // 11.
    QObject::connect(list, &QTreeWidget::itemClicked,
                     [this](QTreeWidgetItem* item, int column) { listClicks << list->indexOfTopLevelItem(item) * 10 + column; });
    dialog.resize(400, 500);
    dialog.show();
  }
};

YqUiControlLine parse(const char16_t* text) {
  YqUiControlLine line;
  YqString ordinary, why;
  // Every line here must parse as a control line, not as ordinary input.
  EXPECT_EQ(yqUiParseControlLine(text, line, ordinary, why), YqUiControlParse::kControl);
  return line;
}

// `out` and `why` are optional; the driver's text is copied only where a pointer is given.
bool drive(QWidget* w, const char16_t* text, QString* out = nullptr, QString* why = nullptr) {
  QString o, y;
  const bool ok = yqui::driveControl(w, parse(text), o, y);
  if (out) *out = o;
  if (why) *why = y;
  return ok;
}

TEST(YqUiControlDriver, EachFormDoesWhatAUserWould) {
  TestDialog d;
  EXPECT_TRUE(drive(d.button, u"~1"));
  EXPECT_EQ(d.clicks, 1);
  EXPECT_TRUE(drive(d.check, u"~2"));
  EXPECT_TRUE(d.check->isChecked());
  // `=1` sets the box rather than toggling it.
  EXPECT_TRUE(drive(d.check, u"~2=1"));  // already set: stays
  EXPECT_TRUE(d.check->isChecked());
  EXPECT_TRUE(drive(d.check, u"~2=0"));
  EXPECT_FALSE(d.check->isChecked());
  // One separator space is dropped and the rest is kept, so `~3  两个空格 ` gives ` 两个空格 `; `~3 `
  // empties the field.
  EXPECT_TRUE(drive(d.edit, u"~3  两个空格 "));
  EXPECT_EQ(d.edit->text(), QStringLiteral(" 两个空格 "));
  EXPECT_TRUE(drive(d.edit, u"~3 "));
  EXPECT_EQ(d.edit->text(), QString());
  EXPECT_EQ(d.edited.size(), 2);  // the change notification each time
  EXPECT_TRUE(drive(d.combo, u"~4=20"));
  EXPECT_EQ(d.combo->currentIndex(), 1);
  EXPECT_TRUE(drive(d.combo, u"~4=#1"));
  EXPECT_EQ(d.combo->currentIndex(), 0);
  EXPECT_EQ(d.activated, (QList<int>{1, 0}));
  EXPECT_TRUE(drive(d.history, u"~5=#2"));
  EXPECT_EQ(d.history->currentText(), QStringLiteral("窗"));
  // The editable history combo takes typed text that is not among its entries.
  EXPECT_TRUE(drive(d.history, u"~5 楼梯"));
  EXPECT_EQ(d.history->currentText(), QStringLiteral("楼梯"));
  EXPECT_TRUE(drive(d.list, u"~6=1,3"));
  EXPECT_TRUE(drive(d.list, u"~6:2,2"));
  // `=1,3` selects without emitting `itemClicked`; only `:2,2` clicks, row 2 and column 2 counted
  // from 1, so it records 11.
  EXPECT_EQ(d.listClicks, (QList<int>{11}));
  // Row 0 is the header: column 1 sorts by the text column.
  EXPECT_TRUE(drive(d.list, u"~6:0,1"));  // the header: sorted by text
  EXPECT_EQ(d.list->topLevelItem(0)->text(0), QStringLiteral("a"));
}

TEST(YqUiControlDriver, AQueryPrintsTheStateAsShown) {
  TestDialog d;
  d.check->setChecked(true);
  d.edit->setText(QStringLiteral("门窗"));
  // Row index 1 (`c`) is selected and prints with a leading `*` in the list's output.
  d.list->topLevelItem(1)->setSelected(true);
  const std::pair<QWidget*, const char16_t*> lines[] = {
      {d.button, u"~?1"}, {d.check, u"~?2"}, {d.edit, u"~?3"}, {d.combo, u"~?4"},
      {d.label, u"~?7"},  {d.off, u"~?8"},   {d.list, u"~?6"},
  };
  QString all;
  for (const auto& [w, line] : lines) {
    QString out;
    ASSERT_TRUE(drive(w, line, &out));
    all += out;
  }
  EXPECT_EQ(all, QStringLiteral("~1: Find\n~2: 1\n~3: 门窗\n~4: Whole drawing\n~7: 3 found\n"
                                "~8: Off [disabled]\n~6: 3 rows\nb\t2\n*c\t1\na\t3\n"));
}

TEST(YqUiControlDriver, WhatAControlCannotTakeIsAnErrorWithItsReason) {
  TestDialog d;
  // The reasons are compared as English text, so the language is switched and restored at the end.
  const int saved = yqHostLanguage();
  yqSetHostLanguage(kYqResEnglish);
  // The hidden check box gives the hidden reason here; it is shown again at the end so that the
  // value-range reason can be reached.
  d.check->hide();
  struct Case {
    QWidget* control;
    const char16_t* line;
    const char* reason;
  };
  const Case cases[] = {
      {d.off, u"~8", "control 8 is disabled"},
      {d.check, u"~2", "control 2 is hidden"},
      {d.label, u"~7", "control 7 (QLabel) does not take this form"},
      {d.button, u"~1 text", "control 1 (QPushButton) does not take this form"},
      {d.combo, u"~4 typed", "combo box 4 takes no typed text"},
      {d.combo, u"~4=30", "combo box 4 has no entry of item value 30"},
      {d.combo, u"~4=#3", "combo box 4 has no entry 3"},
      {d.history, u"~5=1", "combo box 5 has no entry of item value 1"},
      {d.list, u"~6=4", "list 6 has no row 4"},
      {d.list, u"~6:1,3", "list 6 has no column 3"},
      {d.list, u"~6:5,1", "list 6 has no row 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(yq::toUtf8(c.line));
    QString why;
    EXPECT_FALSE(drive(c.control, c.line, nullptr, &why));
    EXPECT_EQ(why.toStdString(), c.reason);
  }
  d.check->show();
  QString why;
  EXPECT_FALSE(drive(d.check, u"~2=2", nullptr, &why));
  EXPECT_EQ(why.toStdString(), "check box 2 takes 0 or 1, not 2");
  // None of the failed lines clicked the button, including `~1 text`.
  EXPECT_EQ(d.clicks, 0);
  yqSetHostLanguage(saved);
}

}  // namespace
