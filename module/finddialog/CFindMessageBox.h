#pragma once
// CFindMessageBox: the result summary of the Find and Replace dialog: a first
// line with the number of matches found and, when at least one was found, a
// second line with the number of objects changed and the ignored texts of
// external references. An information box titled "查找和替换".
//
// In the window it is dialog template 254 (FindDialogForm.h): the
// information icon in 1356, the first line in 1350 (moved up 5 pixels), the
// second in 1351 (shown only with at least one hit, moved up 10 pixels and
// made 10 taller) and OK. Elsewhere it is a message box of the UI service.
// Threads: main thread only.
#include "CYqUiDialog.h"
#include "YqString.h"

class CFindMessageBox : public CYqUiCmdDialog {
 public:
  static constexpr unsigned kTemplateId = 254;

  CFindMessageBox();
  // -1 omits hits or changed; ignored 0 appends nothing.
  void setTexts(long long hits, long long changed, long long ignored);
  // Shows the box; YQID_OK.
  int DoModal();

  const YqString& firstLine() const { return m_first; }
  const YqString& secondLine() const { return m_second; }
  long long hitCount() const { return m_hits; }
  // What the box shows: the first line, and the second when hits >= 1.
  YqString text() const;

  void OnInitDialog() override;
  void OnNotify(const YqUiNotification& n) override;

 private:
  YqString m_first;
  YqString m_second;
  long long m_hits = 0;
};
