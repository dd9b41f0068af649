#pragma once
// CFindEntDlg: the statistics panel (template 61040) inside the statistics
// palette. The user picks the sample figure (FINDENTSELENT hands the picks
// over, setSamples), names the count, chooses where to look (the whole
// drawing, the current space or layout, a rectangle or an irregular area
// picked through FINDENTSELENT) and the match options, and searches: the
// occurrences are listed top to bottom, numbered with statistics marks,
// stepped through with a zoom and a red frame, and can be stored by name in
// the drawing's history (FindEntHistory).
//
// Threads: main thread only.
#include <vector>

#include "CYqUiDialog.h"
#include "FindEntAreaPick.h"
#include "FindEntHistory.h"
#include "MarkList.h"

class CFindEntDlg : public CYqUiDialog, public FindAreaTarget {
 public:
  enum : int {
    kPick = 61043, kSelectArea = 61044, kSearch = 61045, kName = 61041, kPreview = 61042, kScope = 61046,
    kList = 61059, kSameLayer = 5000, kExcludeCounted = 5001, kScaleLimit = 5002, kScaleValue = 5003,
    kScaleLabel = 5004, kStatus = 5007, kShowPins = 60437, kEnlarge = 61068, kShowNumbers = 61069,
    kSameAttribute = 61124, kStore = 5005, kResults = 5006, kPrevious = 5008, kNext = 5009,
  };
  // Scope item values (the engine's scope codes); 4 when none is chosen.
  enum : int { kWholeDrawing = 0, kRectangle = 1, kCurrentSpace = 2, kIrregular = 3, kNoScope = 4 };

  CFindEntDlg(YqResHandle res, FindEntHistory& history);
  ~CFindEntDlg() override;

  // The picked samples (FINDENTSELENT's end).
  void setSamples(const std::vector<YqDbObjectId>& ids);
  // A new pick: everything of the last search goes (marks too), then the
  // pick starts unless only the reset is asked.
  void resetPanel();
  void startSamplePick();
  // Erases the marks and the area display.
  void eraseMarks();
  // An entity of an occurrence was erased: the occurrence goes.
  void dropOccurrenceOf(YqDbObjectId id);

  void setAreaRectangle(const YqGePoint3d& first, const YqGePoint3d& opposite) override;
  void setAreaPolygon(const std::vector<YqGePoint3d>& points) override;
  void focusAreaWindow() override { SetFocus(); }
  // The list takes the height the palette gives; the buttons under it stay
  // at the bottom.
  void layoutControls(int height);
  // The least height that shows every control and a few rows of the list.
  static int minimumHeight();

  // ---- state, for tests
  const std::vector<YqDbObjectId>& samples() const { return m_samples; }
  const FindEntRecord& currentRecord() const { return m_record; }
  size_t markCount() const { return m_marks.size(); }
  int currentIndex() const { return m_current; }
  // The name check of the panel (trimmed; empty or with a forbidden
  // character refused with its message); the trimmed name when it passes.
  bool checkName(YqString& name) const;

 protected:
  void OnInitDialog() override;
  void OnNotify(const YqUiNotification& n) override;
  bool PreTranslateMessage(const YqUiMessage& msg) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  int scopeValue() const;
  void onScopeChanged();
  void setStatus(long long count, long long current);
  void saveOptions();
  bool checkArea(int scope) const;
  void search();
  void switchToSamplesSpace();
  void listHits();
  void placeMarks();
  void step(int row, bool zoom);
  void store();
  void setMarkLook();
  YqString proposedName() const;

  FindEntHistory& m_history;
  std::vector<YqDbObjectId> m_samples;
  YqGePoint3d m_corner1, m_corner2;
  std::vector<YqGePoint3d> m_polygon;
  FindEntRecord m_record;
  bool m_found = false;     // the last search ran and found occurrences
  bool m_newSamples = false;
  int m_current = -1;
  bool m_zoomAllowed = false;
  MarkList m_marks;
  class YqDbDatabase* m_markedDb = nullptr;  // where the erase follower is attached
};
