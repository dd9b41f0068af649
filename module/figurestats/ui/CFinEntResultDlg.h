#pragma once
// CFinEntResultDlg: the statistics results panel (template 61051) inside
// the results palette: the stored results of the current drawing (number,
// name, count and a delete action), the occurrences of the one clicked
// (zoomed to on a double click), and the two CSV exports: the history and
// one result's occurrence table.
//
// Threads: main thread only.
#include "CYqUiDialog.h"

class FindEntHistory;
struct FindEntRecord;

class CFinEntResultDlg : public CYqUiDialog {
 public:
  enum : int {
    kRecords = 61052, kOccurrences = 61060, kName = 61062, kRecordsFrame = 61063, kOccurrencesFrame = 61064,
    kExportHistory = 61053, kExportOccurrences = 61125, kEnlarge = 61123,
  };

  CFinEntResultDlg(YqResHandle res, FindEntHistory& history);
  ~CFinEntResultDlg() override;

  // The records list made again from the current drawing's history.
  void refresh();
  const FindEntRecord* selectedRecord() const { return m_selected; }

 protected:
  void OnInitDialog() override;
  void OnNotify(const YqUiNotification& n) override;
  bool PreTranslateMessage(const YqUiMessage& msg) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void select(int row);
  void remove(int row);
  void exportHistory();
  void exportOccurrences();

  FindEntHistory& m_history;
  const FindEntRecord* m_selected = nullptr;
};
