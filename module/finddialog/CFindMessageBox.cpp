#include "CFindMessageBox.h"

#include "YqFindRes.h"
#include "YqUiService.h"

void CFindMessageBox::setTexts(long long hits, long long changed, long long ignored) {
  if (hits != -1) {
    m_hits = hits;
    m_first = findResCount(70009, 26518, u"找到 %d 个匹配项", hits);
  }
  if (changed != -1) m_second = findResCount(70053, 26519, u"%d 个对象已更改", changed);
  if (ignored != 0) m_second += findResCount(70054, 490394, u"\n\n%d 个外部参照中的对象已被忽略", ignored);
}

YqString CFindMessageBox::text() const { return m_hits >= 1 ? m_first + u"\n" + m_second : m_first; }

int CFindMessageBox::DoModal() {
  return YqUiMessageBox(text(), findResText(48086, u"查找和替换"), YQMB_OK | YQMB_ICONINFORMATION);
}
