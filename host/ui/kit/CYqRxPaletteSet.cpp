// Palette sets as dock widgets of the frame, and their manager.
#include "CYqRxPaletteSet.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QResizeEvent>
#include <algorithm>

#include "YqApDocManager.h"
#include "YqApDocManagerReactor.h"
#include "YqUiKitHost.h"
#include "YqUiStrings.h"

using yqui::toQString;

// The dock of a palette: its close button hides the palette through the
// palette's own OnHide; its client area's size goes to OnSize.
class YqUiPaletteDock : public QDockWidget {
 public:
  YqUiPaletteDock(CYqRxPaletteSet* palette, QWidget* parent) : QDockWidget(parent), m_palette(palette) {
    m_client = new QWidget(this);
    m_client->installEventFilter(this);
    setWidget(m_client);
    // The first time the user floats it, it goes where the palette asked.
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
      if (!floating || m_floatedOnce) return;
      m_floatedOnce = true;
      const YqUiRect r = m_palette->floatingRect();
      setGeometry(r.left, r.top, r.width(), r.height());
    });
  }
  QWidget* client() const { return m_client; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    m_palette->OnHide();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_client && event->type() == QEvent::Resize) {
      const QSize s = static_cast<QResizeEvent*>(event)->size();
      m_palette->OnSize(s.width(), s.height());
    }
    return false;
  }

 private:
  CYqRxPaletteSet* m_palette;
  QWidget* m_client;
  bool m_floatedOnce = false;
};

namespace {
Qt::DockWidgetArea areaOf(unsigned dockBar) {
  switch (dockBar) {
    case YQ_DOCKBAR_TOP: return Qt::TopDockWidgetArea;
    case YQ_DOCKBAR_RIGHT: return Qt::RightDockWidgetArea;
    case YQ_DOCKBAR_BOTTOM: return Qt::BottomDockWidgetArea;
    default: return Qt::LeftDockWidgetArea;
  }
}

// The palettes hear when another drawing becomes current.
class PaletteDocReactor : public YqApDocManagerReactor {
 public:
  void documentBecameCurrent(YqApDocument*) override { CYqRxPaletteSetManager::instance()->resetShown(); }
};
PaletteDocReactor g_docReactor;
}  // namespace

// --- dock bars

void CYvUiDockControlBar::DockControlBar(unsigned dockBar, const YqUiRect* rect) {
  m_dockBar = dockBar;
  if (rect) m_suggested = *rect;
  if (!m_dock) return;
  QMainWindow* frame = yqui::frame();
  m_dock->setFloating(false);
  frame->addDockWidget(areaOf(dockBar), m_dock);
  if (rect && rect->width() > 0) frame->resizeDocks({m_dock}, {rect->width()}, Qt::Horizontal);
}

void CYvUiDockControlBar::FloatControlBar(const YqUiRect& rect) {
  m_floating = rect;
  if (!m_dock) return;
  m_dock->setFloating(true);
  m_dock->setGeometry(rect.left, rect.top, rect.width(), rect.height());
}

bool CYvUiDockControlBar::IsFloating() const { return m_dock && m_dock->isFloating(); }

void CYvUiPaletteSet::SetTitleBarLocation(int location) {
  m_titleBarLocation = location == 1 ? 1 : 0;
  if (!m_dock) return;
  QDockWidget::DockWidgetFeatures f = m_dock->features();
  f.setFlag(QDockWidget::DockWidgetVerticalTitleBar, m_titleBarLocation == 1);
  m_dock->setFeatures(f);
}

// --- palette sets

CYqRxPaletteSet::CYqRxPaletteSet(YqStringView toolId) : m_toolId(toolId) {}

CYqRxPaletteSet::~CYqRxPaletteSet() {
  YqUiPaletteDock* dock = m_dock;
  m_dock = nullptr;
  setWidget(nullptr);
  delete dock;
}

bool CYqRxPaletteSet::makeWindow() {
  if (m_dock) return true;
  QMainWindow* frame = yqui::frame();
  if (!frame) return false;
  m_dock = new YqUiPaletteDock(this, frame);
  m_dock->setObjectName(toQString(m_toolId));
  m_dock->setWindowTitle(toQString(m_title));
  m_dock->hide();
  setWidget(m_dock->client());
  m_dock->client()->setMinimumSize(m_minWidth, m_minHeight);
  SetTitleBarLocation(GetTitleBarLocation());
  frame->addDockWidget(areaOf(m_dockBar), m_dock);
  // Where the user left it last time (the frame's kept state), shown or not
  // as the module decides.
  frame->restoreDockWidget(m_dock);
  m_dock->hide();
  OnCreate();
  return true;
}

void CYqRxPaletteSet::Show(bool show) {
  m_wantShown = show;
  if (!show) {
    if (m_dock) m_dock->hide();
    return;
  }
  if (!makeWindow()) return;
  shareSide();  // before it shows: a window too low for both would grow
  m_dock->show();
  m_dock->raise();
  if (m_suggested.width() > 0 && !m_dock->isFloating())
    yqui::frame()->resizeDocks({m_dock}, {std::max(m_suggested.width(), m_minWidth)}, Qt::Horizontal);
}

// Palettes on one side of the window share it one above the other while
// each keeps its least size; when they do not fit, the one shown last
// becomes a tab of one that is there.
void CYqRxPaletteSet::shareSide() {
  if (m_dock->isVisible()) return;
  QMainWindow* frame = yqui::frame();
  if (m_dock->isFloating() || !frame->centralWidget()) return;
  const Qt::DockWidgetArea side = frame->dockWidgetArea(m_dock);
  if (!frame->tabifiedDockWidgets(m_dock).isEmpty()) return;
  QDockWidget* beside = nullptr;
  int needed = m_dock->minimumSizeHint().height();
  for (QDockWidget* d : frame->findChildren<QDockWidget*>()) {
    if (d == m_dock || !d->isVisible() || d->isFloating() || frame->dockWidgetArea(d) != side) continue;
    if (!dynamic_cast<YqUiPaletteDock*>(d)) continue;
    needed += d->minimumSizeHint().height();
    beside = d;
  }
  const bool upright = side == Qt::LeftDockWidgetArea || side == Qt::RightDockWidgetArea;
  if (beside && upright && needed > frame->centralWidget()->height()) frame->tabifyDockWidget(beside, m_dock);
}

bool CYqRxPaletteSet::IsShown() const { return m_dock && m_dock->isVisible(); }

YqUiRect CYqRxPaletteSet::GetClientRect() const {
  if (!m_dock) return {};
  const QSize s = m_dock->client()->size();
  return {0, 0, s.width(), s.height()};
}

void CYqRxPaletteSet::SetMinSize(int width, int height) {
  m_minWidth = width;
  m_minHeight = height;
  if (m_dock) m_dock->client()->setMinimumSize(width, height);
}

void CYqRxPaletteSet::SetFloatingRect(const YqUiRect& rect) { m_floating = rect; }

// --- the manager

CYqRxPaletteSetManager* CYqRxPaletteSetManager::instance() {
  static CYqRxPaletteSetManager* const m = new CYqRxPaletteSetManager;  // lives for the process
  return m;
}

CYqRxPaletteSet* CYqRxPaletteSetManager::Append(CYqRxPaletteSet* palette, YqStringView title) {
  if (!palette) return nullptr;
  for (CYqRxPaletteSet* p : m_palettes)
    if (p == palette || p->toolId() == palette->toolId()) {
      if (p != palette) delete palette;
      return nullptr;
    }
  palette->m_title = YqString(title);
  m_palettes.push_back(palette);
  if (m_palettes.size() == 1) yqDocManagerPtr()->addReactor(&g_docReactor);
  // With a window the palette is made now (its place restored); off screen
  // when first shown.
  if (QCoreApplication::instance()) palette->makeWindow();
  return palette;
}

bool CYqRxPaletteSetManager::Remove(CYqRxPaletteSet* palette) {
  auto it = std::find(m_palettes.begin(), m_palettes.end(), palette);
  if (it == m_palettes.end()) return false;
  m_palettes.erase(it);
  if (m_palettes.empty()) yqDocManagerPtr()->removeReactor(&g_docReactor);
  palette->OnClosing();
  delete palette;
  return true;
}

YqUiRect CYqRxPaletteSetManager::getLeftSuggestRect() const {
  QMainWindow* frame = QCoreApplication::instance() ? yqui::frame() : nullptr;
  const int height = frame ? frame->height() : 600;
  return {0, 0, YvUiGetCtrlDPISize(300), height};
}

std::vector<CYqRxPaletteSet*> CYqRxPaletteSetManager::shownPalettes() const {
  std::vector<CYqRxPaletteSet*> out;
  for (CYqRxPaletteSet* p : m_palettes)
    if (p->IsShown()) out.push_back(p);
  return out;
}

void CYqRxPaletteSetManager::resetShown() {
  for (CYqRxPaletteSet* p : shownPalettes()) p->OnReset();
}

void CYqRxPaletteSetManager::sendToShown(unsigned message) {
  for (CYqRxPaletteSet* p : shownPalettes()) p->OnHostMessage(message);
}

void CYqRxPaletteSetManager::removeAll() {
  while (!m_palettes.empty()) Remove(m_palettes.back());
}
