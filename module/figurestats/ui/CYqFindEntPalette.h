#pragma once
// CYqFindEntPalette: the dockable statistics palette holding the statistics
// panel (CFindEntDlg). At most one exists (instance()); the palette set
// manager owns it.
//
// Threads: main thread only.
#include <memory>

#include "CYqRxPaletteSet.h"

class CFindEntDlg;
class FindEntHistory;

class CYqFindEntPalette : public CYqRxPaletteSet {
 public:
  CYqFindEntPalette();
  ~CYqFindEntPalette() override;

  static CYqFindEntPalette* instance();
  // Made and appended to the palette set manager under its title; null
  // when the manager does not take it.
  static CYqFindEntPalette* create();

  CFindEntDlg* panel() const { return m_panel.get(); }
  // The history its panel shows, handed once after create(): the panel is
  // made when both it and the palette's window exist.
  void setHistory(FindEntHistory& history);

  void OnCreate() override;
  void OnSize(int width, int height) override;
  void OnReset() override;
  void OnClosing() override;
  void OnHostMessage(unsigned message) override;

  static constexpr const char16_t* kToolId = u"{C83DAA08-ED8D-40DE-8BDE-B231A71205F1}";

 private:
  FindEntHistory* m_history = nullptr;
  bool m_windowMade = false;
  std::unique_ptr<CFindEntDlg> m_panel;
};
