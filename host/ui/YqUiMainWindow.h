#pragma once
// YqUiMainWindow: the host's window: the drawing view in the middle with the
// drawing's layouts as tabs under it (Model first, in tab order), the
// command line docked below, the cursor's coordinates in the status bar.
// Keys typed while the view has the focus go to the command line, as in
// every CAD program, and so do the mouse's answers: a left click answers
// the waiting prompt with its world point (a point, or a pick at a selection
// prompt, moved to the object snap shown under the cursor while a point is
// asked and snaps are on: F3); a left drag at a selection prompt selects by window (dragged to
// the right) or crossing (to the left), drawn as a rubber band. The menus
// (with their shortcuts), the toolbar (with the modules' tool commands) and
// a document's layout tabs run host commands at the command line (OPEN,
// QSAVE, SAVEAS, CLOSE, U, LAYOUT_CONTROL), a running command cancelled
// first, so command reactors see them as typed ones; DXF
// files dropped on the window are opened the same way.
// Closing the window (its close box, File > Exit) first asks, for each open
// drawing with changes, whether to save them (YqEdCloseQuestion.h): Cancel,
// or a save that failed, keeps the window open with its drawings and the
// command loop as they were. Then it ends the command line's input, so the
// command loop returns. The drawings' tabs and the window's title show "*"
// after the name of a drawing with changes not saved, looked at each time
// the window's events are about to wait (a palette changes a drawing
// without a command).
//
// Threads: the GUI thread only.
#include <QMainWindow>
#include <memory>
#include <optional>
#include <vector>

#include "YqGePoint3d.h"

class QLabel;
class QTabBar;
class YqApDocument;
class YqDbDatabase;
class YqUiCommandLine;
class YqUiDrawingView;
class YqUiSnapMarker;

class YqUiMainWindow : public QMainWindow {
 public:
  // Control ids of the host's toolbar buttons ("~ID" clicks them).
  enum ToolId { kToolOpen = 57601, kToolSave = 57603, kToolUndo = 57643, kToolRedo = 57644, kToolZoomExtents = 59001 };

  YqUiMainWindow();
  ~YqUiMainWindow() override;

  YqUiDrawingView* view() const { return m_view; }
  YqUiCommandLine* commandLine() const { return m_commandLine; }
  // Shows a drawing (not owned; null shows none) under title, in model
  // space, with its layouts as tabs.
  void showDrawing(YqDbDatabase* db, const QString& title);
  // The layouts as tabs: choosing one of a document's runs LAYOUT_CONTROL at
  // the command line; the tab and the view follow the document's current
  // layout, however it changes.
  QTabBar* layoutTabs() const { return m_tabs; }
  // The open drawings as tabs over the view, current one selected; choosing
  // another runs SWITCHDRAWING at the command line.
  void setDocumentTabs(const QStringList& titles, int current);
  QTabBar* documentTabs() const { return m_docTabs; }
  // An open drawing's tab text: its file name, "*" after it while it has
  // changes not saved.
  static QString documentTabText(const YqApDocument* doc);
  // Closes the window without asking about changes (the program closes it
  // itself, after --grab's picture).
  void closeWithoutAsking();
  // The status bar's progress meter (hidden while no long work runs).
  class QProgressBar* progressBar() const { return m_progress; }
  // What a right click over the drawing offers while a request takes
  // keywords: Enter, Cancel and the keywords.
  class QMenu* keywordMenu() const { return m_keywordMenu; }
  // The drawings opened lately, newest first, under File; choosing one runs
  // OPEN with its path.
  void setRecentFiles(const QStringList& paths);
  // Shows a document's drawing in its current layout and keeps the view and
  // the document's view model (YqEdView, what the editor's zoom calls
  // change) the same, both ways; null shows nothing.
  void showDocument(YqApDocument* doc);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The constructor's parts, in the order it calls them.
  struct MenuCommands;
  void buildViewArea();
  void connectTabs();
  void followLayoutSwitches();
  void buildToolbar();
  MenuCommands buildMenus();
  void fillToolbar(const MenuCommands& commands);
  void followToolCommands();
  void takeUserInput();
  void dockCommandLine();
  void buildStatusBar();
  void followProgress();
  void paintOverlay();
  void trackCursor();
  void followEdits();

  void showToolCommands();
  // What a left press, move or release over the view does.
  bool viewMouse(QEvent* event);
  bool rightClick(const QPoint& globalAt);
  void pickfirst(const QPoint& from, const QPoint& to, bool dragged);
  QString worldText(const QPointF& pixel) const;
  // F3: object snaps on or off, said on the command line.
  void toggleObjectSnaps();
  // Types a command and its answers at the command line, a command still
  // running cancelled first.
  void run(std::initializer_list<QString> lines);
  // Types answers to the waiting request.
  void answer(std::initializer_list<QString> lines);
  // Moves a dialog that covers the middle third of the view beside it.
  void uncoverViewMiddle(QWidget* dialog);
  // Selects the tab of the layout name (any case) and shows it, quietly.
  void showLayout(const QString& name);
  // The "*" of the drawings with changes on their tabs and in the title,
  // when their state changed since last shown.
  void showChangedState();
  // The window's title for the shown document.
  QString documentTitle() const;
  class LayoutFollower;
  std::unique_ptr<LayoutFollower> m_layoutFollower;
  YqUiDrawingView* m_view;
  YqUiCommandLine* m_commandLine;
  QLabel* m_coordinates;
  QLabel* m_progressLabel;
  class QProgressBar* m_progress;
  QTabBar* m_tabs;
  QTabBar* m_docTabs;
  class QMenu* m_recent = nullptr;
  class QMenu* m_keywordMenu;
  class QToolBar* m_tools = nullptr;
  class QMenu* m_toolsMenu = nullptr;
  class QAction* m_toolsEnd = nullptr;     // the modules' buttons go before it
  class QAction* m_zoomExtents = nullptr;
  std::vector<class QAction*> m_moduleActions;
  YqApDocument* m_document = nullptr;
  // The changed state as last shown: one flag per open drawing, then the
  // shown document's.
  std::vector<bool> m_shownChanged;
  bool m_askBeforeClosing = true;
  bool m_asking = false;  // the close question is open
  bool m_syncing = false;  // one side is being set from the other
  bool m_pressed = false;
  std::optional<YqGePoint3d> m_cursor;  // the world point under the mouse
  QPoint m_pressAt;
  std::unique_ptr<YqUiSnapMarker> m_snap;  // the snap under the cursor while a point is asked
};
