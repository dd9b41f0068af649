#pragma once
// YqUiMainWindow: the host's window: the drawing view in the middle, the
// command line docked below it, the cursor's coordinates in the status bar.
// Keys typed while the view has the focus go to the command line, as in
// every CAD program. Closing the window ends the command line's input, so
// the command loop returns.
//
// Threads: the GUI thread only.
#include <QMainWindow>

class QLabel;
class YqDbDatabase;
class YqUiCommandLine;
class YqUiDrawingView;

class YqUiMainWindow : public QMainWindow {
 public:
  YqUiMainWindow();
  ~YqUiMainWindow() override;

  YqUiDrawingView* view() const { return m_view; }
  YqUiCommandLine* commandLine() const { return m_commandLine; }
  // Shows a drawing (not owned; null shows none) under title.
  void showDrawing(YqDbDatabase* db, const QString& title);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  YqUiDrawingView* m_view;
  YqUiCommandLine* m_commandLine;
  QLabel* m_coordinates;
};
