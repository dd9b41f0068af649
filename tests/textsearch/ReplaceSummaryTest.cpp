// What a search or replacement says when it is done: the summary box of the
// search windows and the result box of the Find and Replace dialog, in both
// languages and with their singular and plural counts.
#include <gtest/gtest.h>

#include "CFindMessageBox.h"
#include "TextReplaceSummary.h"
#include "YqResource.h"
#include "YqResourceLibrary.h"

namespace {

struct SummaryCase {
  int language;
  long long found, changed, ignored;
  const char16_t* box;
};

TEST(ReplaceSummary, BoxTextsInBothLanguages) {
  const SummaryCase cases[] = {
      {kYqResChinese, 0, -1, 0, u"系统已完成对图形的搜索\n找到 0 个匹配项"},
      {kYqResChinese, 3, -1, 0, u"系统已完成对图形的搜索\n找到 3 个匹配项"},
      // Nothing found: the change count is not shown, even when given.
      {kYqResChinese, 0, 0, 2, u"系统已完成对图形的搜索\n找到 0 个匹配项"},
      {kYqResChinese, 5, 2, 0, u"系统已完成对图形的搜索\n找到 5 个匹配项\n2 个对象已更改"},
      {kYqResChinese, 5, 2, 3,
       u"系统已完成对图形的搜索\n找到 5 个匹配项\n2 个对象已更改\n\n3 个外部参照中的对象已被忽略"},
      {kYqResEnglish, 1, 1, 1,
       u"The search of the drawing is complete.\n1 match found\n1 object changed\n\n1 object in external "
       u"references was ignored"},
      {kYqResEnglish, 4, 0, 2,
       u"The search of the drawing is complete.\n4 matches found\n0 objects changed\n\n2 objects in external "
       u"references were ignored"},
  };
  for (const SummaryCase& c : cases) {
    yqutSetResourceLanguage(c.language);
    EXPECT_EQ(TextReplaceSummary::boxText(c.found, c.changed, c.ignored), c.box) << c.found << " " << c.changed;
  }
  yqutSetResourceLanguage(kYqResChinese);
  EXPECT_EQ(TextReplaceSummary::title(), u"查找和替换");
  EXPECT_EQ(TextReplaceSummary::foundCounter(7, 1, 7), u"找到7个匹配项（1/7）");
  EXPECT_EQ(TextReplaceSummary::replacedCounter(7, 7, 7), u"替换7个匹配项（7/7）");
}

// The dialog's box: the second line only when something was found; -1
// leaves a line as it was.
TEST(ReplaceSummary, TheDialogsResultBox) {
  yqutSetResourceLanguage(kYqResChinese);
  CFindMessageBox none;
  none.setTexts(0, 0, 0);
  EXPECT_EQ(none.text(), u"找到 0 个匹配项");
  CFindMessageBox some;
  some.setTexts(4, 2, 1);
  EXPECT_EQ(some.text(), u"找到 4 个匹配项\n2 个对象已更改\n\n1 个外部参照中的对象已被忽略");
  some.setTexts(-1, 3, 0);
  EXPECT_EQ(some.hitCount(), 4);
  EXPECT_EQ(some.text(), u"找到 4 个匹配项\n3 个对象已更改");
}

}  // namespace
