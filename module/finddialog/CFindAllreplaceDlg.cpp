#include "CFindAllreplaceDlg.h"

#include "YqFindRes.h"
#include "YqUiService.h"

YqString CFindAllreplaceDlg::questionText() const {
  return findResFormat(26515, u"在下列块中找到文字: %s。", {m_blockName}) +
         findResText(26516, u"您希望如何替换块中的文字?");
}

int CFindAllreplaceDlg::DoModal() {
  YqUiChoiceRequest request;
  request.title = findResText(70063, u"查找和替换 - 块");
  request.text = questionText();
  request.buttons = {{findResText(70060, u"替换所有块中的文字"), kAllBlocks},
                     {findResText(70061, u"只替换此块中的文字"), kThisBlock},
                     {findResText(70062, u"跳过此块"), kSkipBlock},
                     {findResText(20003, u"取消"), kClosed}};
  request.defaultValue = kThisBlock;
  m_choice = yquiService()->choose(request).value;
  return m_choice;
}
