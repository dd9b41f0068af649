#pragma once
// The utility library's message dialogs. Each asks through the UI service
// (YqUiService.h): a dialog in the window, the script's "!ANSWER" lines and
// the transcript in console mode.
//
// Threads: the main thread only.
#include <functional>
#include <vector>

#include "YqString.h"

// A message with its buttons (YQMB_* of YqUiService.h); DoModal gives the
// YQID_* answer.
class CYqMessageDlg {
 public:
  CYqMessageDlg(YqStringView title, YqStringView text, unsigned type);
  int DoModal();

 private:
  YqString m_title, m_text;
  unsigned m_type;
};

// A warning with a check box ("do not ask again") and one button.
class CYqSelectMessageboxDlg {
 public:
  // width: of the dialog in pixels at 96 dots per inch.
  CYqSelectMessageboxDlg(int width, YqStringView title, YqStringView warning, YqStringView checkText,
                         YqStringView buttonText);
  // Called with the new state whenever the check box changes.
  void SetCheckChanged(std::function<void(bool)> onChange) { m_onChange = std::move(onChange); }
  void SetCheck(bool checked) { m_checked = checked; }
  // Shows it until the button is pressed; the button's answer (YQID_OK).
  int DoModal();
  bool GetCheck() const { return m_checked; }
  int width() const { return m_width; }

 private:
  int m_width;
  YqString m_title, m_warning, m_checkText, m_buttonText;
  bool m_checked = false;
  std::function<void(bool)> m_onChange;
};

// An export has finished: which files were written, and where.
class COutPutComplete {
 public:
  COutPutComplete(std::vector<YqString> files, YqStringView folder, YqStringView title, YqStringView message);
  void DoModal();
  // What the dialog says: the message, the files, the folder.
  YqString text() const;

 private:
  std::vector<YqString> m_files;
  YqString m_folder, m_title, m_message;
};
