#pragma once
// CYqFindEntResultPalette: the dockable results palette holding the results
// panel (CFinEntResultDlg). At most one exists (instance()); the palette set
// manager owns it.
//
// Threads: main thread only.
#include <memory>

#include "CYqRxPaletteSet.h"

class CFinEntResultDlg;
class FindEntHistory;

class CYqFindEntResultPalette : public CYqRxPaletteSet {
 public:
  CYqFindEntResultPalette();
  ~CYqFindEntResultPalette() override;

  static CYqFindEntResultPalette* instance();
  static CYqFindEntResultPalette* create();

  CFinEntResultDlg* panel() const { return m_panel.get(); }
  // The history its panel shows, handed once after create(): the panel is
  // made when both it and the palette's window exist.
  void setHistory(FindEntHistory& history);

  void OnCreate() override;
  void OnSize(int width, int height) override;
  void OnReset() override;

  static constexpr const char16_t* kToolId = u"{CA76A7FB-00BA-4F92-8FF0-075BFBD549D0}";

 private:
  FindEntHistory* m_history = nullptr;
  bool m_windowMade = false;
  std::unique_ptr<CFinEntResultDlg> m_panel;
};

// The results palette's reactors: FINDENTRESULT starting refreshes the
// list; a drawing gone hides the palette.
void attachFindEntResultReactors();
void detachFindEntResultReactors();
void createFindEntResultPalette(FindEntHistory& history);
void releaseFindEntResultPalette();
