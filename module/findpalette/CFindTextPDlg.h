#pragma once
// CFindTextPDlg: the dialog that fills the text find palette (template
// 60400). The upper half takes the search (Find box and its history, the
// Replace row of replace mode, the match boxes, the scope list with its
// area pick); the lower half lists the hits, steps through them, shows each
// inside its text and exports them.
//
// The search itself is a TextSearchSession on the current drawing: the
// hits are numbered, listed and marked. Replace and Replace All write
// through it with the questions of a replacement, and the answers hold
// until the search is reset (any change of the Find text, the scope or the
// boxes).
//
// While another drawing command runs (the other-command lock), clicks on
// the search controls are refused with a message.
//
// Threads: main thread only.
#include <memory>
#include <vector>

#include "CYqUiDialog.h"
#include "FindEntAreaPick.h"
#include "TextHit.h"
#include "TextReplaceRun.h"

class CFindListCtrl;
class FindReplaceQuestions;
class MarkList;
class TextSearchSession;

class CFindTextPDlg : public CYqUiCmdDialog, public FindAreaTarget {
 public:
  // Control ids of template 60400.
  enum : int {
    kFindBox = 60403, kReplaceBox = 60404, kScope = 60405, kFind = 60407, kReplace = 60408,
    kReplaceAll = 60409, kSelectArea = 60411, kList = 60416, kPickFind = 60433, kPickReplace = 60434,
    kLocate = 60436, kShowFrames = 60437, kExact = 60438, kMatchCase = 60439, kReplaceMode = 60440,
    kExport = 60441, kPrevious = 60442, kNext = 60443, kCounter = 60444, kScopeLabel = 60445,
    kZoomOnSelect = 60446, kShowNumbers = 60447, kReplaceLabel = 60450,
  };
  // The private messages and hot keys.
  enum : unsigned { kRefreshMessage = 11057 };
  enum : int { kFewerHotKey = 11035, kMoreHotKey = 11036 };
  // Scope list item values.
  enum Scope : int { kWholeDrawing = 0, kCurrentSpace = 1, kRectangle = 2, kIrregular = 3 };
  // Scope set kinds.
  enum : int { kReferenceEditing = 0, kBlockEditor = 1, kNormalDrawing = 2 };

  explicit CFindTextPDlg(YqResHandle res);
  ~CFindTextPDlg() override;

  // ---- operations of the palette and its reactors
  void setOtherCommandLock(bool lock) { m_otherLock = lock; }
  bool otherCommandLock() const { return m_otherLock; }
  // Find and Replace All enabled by the Find text and scope (never Replace
  // All in view mode); resets the search.
  void refreshButtons();
  void resetSearch(bool eraseAreaObjects);
  void clearHighlight();
  // Erases the marks (and the area outline when asked), redraws when asked
  // and something went. (The module's mark editor reactors stay attached
  // while it is loaded.)
  void clearMarks(bool eraseAreaObjects, bool update);
  void runFind();
  // Puts text first in the box's history (at most 6 entries) and shows it.
  void addToHistory(int boxId, YqStringView text);
  // The Find command with a document's remembered text: listed and searched
  // at once, without summary or area messages.
  void searchPreset(YqStringView text);
  // The Find command with nothing remembered: the buttons off until a text
  // is typed.
  void startEmpty();
  // A preselected text goes to the Find box.
  void takePreselectedText(YqStringView text);
  // FINDSELECT ended with these objects: the search is limited to them.
  void setSelectedObjects(std::vector<YqDbObjectId> ids);
  // FINDONESEL ended: the pick of one text for the box that asked.
  void pickTextNow();
  // KZEDITMODE and KZMODE started.
  void enterEditMode();
  void enterViewMode();
  // The document goes to the background: what is remembered of it, and the
  // palette emptied.
  YqString rememberedFindText() const;
  void emptyForOtherDocument();
  // The palette is hidden (its close button): settings written back, the
  // contents emptied.
  void onPaletteHidden();
  bool isClosing() const { return m_closing; }
  void setClosing(bool closing) { m_closing = closing; }
  // Lays the controls out for the dialog's size.
  void layoutControls(int width, int height);

  // ---- what the area picks write (FINDENTSELENT's text-area keywords)
  void setAreaRectangle(const YqGePoint3d& first, const YqGePoint3d& opposite) override;
  void setAreaPolygon(const std::vector<YqGePoint3d>& points) override;
  void focusAreaWindow() override { SetFocus(); }

  // ---- state, for the palette's tests and reactors
  const std::vector<TextHit>& hits() const;
  int currentIndex() const { return m_current; }
  size_t markCount() const;
  int scopeSetKind() const { return m_scopeSetKind; }
  bool isReplaceMode() const { return m_replaceMode; }

 protected:
  void OnInitDialog() override;
  void OnNotify(const YqUiNotification& n) override;
  bool PreTranslateMessage(const YqUiMessage& msg) override;
  void OnHotKey(int id) override;
  void OnMessage(unsigned message, long long wParam) override;
  void OnSize(int width, int height) override;
  void OnOK() override;
  void OnCancel() override {}

 private:
  // ---- controls (CFindTextPDlg.cpp)
  void fillScopeList();
  int scopeValue() const;
  void onScopeChanged();
  void setReplaceMode(bool on);
  void onFindTextChanged(bool fromHistory);
  void startTextPick(bool forReplaceBox);
  void startAreaPick();
  bool refuseWhileLocked(int controlId) const;
  void readFindText();
  void updateCounter();
  bool isViewMode() const;

  // ---- search and replace (CFindTextPDlgSearch.cpp)
  bool collectHits();
  bool gatherAreaEntities(std::vector<YqDbObjectId>& ids);
  void listFrom(size_t first);
  void showSummary();
  void onReplace();
  void onReplaceAll();
  void refreshRowsOf(size_t index);
  void refreshAllRows();
  void updateReplaceEnabling();
  TextReplaceRequest replaceRequest() const;
  uint32_t queryFlags() const;
  void clearArea();

  // ---- the list (CFindTextPDlgList.cpp)
  void onListClick(int row);
  void onListSelectionChanged();
  void locateCurrent();
  void showHit(size_t index);
  void stepTo(int row);
  void onMarkLookChanged(int boxId);
  void exportCsv();

  std::unique_ptr<CFindListCtrl> m_list;
  std::unique_ptr<MarkList> m_marks;

  YqString m_findText, m_replaceText;
  int m_scopeSetKind = kNormalDrawing;
  std::vector<YqDbObjectId> m_selectedIds;
  YqGePoint3d m_corner1, m_corner2;
  std::vector<YqGePoint3d> m_polygon;
  std::vector<YqDbObjectId> m_areaIds;

  std::vector<TextHit> m_newHits;  // the last query's hits, before they are listed
  int m_current = -1;
  int m_lastListed = -1;

  bool m_ignoreXref = false;
  std::unique_ptr<FindReplaceQuestions> m_ask;  // answers into m_ignoreXref
  std::unique_ptr<TextSearchSession> m_session;

  bool m_replaceMode = false;
  bool m_pickFind = false, m_pickReplace = false;
  bool m_closing = false, m_otherLock = false, m_autoSearch = false;
  bool m_replaceAllFlag = false, m_showSummary = true;
  int m_savedCmdEcho = 1;
};
