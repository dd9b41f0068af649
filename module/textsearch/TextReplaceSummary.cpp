#include "TextReplaceSummary.h"

#include <string>

#include "YqFindRes.h"

namespace {
YqString number(long long n) { return yq::fromUtf8(std::to_string(n)); }
}  // namespace

YqString TextReplaceSummary::boxText(long long found, long long changed, long long ignoredXrefs) {
  YqString text = findResText(48085, u"系统已完成对图形的搜索\n") +
                  findResCount(70009, 26518, u"找到 %d 个匹配项", found);
  if (found <= 0 || changed < 0) return text;
  text += u"\n" + findResCount(70053, 26519, u"%d 个对象已更改", changed);
  if (ignoredXrefs != 0)
    text += findResCount(70054, 490394, u"\n\n%d 个外部参照中的对象已被忽略", ignoredXrefs);
  return text;
}

YqString TextReplaceSummary::title() { return findResText(48086, u"查找和替换"); }

YqString TextReplaceSummary::foundCounter(long long count, long long current, long long rows) {
  return findResFormat(60335, u"找到%d个匹配项（%d/%d）", {number(count), number(current), number(rows)});
}

YqString TextReplaceSummary::replacedCounter(long long count, long long current, long long rows) {
  return findResFormat(60336, u"替换%d个匹配项（%d/%d）", {number(count), number(current), number(rows)});
}
