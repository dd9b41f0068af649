// The utility library's message dialogs, asked through the UI service.
#include "CYqMessageDlg.h"

#include "YqHostText.h"
#include "YqUiService.h"

CYqMessageDlg::CYqMessageDlg(YqStringView title, YqStringView text, unsigned type)
    : m_title(title), m_text(text), m_type(type) {}

// Passes the text before the title to YqUiMessageBox and returns its result as is; type carries
// the box's style bits, as in YQMB_OK | YQMB_ICONINFORMATION below.
int CYqMessageDlg::DoModal() { return YqUiMessageBox(m_text, m_title, m_type); }

CYqSelectMessageboxDlg::CYqSelectMessageboxDlg(int width, YqStringView title, YqStringView warning,
                                               YqStringView checkText, YqStringView buttonText)
    : m_width(width), m_title(title), m_warning(warning), m_checkText(checkText), m_buttonText(buttonText) {}

// Shows one OK button with the check box preset to m_checked; whatever the user does the result is
// YQID_OK, so the check box state is the only outcome kept.
int CYqSelectMessageboxDlg::DoModal() {
  YqUiChoiceRequest request;
  request.title = m_title;
  request.text = m_warning;
  request.buttons = {{m_buttonText, YQID_OK}};
  request.defaultValue = YQID_OK;
  request.checkBox = m_checkText;
  request.checkBoxDefault = m_checked;
  const YqUiChoice choice = yquiService()->choose(request);
  // m_onChange fires only when the user flipped the box, and only after m_checked already holds
  // the new state.
  if (choice.checked != m_checked) {
    m_checked = choice.checked;
    if (m_onChange) m_onChange(m_checked);
  }
  return YQID_OK;
}

COutPutComplete::COutPutComplete(std::vector<YqString> files, YqStringView folder, YqStringView title,
                                 YqStringView message)
    : m_files(std::move(files)), m_folder(folder), m_title(title), m_message(message) {}

YqString COutPutComplete::text() const {
  YqString out = m_message;
  for (const YqString& f : m_files) out += u"\n" + f;
  out += u"\n" + yqHostFormat(YqHostText::kExportFolder, {m_folder});
  return out;
}

void COutPutComplete::DoModal() { YqUiMessageBox(text(), m_title, YQMB_OK | YQMB_ICONINFORMATION); }
