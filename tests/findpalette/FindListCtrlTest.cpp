// The palette's hit list in a real dialog of the window kit, offscreen:
// columns, rows on one line, sorting by header clicks, next and previous
// with wrap, and the move to a row.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <vector>

#include "FindListTestDialog.h"
#include "KitTestSupport.h"
#include "TextKindNames.h"
#include "YqHostText.h"
#include "YqLanguageGuard.h"
#include "YqResourceLibrary.h"

namespace {
using findpalettetest::ListDialog;

struct Row {
  const char16_t* number;
  const char16_t* space;
  const char16_t* kind;
  const char16_t* text;
};
// Numbers whose text order differs from their numeric one, and texts that
// differ only in case.
const std::vector<Row> kRows = {
    {u"10", u"模型", u"单行文字", u"b"},
    {u"2", u"布局1", u"多行文字", u"B"},
    {u"1", u"Layout", u"属性", u"a"},
};

class FindListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ensureApp();
    yqSetHostLanguage(kYqResChinese);
    ASSERT_NE(res.handle(), nullptr);
    fresh();
  }
  // A new dialog holding kRows.
  void fresh() {
    dialog = std::make_unique<ListDialog>(res.handle());
    ASSERT_TRUE(dialog->Create());
    for (size_t i = 0; i < kRows.size(); ++i)
      list().addRow(kRows[i].number, kRows[i].space, kRows[i].kind, kRows[i].text, static_cast<long long>(i));
  }
  CFindListCtrl& list() { return dialog->list(); }
  QTableWidget* table() { return qobject_cast<QTableWidget*>(list().control().widget()); }
  void clickHeader(int column) {
    QHeaderView* header = table()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }
  // The texts of one column, top to bottom.
  std::vector<std::u16string> columnTexts(int column) {
    std::vector<std::u16string> out;
    for (int r = 0; r < list().control().GetItemCount(); ++r) out.push_back(list().control().GetItemText(r, column));
    return out;
  }

  yqtest::LanguageGuard language;
  uitest::KitResources res;
  std::unique_ptr<ListDialog> dialog;
};

TEST_F(FindListTest, FourColumnsWithTheirTitlesAndScaledWidths) {
  const CYqUiListCtrl& c = list().control();
  ASSERT_EQ(c.GetColumnCount(), 4);
  const char16_t* titles[] = {u"序号", u"对象位置", u"对象类型", u"文字"};
  const int widths[] = {40, 80, 80, 98};
  for (int col = 0; col < 4; ++col) {
    EXPECT_EQ(table()->horizontalHeaderItem(col)->text().toStdU16String(), titles[col]) << col;
    EXPECT_EQ(c.GetColumnWidth(col), YvUiGetCtrlDPISize(widths[col])) << col;
  }
}

TEST_F(FindListTest, RowsAreAppendedWithTheirValueAndShownOnOneLine) {
  const int row = list().addRow(u"4", u"模型", u"多行文字", TextKindNames::listText(u"第一行\r\n第二行"), 7);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(list().control().GetItemText(row, CFindListCtrl::kText), u"第一行 第二行");
  EXPECT_EQ(list().control().GetItemText(row, CFindListCtrl::kSpace), u"模型");
  EXPECT_EQ(list().control().GetItemData(row), 7);
  EXPECT_EQ(list().control().GetItemData(0), 0);
}

TEST_F(FindListTest, LastColumnTakesTheWidthTheOthersLeave) {
  for (int width : {300, 520, 180}) {
    YqUiRect r = list().control().GetWindowRect();
    r.right = r.left + width;
    list().control().MoveWindow(r);
    list().fitLastColumn();
    const int others = list().control().GetColumnWidth(0) + list().control().GetColumnWidth(1) +
                       list().control().GetColumnWidth(2);
    EXPECT_EQ(list().control().GetColumnWidth(3), std::max(0, width - others)) << width;
  }
}

TEST_F(FindListTest, HeaderClicksSortAndToggle) {
  struct Case {
    std::vector<int> clicks;
    int column;
    bool ascending;
    std::vector<std::u16string> numbers;  // column 0 after the clicks
  };
  const std::vector<Case> cases = {
      {{0}, 0, true, {u"1", u"2", u"10"}},            // numeric: 2 before 10
      {{0, 0}, 0, false, {u"10", u"2", u"1"}},        // the same column reverses
      {{0, 0, 0}, 0, true, {u"1", u"2", u"10"}},
      {{3}, 3, true, {u"2", u"1", u"10"}},            // "B" < "a" < "b": case-sensitive
      {{3, 3}, 3, false, {u"10", u"1", u"2"}},
      {{3, 3, 1}, 1, true, {u"1", u"2", u"10"}},      // another column ascends: Layout, 布局1, 模型
      {{2}, 2, true, {u"10", u"2", u"1"}},            // 单 < 多 < 属 by code unit
  };
  for (const Case& c : cases) {
    fresh();
    for (int column : c.clicks) clickHeader(column);
    EXPECT_EQ(list().sortColumn(), c.column);
    EXPECT_EQ(list().sortAscending(), c.ascending);
    EXPECT_EQ(columnTexts(0), c.numbers) << "clicks ending on " << c.clicks.back();
    QHeaderView* header = table()->horizontalHeader();
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), c.column);
    EXPECT_EQ(header->sortIndicatorOrder(), c.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The rows keep their values: each number still goes with its hit.
    for (int r = 0; r < 3; ++r)
      EXPECT_EQ(kRows[static_cast<size_t>(list().control().GetItemData(r))].number, columnTexts(0)[static_cast<size_t>(r)]);
  }
}

TEST_F(FindListTest, TheFirstSelectedRowIsRememberedAfterASort) {
  EXPECT_EQ(list().firstSelectedAfterSort(), -1);
  list().control().SetCurrentRow(0);  // "10"
  clickHeader(0);
  EXPECT_EQ(list().firstSelectedAfterSort(), 2);
  EXPECT_EQ(list().currentRow(), 2);
  list().control().SetCurrentRow(-1);
  clickHeader(0);
  EXPECT_EQ(list().firstSelectedAfterSort(), -1);
}

TEST_F(FindListTest, NextAndPreviousWrapAround) {
  struct Case {
    int current, next, previous;
  };
  for (const Case& c : {Case{0, 1, 2}, Case{1, 2, 0}, Case{2, 0, 1}, Case{-1, -1, -1}}) {
    list().control().SetCurrentRow(c.current);
    EXPECT_EQ(list().nextRow(), c.next) << c.current;
    EXPECT_EQ(list().previousRow(), c.previous) << c.current;
  }
  list().control().DeleteAllItems();
  EXPECT_EQ(list().nextRow(), -1);
  EXPECT_EQ(list().previousRow(), -1);
}

TEST_F(FindListTest, MovingToARowLeavesItAloneSelectedCurrentAndFocused) {
  struct Case {
    std::vector<int> selected;  // the first one current
    int to;
  };
  QPushButton* other = qobject_cast<QPushButton*>(dialog->GetDlgItem(101)->widget());
  for (const Case& c : {Case{{0, 1, 2}, 0}, Case{{2, 0}, 1}, Case{{1}, 2}, Case{{}, 0}}) {
    other->setFocus();
    ASSERT_EQ(table()->window()->focusWidget(), other);
    list().control().SetCurrentRow(c.selected.empty() ? -1 : c.selected.front());
    for (int r : c.selected) list().control().SetRowSelected(r, true);
    ASSERT_EQ(list().control().GetSelectedRows().size(), c.selected.size());
    list().moveTo(c.to);
    EXPECT_EQ(list().control().GetSelectedRows(), std::vector<int>{c.to});
    EXPECT_EQ(list().currentRow(), c.to);
    EXPECT_EQ(table()->selectionModel()->currentIndex().row(), c.to);
    // The window's focus goes to the list (an offscreen window is never
    // active, so the application's focus stays elsewhere).
    EXPECT_EQ(table()->window()->focusWidget(), table());
  }
  // Out of range: nothing changes.
  list().moveTo(3);
  EXPECT_EQ(list().currentRow(), 0);
}

}  // namespace
