#pragma once
// Palette sets: the dockable windows of modules, docked in the host's frame
// (a Qt dock widget each). A module derives its palette from CYqRxPaletteSet,
// makes its dialog in OnCreate and lays it out in OnSize, and appends the
// palette to the manager, which owns it from then on:
//
//   auto* p = new CMyPalette;
//   if (CYqRxPaletteSetManager::instance()->Append(p, title)) {
//     p->SetTitleBarLocation(0);
//     p->DockControlBar(YQ_DOCKBAR_LEFT, ...getLeftSuggestRect());
//   }
//
// What the host does to every palette:
//   - its close button hides it (OnHide, which must hide it: Show(false));
//   - OnClosing when its set is destroyed (Remove, module unload, exit);
//   - OnReset on every shown palette when another drawing becomes current;
//   - OnHostMessage(YQ_PALETTE_ESCAPE) on every shown palette when the user
//     presses Esc in the drawing view while no command runs.
// Without a window (console mode) the palettes live off screen: their
// windows are made when first shown, and scripts drive them by control id.
// Where each palette was docked, and whether it was shown, is kept in the
// user's profile by its tool id.
//
// Threads: the GUI (main) thread only.
#include <vector>

#include "CYqUiWnd.h"

// The frame's dock bars.
enum : unsigned {
  YQ_DOCKBAR_TOP = 59419,
  YQ_DOCKBAR_LEFT = 59420,
  YQ_DOCKBAR_RIGHT = 59421,
  YQ_DOCKBAR_BOTTOM = 59422,
};
// The palette framework's own message: Esc in the drawing view.
enum : unsigned { YQ_PALETTE_ESCAPE = 0x8006 };

class CYvUiDockControlBar : public CYqUiWnd {
 public:
  // Docks the bar at dockBar (YQ_DOCKBAR_*), rect its suggested size
  // (null: its own). It stays hidden until shown.
  void DockControlBar(unsigned dockBar, const YqUiRect* rect);
  // Floats it at rect (screen pixels).
  void FloatControlBar(const YqUiRect& rect);
  bool IsFloating() const;

 protected:
  CYvUiDockControlBar() = default;
  class YqUiPaletteDock* m_dock = nullptr;  // made when the bar is first needed
  unsigned m_dockBar = YQ_DOCKBAR_LEFT;
  YqUiRect m_suggested;
  YqUiRect m_floating{50, 50, 400, 600};
};

class CYvUiPaletteSet : public CYvUiDockControlBar {
 public:
  // 0: the title bar on top, 1: on the left (a vertical title bar).
  void SetTitleBarLocation(int location);
  int GetTitleBarLocation() const { return m_titleBarLocation; }

 protected:
  CYvUiPaletteSet() = default;

 private:
  int m_titleBarLocation = 0;
};

class CYqRxPaletteSet : public CYvUiPaletteSet {
 public:
  // toolId names the palette for the kept state ("{GUID}").
  explicit CYqRxPaletteSet(YqStringView toolId);
  ~CYqRxPaletteSet() override;

  const YqString& toolId() const { return m_toolId; }
  YqString title() const { return m_title; }

  // Shows or hides it in the frame (the frame's layout follows).
  void Show(bool show);
  bool IsShown() const;
  YqUiRect GetClientRect() const;
  void SetMinSize(int width, int height);
  // Where it floats when first undocked (screen pixels).
  void SetFloatingRect(const YqUiRect& rect);
  const YqUiRect& floatingRect() const { return m_floating; }

  // Its window has been made: make the child dialog here (Create with this
  // palette as parent).
  virtual void OnCreate() {}
  virtual void OnSize(int width, int height) { (void)width; (void)height; }
  // The close button: hides it.
  virtual void OnHide() { Show(false); }
  // Its set goes (the window follows).
  virtual void OnClosing() {}
  virtual void OnReset() {}
  virtual void OnHostMessage(unsigned message) { (void)message; }

 private:
  friend class CYqRxPaletteSetManager;
  bool makeWindow();
  void shareSide();
  YqString m_toolId;
  YqString m_title;
  int m_minWidth = 0, m_minHeight = 0;
  bool m_wantShown = false;
};

class CYqRxPaletteSetManager {
 public:
  static CYqRxPaletteSetManager* instance();
  // Takes palette (owned from now on) under title; the palette, or null
  // when another palette has its tool id (palette is deleted then).
  CYqRxPaletteSet* Append(CYqRxPaletteSet* palette, YqStringView title);
  // Closes and deletes palette (OnClosing first); false if not appended.
  bool Remove(CYqRxPaletteSet* palette);
  // A rectangle for a palette docked at the left of the frame.
  YqUiRect getLeftSuggestRect() const;
  const std::vector<CYqRxPaletteSet*>& palettes() const { return m_palettes; }
  // The shown palettes, in the order they were appended.
  std::vector<CYqRxPaletteSet*> shownPalettes() const;

  // Host side: OnReset or OnHostMessage on every shown palette; all closed
  // and deleted (before the application goes).
  void resetShown();
  void sendToShown(unsigned message);
  void removeAll();

 private:
  std::vector<CYqRxPaletteSet*> m_palettes;
};
