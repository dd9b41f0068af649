#pragma once
// TextReplaceSummary: what a search window says when a search or a
// replacement is done: the message box (titled "查找和替换") and the
// counter line. Texts in the session's language, from the module's
// resources.
//
// Box text: "系统已完成对图形的搜索\n" and "找到 %d 个匹配项"; when hits were
// found and objects were counted, a line break, "%d 个对象已更改" and, when
// texts of external references were ignored, "\n\n%d 个外部参照中的对象已被
// 忽略".
//
// Threads: main thread only.
#include "YqString.h"

class TextReplaceSummary {
 public:
  // changed < 0: no change count (a search, not a replacement).
  static YqString boxText(long long found, long long changed, long long ignoredXrefs);
  static YqString title();
  // "找到%d个匹配项（%d/%d）" and "替换%d个匹配项（%d/%d）".
  static YqString foundCounter(long long count, long long current, long long rows);
  static YqString replacedCounter(long long count, long long current, long long rows);
};
