#pragma once
// CYqUiWnd: a window or a control of the host's window kit, addressed the
// classic way (by id inside its dialog, text, enabled, shown, rectangle).
// The kit's widgets are Qt's; a module uses these calls and needs no Qt
// header. Rectangles are in pixels of the parent's client area.
//
// Threads: the GUI (main) thread only.
#include "YqString.h"

class QWidget;

struct YqUiRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const YqUiRect&) const = default;
};

// A size given at 96 dots per inch, scaled to the screen's.
int YvUiGetCtrlDPISize(int size);

class CYqUiWnd {
 public:
  explicit CYqUiWnd(QWidget* widget = nullptr) : m_widget(widget) {}
  virtual ~CYqUiWnd() = default;
  CYqUiWnd(const CYqUiWnd&) = delete;
  CYqUiWnd& operator=(const CYqUiWnd&) = delete;

  QWidget* widget() const { return m_widget; }
  int GetDlgCtrlID() const;

  void SetWindowText(YqStringView text);
  YqString GetWindowText() const;
  void EnableWindow(bool enable = true);
  bool IsWindowEnabled() const;
  void ShowWindow(bool show);
  // Shown on screen: itself and every window it lies in.
  bool IsWindowVisible() const;
  YqUiRect GetWindowRect() const;
  // Moves and sizes it; the stacking order stays.
  void MoveWindow(const YqUiRect& rect);
  void SetFocus();
  bool HasFocus() const;
  void SetToolTip(YqStringView text);
  YqString GetToolTip() const;

 protected:
  void setWidget(QWidget* widget) { m_widget = widget; }

 private:
  QWidget* m_widget;
};
