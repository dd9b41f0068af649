#pragma once
// CYqTextFindDlg: the modal form of text search (template 237), run by
// FindCmd. It searches the result store of the current drawing like the
// text palette, with every search option as a check box (kept in the
// profile), the kinds of text to list, a scope list (the whole drawing, the
// current space or layout, selected objects), find-next stepping or a result
// list, Replace All with the questions of a replacement and the summary box.
// The Find and Replace texts outlive it in the host's global text variables
// "g_findtext" and "g_findreplace".
//
// In console mode a script drives it by control id while it is open.
//
// Threads: main thread only.
#include <memory>
#include <vector>

#include "CYqUiDialog.h"
#include "SearchOptions.h"
#include "TextHit.h"
#include "TextReplaceRun.h"

class FindReplaceQuestions;
class TextSearchSession;

class CYqTextFindDlg : public CYqUiCmdDialog {
 public:
  enum : int {
    kFindBox = 2001, kReplaceBox = 2002, kScope = 2003, kFind = 2005, kReplaceAll = 2007,
    kClose = 2, kSelectObjects = 2034, kPickFind = 49037, kPickReplace = 49038, kZoom = 1060,
    kListMode = 2040, kOptions = 2041, kSearchFrame = 2044, kKindFrame = 2045, kList = 2046,
    kFirstOption = 4001, kLastOption = 4014,
  };
  enum : int { kFewerHotKey = 11035, kMoreHotKey = 11036 };
  enum Scope : int { kWholeDrawing = 0, kCurrentSpace = 1, kSelectedObjects = 2 };

  explicit CYqTextFindDlg(YqResHandle res);
  ~CYqTextFindDlg() override;

  // Objects preselected by the command (the scope offers and starts with
  // them).
  void addSelectedObjects(const std::vector<YqDbObjectId>& ids);

  // ---- state, for tests
  const std::vector<TextHit>& hits() const;
  bool isExpanded() const { return m_expanded; }
  bool isListMode() const { return m_listMode; }

 protected:
  void OnInitDialog() override;
  void OnNotify(const YqUiNotification& n) override;
  bool PreTranslateMessage(const YqUiMessage& msg) override;
  void OnHotKey(int id) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // ---- controls (CYqTextFindDlg.cpp)
  void fillScopeList();
  int scopeValue() const;
  void readOptions();
  void showOptions(bool expand);
  void setListMode(bool on);
  void moveControls(const int* ids, size_t count, int dy);
  void refreshFindButton();
  void selectObjects();
  void pickText(bool forReplace);
  void readTexts();
  void writeGlobalTexts();
  void addToHistory(int boxId, YqStringView text);
  void close();

  // ---- search (CYqTextFindDlgSearch.cpp)
  void resetSearch();
  bool collectHits();
  void onFind();
  void onReplaceAll();
  void listRow(size_t index);
  void listRest();
  void showHit(size_t index);
  void zoomToCurrent();
  void refreshRows();
  void showSummary();
  TextReplaceRequest replaceRequest() const;
  void clearHighlight();

  SearchOptions m_options;
  YqString m_findText, m_replaceText;
  int m_scopeSetKind = 2;
  std::vector<YqDbObjectId> m_selectedIds;
  size_t m_listed = 0;  // hits listed so far (find-next stepping lists one per press)
  bool m_searched = false;
  int m_current = -1;
  bool m_ignoreXref = false;
  std::unique_ptr<FindReplaceQuestions> m_ask;  // answers into m_ignoreXref
  std::unique_ptr<TextSearchSession> m_session;
  bool m_expanded = false;
  bool m_listMode = false;
  bool m_closing = false;
  int m_savedCmdEcho = 1;
};
