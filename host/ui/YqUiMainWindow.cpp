#include "YqUiMainWindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStyle>
#include <QToolBar>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "CPtSystem.h"
#include "CYqRxPaletteSet.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqEdCloseQuestion.h"
#include "YqEdCommandLine.h"
#include "YqEdCommandLineHost.h"
#include "YqEdDisplay.h"
#include "YqEdInput.h"
#include "YqEdSelection.h"
#include "YqDbLayout.h"
#include "YqDbLayoutManager.h"
#include "YqDbLayoutManagerReactor.h"
#include "YqHostText.h"

#include "YqCmColor.h"
#include "YqUiCommandLine.h"
#include "YqUiDragDraw.h"
#include "YqUiGripDraw.h"
#include "YqEdDragShape.h"
#include "YqEdPickfirstHost.h"
#include "YqEdProgressHost.h"
#include "YqEdToolCommands.h"
#include "YqEdToolCommandsHost.h"
#include "YqUiKitHost.h"
#include "YqUiScene.h"
#include "YqUiHighlightDraw.h"
#include "YqUiPainterDraw.h"
#include "YqUiSnapMarker.h"
#include "YqUiDrawingView.h"
#include "YqUiStrings.h"

namespace {
QString text(YqHostText id) { return yqui::toQString(yqHostText(id)); }
QString windowTitleOf(const QString& name) {
  return name.isEmpty() ? QStringLiteral("yqhost") : name + QStringLiteral(" - yqhost");
}
bool hasChanges(const YqApDocument* doc) { return doc->database() && doc->database()->isModified(); }
}  // namespace

// The current layout of the shown document, however it was switched (a tab,
// LAYOUT_CONTROL or LAYOUT typed, a module): the view and the tabs follow.
class YqUiMainWindow::LayoutFollower : public YqDbLayoutManagerReactor {
 public:
  explicit LayoutFollower(YqUiMainWindow& window) : m_window(window) {}
  void layoutSwitched(const YqString& name, YqDbObjectId layoutId) override {
    YqApDocument* doc = m_window.m_document;
    if (doc && yqDocManagerPtr()->curDocument() == doc && layoutId.database() == doc->database())
      m_window.showLayout(yqui::toQString(name));
  }

 private:
  YqUiMainWindow& m_window;
};

// The menus' commands the toolbar shows too (with Zoom Extents).
struct YqUiMainWindow::MenuCommands {
  QAction* open;
  QAction* save;
  QAction* undo;
  QAction* redo;
};

YqUiMainWindow::YqUiMainWindow()
    : m_view(new YqUiDrawingView),
      m_commandLine(new YqUiCommandLine(this)),
      m_coordinates(new QLabel(this)),
      m_tabs(new QTabBar),
      m_docTabs(new QTabBar),
      m_keywordMenu(new QMenu(this)),
      m_snap(std::make_unique<YqUiSnapMarker>()) {
  buildViewArea();
  connectTabs();
  followLayoutSwitches();
  buildToolbar();
  const MenuCommands onToolbar = buildMenus();
  fillToolbar(onToolbar);
  followToolCommands();
  takeUserInput();
  dockCommandLine();
  buildStatusBar();
  followProgress();
  paintOverlay();
  trackCursor();
  followEdits();
  resize(1280, 800);
}

// The drawings' tabs over the view, the layouts' tabs under it.
void YqUiMainWindow::buildViewArea() {
  auto* centre = new QWidget(this);
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_docTabs);
  column->addWidget(m_view, 1);
  column->addWidget(m_tabs);
  m_tabs->setShape(QTabBar::RoundedSouth);
  m_tabs->setExpanding(false);
  setCentralWidget(centre);
  m_docTabs->setExpanding(false);
  m_docTabs->setDocumentMode(true);
}

// Choosing a tab runs its command at the command line.
void YqUiMainWindow::connectTabs() {
  connect(m_docTabs, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0) run({QStringLiteral("SWITCHDRAWING"), QString::number(index + 1)});
  });
  // A document's tab is made current by LAYOUT_CONTROL at the command line
  // (reactors hear it as typed; the view follows the switch); a drawing
  // that is no document only changes the view.
  connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
    if (index < 0) return;
    const QString name = m_tabs->tabData(index).toString();
    if (m_document)
      run({QStringLiteral("LAYOUT_CONTROL"), name});
    else
      m_view->setLayout(yqui::toYqString(name));
  });
}

// The shown document's layout, however it is switched: the view and the
// tabs follow (LayoutFollower).
void YqUiMainWindow::followLayoutSwitches() {
  m_layoutFollower = std::make_unique<LayoutFollower>(*this);
  yqdbHostApplicationServices()->layoutManager()->addReactor(m_layoutFollower.get());
}

// DXF files dropped on the window open; keys and the mouse over the view
// come to eventFilter.
void YqUiMainWindow::takeUserInput() {
  setAcceptDrops(true);
  m_view->setFocusPolicy(Qt::StrongFocus);
  m_view->installEventFilter(this);
}

void YqUiMainWindow::dockCommandLine() {
  auto* dock = new QDockWidget(this);
  dock->setObjectName(QStringLiteral("commandLine"));
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  dock->setWidget(m_commandLine);
  addDockWidget(Qt::BottomDockWidgetArea, dock);
  // A few lines of transcript; the drawing takes the rest.
  resizeDocks({dock}, {fontMetrics().lineSpacing() * 8}, Qt::Vertical);
}

// The cursor's coordinates, and a progress meter hidden while no long work
// runs.
void YqUiMainWindow::buildStatusBar() {
  statusBar()->addPermanentWidget(m_coordinates);
  m_progressLabel = new QLabel(this);
  m_progress = new QProgressBar(this);
  m_progress->setMaximumWidth(240);
  statusBar()->addWidget(m_progressLabel);
  statusBar()->addWidget(m_progress);
  m_progressLabel->hide();
  m_progress->hide();
}

// Long work on the main thread (opening a large drawing) shows its
// progress; the window paints it as it goes.
void YqUiMainWindow::followProgress() {
  yqedSetProgressListener([this](const YqEdProgress& p) {
    m_progressLabel->setVisible(p.shown);
    m_progress->setVisible(p.shown);
    if (p.shown) {
      m_progressLabel->setText(yqui::toQString(p.label));
      m_progress->setRange(p.minPos, p.maxPos);
      m_progress->setValue(p.pos);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
}

// The editor's highlights and temporary vectors over the drawing.
void YqUiMainWindow::paintOverlay() {
  m_view->onOverlay = [this](QPainter& p) {
    if (!m_document || yqDocManagerPtr()->curDocument() != m_document) return;
    const YqGiViewport& v = m_view->viewport();
    if (m_cursor && m_commandLine->waiting()) {
      if (yqedWaitingDrag().kind == YqEdDragShape::kPick) {
        // The pick box is as wide as the tolerance a click is picked with.
        const double half = yqedPickBoxHalfSize();
        const YqUiBox box{m_cursor->x - half, m_cursor->y - half, m_cursor->x + half, m_cursor->y + half};
        yquiPaintPick(p, v, *m_cursor, half, m_view->scene() ? m_view->scene()->pickAt(m_view->space(), box)
                                                              : YqDbObjectId());
      } else {
        // To the snap under the cursor, where a click would answer.
        const std::optional<YqEdSnap> snap = m_snap->snap();
        yquiPaintDrag(p, v, snap ? snap->point : *m_cursor);
      }
    }
    m_snap->paint(p, v);
    if (!yqedHighlighted().empty()) {
      YqUiHighlightDraw highlight;
      highlight.begin(&p, v);
      for (YqDbObjectId id : yqedHighlighted()) highlight.drawEntity(id);
      highlight.end();
    }
    if (!yqedTransients().empty()) {
      // Half opaque: the drawing under a filled one (the text an editor's
      // frame lies on) stays readable.
      p.save();
      p.setOpacity(0.5);
      YqUiPainterDraw transients;
      transients.begin(&p, v);
      for (YqGiDrawable* d : yqedTransients()) transients.draw(d);
      transients.end();
      p.restore();
    }
    for (const YqEdGrVector& g : yqedGrVectors()) {
      YqGePoint2d a, b;
      if (!v.toPixel(g.from, a) || !v.toPixel(g.to, b)) continue;
      const uint32_t rgb = YqCmColor::aciToRgb(g.color > 0 ? g.color : 7);
      p.setPen(QPen(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF), 1.0,
                    g.highlight ? Qt::DashLine : Qt::SolidLine));
      p.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    }
    yquiPaintGrips(p, v, m_document->pickfirst());  // over the highlights
  };
}

// The cursor's coordinates in the status bar.
void YqUiMainWindow::trackCursor() {
  m_view->onCursor = [this](const YqGePoint3d& world) {
    const YqGePoint3d p = curDatabase() ? curDatabase()->ucs().toUcs(world) : world;  // as typed
    m_coordinates->setText(QStringLiteral("%1, %2").arg(p.x, 0, 'f', 4).arg(p.y, 0, 'f', 4));
    m_cursor = world;
    // What the waiting request drags follows the cursor.
    if (yqedWaitingDrag().kind != YqEdDragShape::kNone) m_view->update();
  };
}

void YqUiMainWindow::followEdits() {
  // The view paints edits as the event loop turns; before a prompt waits it
  // paints them at once, so what the prompt shows is current.
  m_commandLine->beforeWaiting = [this] { m_view->applyEdits(); };
  // A drawing may change without a command (a palette's Replace All): its
  // state is looked at whenever the window's events are about to wait.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
          [this] { showChangedState(); });
}

YqUiMainWindow::~YqUiMainWindow() {
  yqedSetToolCommandsListener(nullptr);
  yqdbHostApplicationServices()->layoutManager()->removeReactor(m_layoutFollower.get());
  yqedSetProgressListener(nullptr);
  if (m_document) yqedSetDisplayListener(nullptr);
}

void YqUiMainWindow::showDrawing(YqDbDatabase* db, const QString& title) {
  m_view->setDatabase(db);
  setWindowTitle(windowTitleOf(title));
  const QSignalBlocker quiet(m_tabs);
  while (m_tabs->count() > 0) m_tabs->removeTab(0);
  if (!db) return;
  for (YqDbObjectId id : yqdbHostApplicationServices()->layoutManager()->layouts(db)) {
    YqDbObjectPointer<YqDbLayout> layout(id, YqDb::kForRead);
    if (!layout) continue;
    const YqString& name = layout->layoutName();
    const QString q = yqui::toQString(name);
    // Model space's tab speaks the window's language; the layout name stays its key.
    const bool model = layout->getBlockTableRecordId() == db->modelSpaceId();
    const int index = m_tabs->addTab(model ? text(YqHostText::kModelTab) : q);
    m_tabs->setTabData(index, q);
  }
  m_tabs->setCurrentIndex(0);
}

namespace {
// The local DXF files among what is dragged.
QStringList dxfFiles(const QMimeData* data) {
  QStringList files;
  if (!data) return files;
  for (const QUrl& url : data->urls()) {
    const QString path = url.toLocalFile();
    if (!path.isEmpty() && path.endsWith(QStringLiteral(".dxf"), Qt::CaseInsensitive)) files << path;
  }
  return files;
}
}  // namespace

void YqUiMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!dxfFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void YqUiMainWindow::dropEvent(QDropEvent* event) {
  for (const QString& path : dxfFiles(event->mimeData())) run({QStringLiteral("OPEN"), path});
  event->acceptProposedAction();
}

void YqUiMainWindow::setRecentFiles(const QStringList& paths) {
  m_recent->clear();
  for (const QString& path : paths)
    m_recent->addAction(path, this, [this, path] { run({QStringLiteral("OPEN"), path}); });
  m_recent->setEnabled(!paths.isEmpty());
}

QString YqUiMainWindow::documentTabText(const YqApDocument* doc) {
  return yqui::toQString(doc->docTitle()) + (hasChanges(doc) ? QStringLiteral("*") : QString());
}

QString YqUiMainWindow::documentTitle() const {
  return yqui::toQString(m_document->fileName()) + (hasChanges(m_document) ? QStringLiteral("*") : QString());
}

void YqUiMainWindow::showChangedState() {
  const std::vector<YqApDocument*> docs = yqDocManagerPtr()->documents();
  // A document closed before the window follows the next is not read.
  const bool shownOpen = m_document && std::find(docs.begin(), docs.end(), m_document) != docs.end();
  std::vector<bool> now;
  now.reserve(docs.size() + 1);
  for (const YqApDocument* d : docs) now.push_back(hasChanges(d));
  now.push_back(shownOpen && hasChanges(m_document));
  if (now == m_shownChanged) return;
  m_shownChanged = std::move(now);
  // Tabs that are not the open drawings (set for some other use) are left.
  if (m_docTabs->count() == static_cast<int>(docs.size()))
    for (int i = 0; i < m_docTabs->count(); ++i) {
      const QString tab = documentTabText(docs[static_cast<size_t>(i)]);
      if (m_docTabs->tabText(i) != tab) m_docTabs->setTabText(i, tab);
    }
  if (shownOpen) setWindowTitle(windowTitleOf(documentTitle()));
}

void YqUiMainWindow::setDocumentTabs(const QStringList& titles, int current) {
  m_shownChanged.clear();  // shown again at the next wait
  const QSignalBlocker quiet(m_docTabs);
  while (m_docTabs->count() > titles.size()) m_docTabs->removeTab(m_docTabs->count() - 1);
  for (int i = 0; i < titles.size(); ++i) {
    if (i < m_docTabs->count())
      m_docTabs->setTabText(i, titles[i]);
    else
      m_docTabs->addTab(titles[i]);
  }
  m_docTabs->setCurrentIndex(current);
}

void YqUiMainWindow::showDocument(YqApDocument* doc) {
  m_document = nullptr;
  m_shownChanged.clear();
  showDrawing(doc ? doc->database() : nullptr, QString());
  m_document = doc;
  if (doc) setWindowTitle(windowTitleOf(documentTitle()));
  if (doc) showLayout(yqui::toQString(yqdbHostApplicationServices()->layoutManager()->getActiveLayoutName(
               true, doc->database())));
  if (!doc) {
    m_view->onViewChanged = nullptr;
    yqedSetDisplayListener(nullptr);
    return;
  }
  // The view as the user moves it: the model the editor's calls read.
  // A document closed before the window follows the next is left alone.
  auto current = [this] { return m_document && yqDocManagerPtr()->curDocument() == m_document; };
  m_view->onViewChanged = [this, current] {
    if (m_syncing || !current()) return;
    const YqGiViewport& v = m_view->viewport();
    YqGePoint3d c;
    if (!v.isValid() || !v.toWorld(YqGePoint2d(v.widthPx() / 2.0, v.heightPx() / 2.0), c)) return;
    // The view's pixels for the drawing-view service (its pixel size).
    CPtSystem::instance()->setViewPixels(v.widthPx(), v.heightPx());
    YqEdView& model = m_document->view();
    model.center = YqGePoint3d(c.x, c.y, 0.0);
    model.height = v.heightPx() / v.pixelsPerUnit();
    model.aspect = static_cast<double>(v.widthPx()) / std::max(1, v.heightPx());
  };
  // The model as the editor's calls change it (a zoom to a found text): the
  // view follows.
  yqedSetDisplayListener([this, current] {
    if (!current()) return;
    const YqEdView model = m_document->view();
    const YqGiViewport& v = m_view->viewport();
    YqGePoint3d c;
    v.toWorld(YqGePoint2d(v.widthPx() / 2.0, v.heightPx() / 2.0), c);
    const double height = v.heightPx() / v.pixelsPerUnit();
    if (std::abs(model.center.x - c.x) <= 1e-9 * height && std::abs(model.center.y - c.y) <= 1e-9 * height &&
        std::abs(model.height - height) <= 1e-9 * height) {
      m_view->update();
      return;
    }
    m_syncing = true;
    const double halfH = model.height / 2.0, halfW = halfH * v.widthPx() / std::max(1, v.heightPx());
    m_view->zoomWindow(YqGePoint2d(model.center.x - halfW, model.center.y - halfH),
                       YqGePoint2d(model.center.x + halfW, model.center.y + halfH));
    m_syncing = false;
    // What the editor zoomed to is in the middle: an open modal dialog
    // moves off it.
    if (QWidget* dialog = QApplication::activeModalWidget()) uncoverViewMiddle(dialog);
  });
  m_view->onViewChanged();
}

void YqUiMainWindow::uncoverViewMiddle(QWidget* dialog) {
  const QRect view(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());
  const QRect middle(view.x() + view.width() / 3, view.y() + view.height() / 3, view.width() / 3, view.height() / 3);
  const QRect at = dialog->frameGeometry();
  if (!at.intersects(middle)) return;
  // Beside the middle third where the dialog fits within the window,
  // trying left, right, above, below; else it stays.
  const QRect within = frameGeometry();
  const int gap = 8;
  const QPoint places[] = {
      {middle.left() - gap - at.width(), at.y()},
      {middle.right() + gap, at.y()},
      {at.x(), middle.top() - gap - at.height()},
      {at.x(), middle.bottom() + gap},
  };
  for (const QPoint& p : places) {
    if (!within.contains(QRect(p, at.size()))) continue;
    dialog->move(dialog->pos() + (p - at.topLeft()));
    return;
  }
}

void YqUiMainWindow::showLayout(const QString& name) {
  for (int i = 0; i < m_tabs->count(); ++i) {
    if (m_tabs->tabData(i).toString().compare(name, Qt::CaseInsensitive) != 0) continue;
    const QSignalBlocker quiet(m_tabs);
    m_tabs->setCurrentIndex(i);
    m_view->setLayout(yqui::toYqString(m_tabs->tabData(i).toString()));
    return;
  }
}

void YqUiMainWindow::run(std::initializer_list<QString> lines) { m_commandLine->startCommand(lines); }

void YqUiMainWindow::answer(std::initializer_list<QString> lines) {
  for (const QString& line : lines) m_commandLine->enter(line);
}

namespace {
// A menu caption as a toolbar shows it: no mnemonic, no "...".
QString toolCaption(QString caption) {
  static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&|\\.\\.\\.$"));
  return caption.remove(mnemonic);
}

// The toolbar button of action, given its control id.
void giveControlId(QToolBar* bar, QAction* action, int id) {
  bar->addAction(action);
  if (QWidget* button = bar->widgetForAction(action)) button->setProperty(yqui::kControlIdProperty, id);
}
}  // namespace

// Empty until the menus' commands and the modules' go on it.
void YqUiMainWindow::buildToolbar() {
  m_tools = addToolBar(QString());
  m_tools->setObjectName(QStringLiteral("tools"));
  m_tools->setMovable(false);
  m_tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// File, Edit, View and Tools, with their shortcuts.
YqUiMainWindow::MenuCommands YqUiMainWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(text(YqHostText::kMenuFile));
  QAction* open = file->addAction(text(YqHostText::kMenuOpen), QKeySequence::Open, this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), text(YqHostText::kDrawingFilter));
    if (!path.isEmpty()) run({QStringLiteral("OPEN"), path});
  });
  QAction* save = file->addAction(text(YqHostText::kMenuSave), QKeySequence::Save, this,
                                  [this] { run({QStringLiteral("QSAVE")}); });
  file->addAction(text(YqHostText::kMenuSaveAs), this, [this] {
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(), text(YqHostText::kDrawingFilter));
    if (!path.isEmpty()) run({QStringLiteral("SAVEAS"), path});
  });
  file->addAction(text(YqHostText::kMenuClose), this, [this] { run({QStringLiteral("CLOSE")}); });
  m_recent = file->addMenu(text(YqHostText::kMenuRecent));
  m_recent->setEnabled(false);
  file->addSeparator();
  file->addAction(text(YqHostText::kMenuExit), this, [this] { close(); });
  QMenu* edit = menuBar()->addMenu(text(YqHostText::kMenuEdit));
  QAction* undo = edit->addAction(text(YqHostText::kMenuUndo), QKeySequence(Qt::CTRL | Qt::Key_Z), this,
                                  [this] { run({QStringLiteral("U")}); });
  QAction* redo = edit->addAction(text(YqHostText::kMenuRedo), QKeySequence(Qt::CTRL | Qt::Key_Y), this,
                                  [this] { run({QStringLiteral("REDO")}); });
  QMenu* view = menuBar()->addMenu(text(YqHostText::kMenuView));
  m_zoomExtents = view->addAction(text(YqHostText::kMenuZoomExtents), this, [this] { m_view->zoomExtents(); });
  view->addAction(text(YqHostText::kMenuZoomWindow), this, [this] { run({QStringLiteral("ZOOM"), QStringLiteral("_W")}); });
  view->addAction(text(YqHostText::kMenuZoomPrevious), this, [this] { run({QStringLiteral("ZOOM"), QStringLiteral("_P")}); });
  view->addAction(text(YqHostText::kMenuObjectSnaps), QKeySequence(Qt::Key_F3), this,
                  [this] { toggleObjectSnaps(); });
  // The modules' palettes, listed as they are when the menu opens.
  QMenu* palettes = view->addMenu(text(YqHostText::kMenuPalettes));
  connect(palettes, &QMenu::aboutToShow, this, [palettes] {
    palettes->clear();
    for (CYqRxPaletteSet* p : CYqRxPaletteSetManager::instance()->palettes()) {
      QAction* a = palettes->addAction(yqui::toQString(p->title()));
      a->setCheckable(true);
      a->setChecked(p->IsShown());
      QObject::connect(a, &QAction::triggered, palettes, [p](bool on) { p->Show(on); });
    }
  });
  QMenu* tools = menuBar()->addMenu(text(YqHostText::kMenuTools));
  tools->addAction(text(YqHostText::kMenuLoadModule), this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), text(YqHostText::kModuleFilter));
    if (!path.isEmpty()) run({QStringLiteral("YRX"), QStringLiteral("_Load"), path});
  });
  tools->addAction(text(YqHostText::kMenuModules), this, [this] { run({QStringLiteral("YRX"), QStringLiteral("?")}); });
  tools->addSeparator();  // the modules' commands follow
  m_toolsMenu = tools;
  return {open, save, undo, redo};
}

void YqUiMainWindow::fillToolbar(const MenuCommands& commands) {
  const auto toolAction = [this](QAction* action, QStyle::StandardPixmap icon, int id) {
    action->setIcon(style()->standardIcon(icon));
    action->setIconText(toolCaption(action->text()));
    giveControlId(m_tools, action, id);
  };
  toolAction(commands.open, QStyle::SP_DialogOpenButton, kToolOpen);
  toolAction(commands.save, QStyle::SP_DialogSaveButton, kToolSave);
  toolAction(commands.undo, QStyle::SP_ArrowBack, kToolUndo);
  toolAction(commands.redo, QStyle::SP_ArrowForward, kToolRedo);
  m_toolsEnd = m_tools->addSeparator();
  toolAction(m_zoomExtents, QStyle::SP_TitleBarMaxButton, kToolZoomExtents);
}

// The modules' tool commands as they stand, and again whenever they change.
void YqUiMainWindow::followToolCommands() {
  showToolCommands();
  yqedSetToolCommandsListener([this] { showToolCommands(); });
}

// The modules' tool commands, on the toolbar before Zoom Extents and at the
// end of Tools, as the list now stands.
void YqUiMainWindow::showToolCommands() {
  for (QAction* a : m_moduleActions) delete a;
  m_moduleActions.clear();
  for (const YqEdToolCommand& c : yqedToolCommands()) {
    const QString command = yqui::toQString(c.command);
    auto* action = new QAction(yqui::toQString(c.caption), this);
    action->setShortcut(QKeySequence(yqui::toQString(c.shortcut)));
    connect(action, &QAction::triggered, this, [this, command] { run({command}); });
    m_toolsMenu->addAction(action);
    m_tools->insertAction(m_toolsEnd, action);
    if (QWidget* button = m_tools->widgetForAction(action)) button->setProperty(yqui::kControlIdProperty, c.id);
    m_moduleActions.push_back(action);
  }
}

void YqUiMainWindow::closeWithoutAsking() {
  m_askBeforeClosing = false;
  close();
}

void YqUiMainWindow::closeEvent(QCloseEvent* event) {
  // Asked before anything ends, so Cancel leaves everything working; another
  // close while the question is open is refused.
  if (m_asking) return event->ignore();
  if (m_askBeforeClosing) {
    m_asking = true;
    const bool mayClose = yqedAskBeforeClosingAll();
    m_asking = false;
    if (!mayClose) return event->ignore();
  }
  m_commandLine->close();
  QMainWindow::closeEvent(event);
}

QString YqUiMainWindow::worldText(const QPointF& pixel) const {
  YqGePoint3d w;
  m_view->viewport().toWorld(YqGePoint2d(pixel.x(), pixel.y()), w);
  // "*": a world point, whatever the current UCS; to a tenth of a pixel,
  // what a click can mean, and no more digits than that.
  const double digits = std::ceil(std::log10(10.0 * m_view->viewport().pixelsPerUnit()));
  const int decimals = std::isfinite(digits) ? static_cast<int>(std::clamp(digits, 0.0, 12.0)) : 4;
  return QStringLiteral("*%1,%2").arg(w.x, 0, 'f', decimals).arg(w.y, 0, 'f', decimals);
}

void YqUiMainWindow::toggleObjectSnaps() {
  const bool on = yqedToggleObjectSnaps();
  YqEdCommandLine::instance().print(YqString(yqHostText(on ? YqHostText::kObjectSnapsOn
                                                           : YqHostText::kObjectSnapsOff)) + u"\n");
  if (m_snap->clear()) m_view->update();
}

bool YqUiMainWindow::viewMouse(QEvent* event) {
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  constexpr int kDragPx = 4;  // a smaller move is a click
  const YqStringView select = yqHostText(YqHostText::kSelectObjects);
  // No command runs: a click or a drag selects into the pickfirst set.
  const bool idle = YqEdCommandLine::instance().activeCommands().empty();
  const bool selecting = idle || m_commandLine->prompt() == yqui::toQString(select);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() == Qt::RightButton) return rightClick(mouse->globalPosition().toPoint());
      if (mouse->button() != Qt::LeftButton) return false;
      m_pressed = true;
      m_pressAt = at;
      return true;
    case QEvent::MouseMove:
      if (m_snap->track(*m_view, mouse->position())) m_view->update();
      if (!m_pressed) return false;
      if (selecting && (at - m_pressAt).manhattanLength() >= kDragPx)
        m_view->setRubberBand(QRect(m_pressAt, at), at.x() < m_pressAt.x());
      return false;  // the view still tells where the cursor is
    case QEvent::MouseButtonRelease: {
      if (mouse->button() != Qt::LeftButton || !m_pressed) return false;
      m_pressed = false;
      m_view->setRubberBand(QRect(), false);
      if (idle) {
        pickfirst(m_pressAt, at, (at - m_pressAt).manhattanLength() >= kDragPx);
        return true;
      }
      if (selecting && (at - m_pressAt).manhattanLength() >= kDragPx) {
        answer({at.x() < m_pressAt.x() ? QStringLiteral("C") : QStringLiteral("W"), worldText(m_pressAt),
             worldText(at)});
      } else {
        m_snap->track(*m_view, at);
        if (const std::optional<YqEdSnap> snap = m_snap->snap()) {
          const YqGePoint3d& p = snap->point;  // typed with every digit: the exact point
          m_snap->clear();
          answer({QStringLiteral("*%1,%2,%3").arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17).arg(p.z, 0, 'g', 17)});
        } else {
          answer({worldText(at)});
        }
      }
      return true;
    }
    default:
      return false;
  }
}

// Adds to the pickfirst set what a click at `to` (or a drag from `from`:
// to the right a window, to the left a crossing) takes.
void YqUiMainWindow::pickfirst(const QPoint& from, const QPoint& to, bool dragged) {
  YqGePoint3d a, b;
  if (!m_view->viewport().toWorld(YqGePoint2d(from.x(), from.y()), a) ||
      !m_view->viewport().toWorld(YqGePoint2d(to.x(), to.y()), b))
    return;
  if (dragged)
    yqedPickfirstAddArea(a, b, to.x() < from.x());
  else
    yqedPickfirstAddAt(b);
  m_view->update();
}

// A right click ends the answer (Enter), or when the waiting request takes
// keywords, offers them with Enter and Cancel.
bool YqUiMainWindow::rightClick(const QPoint& globalAt) {
  const auto keywords = YqEdCommandLineHost::waitingKeywords();
  if (keywords.empty()) {
    m_commandLine->enter(QString());
    return true;
  }
  m_keywordMenu->clear();
  m_keywordMenu->addAction(text(YqHostText::kMenuEnter), this, [this] { m_commandLine->enter(QString()); });
  m_keywordMenu->addAction(text(YqHostText::kMenuCancel), this, [this] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(m_commandLine->input(), &esc);
  });
  m_keywordMenu->addSeparator();
  for (const auto& [shown, answer] : keywords) {
    const QString reply = yqui::toQString(answer);
    m_keywordMenu->addAction(yqui::toQString(shown), this, [this, reply] { m_commandLine->enter(reply); });
  }
  m_keywordMenu->popup(globalAt);
  return true;
}

// Typing over the drawing types at the command line.
bool YqUiMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_view && (event->type() == QEvent::MouseButtonPress ||
                            event->type() == QEvent::MouseMove ||
                            event->type() == QEvent::MouseButtonRelease))
    return viewMouse(event);
  if (watched == m_view && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F3) return toggleObjectSnaps(), true;
    // Esc with no command running also tells the palettes, and lets go of
    // the picked objects and highlights.
    if (key->key() == Qt::Key_Escape && YqEdCommandLine::instance().activeCommands().empty()) {
      CYqRxPaletteSetManager::instance()->sendToShown(YQ_PALETTE_ESCAPE);
      yqedSSSetFirst(nullptr, nullptr);
      for (const YqDbObjectId id : std::vector<YqDbObjectId>(yqedHighlighted())) {
        yqds_name name;
        if (yqdbGetGdsName(name, id) == Yqx::eOk) yqedRedraw(name, 4);
      }
    }
    QLineEdit* input = m_commandLine->input();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape ||
        !key->text().isEmpty()) {
      input->setFocus(Qt::OtherFocusReason);
      QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
      QCoreApplication::sendEvent(input, &copy);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}
