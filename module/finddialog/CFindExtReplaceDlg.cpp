#include "CFindExtReplaceDlg.h"

#include "YqFindRes.h"
#include "YqUiService.h"

YqString CFindExtReplaceDlg::titleText() const {
  return m_lockedLayer ? findResText(48081, u"查找和替换 - 锁定的图层") : findResText(48086, u"查找和替换");
}

YqString CFindExtReplaceDlg::questionText() const {
  if (!m_lockedLayer) return findResFormat(26517, u"在下列外部参照中找到文字:  %s 。", {m_name});
  return findResText(48078, u"在锁定的图层上找到文字。") + u"\n" +
         findResText(48079, u"您希望如何替换锁定图层上的文字？") + u"\n" +
         findResText(48080, u"您所做的选择将应用到所有锁定的图层。");
}

int CFindExtReplaceDlg::DoModal() {
  YqUiChoiceRequest request;
  request.title = titleText();
  request.text = questionText();
  request.buttons = {{findResText(48082, u"替换文字后使图层保持锁定状态"), kKeepLocked},
                     {findResText(48083, u"替换文字后使图层保持解锁状态"), kLeaveUnlocked},
                     {findResText(48084, u"跳过所有锁定的图层"), kSkipLocked},
                     {findResText(20003, u"取消"), kClosed}};
  request.defaultValue = kKeepLocked;
  m_choice = yquiService()->choose(request).value;
  return m_choice;
}
