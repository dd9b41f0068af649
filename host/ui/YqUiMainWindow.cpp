#include "YqUiMainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include "YqUiCommandLine.h"
#include "YqUiDrawingView.h"

YqUiMainWindow::YqUiMainWindow()
    : m_view(new YqUiDrawingView(this)),
      m_commandLine(new YqUiCommandLine(this)),
      m_coordinates(new QLabel(this)) {
  setCentralWidget(m_view);
  m_view->setFocusPolicy(Qt::StrongFocus);
  m_view->installEventFilter(this);
  auto* dock = new QDockWidget(this);
  dock->setObjectName(QStringLiteral("commandLine"));
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  dock->setWidget(m_commandLine);
  addDockWidget(Qt::BottomDockWidgetArea, dock);
  // A few lines of transcript; the drawing takes the rest.
  resizeDocks({dock}, {fontMetrics().lineSpacing() * 8}, Qt::Vertical);
  statusBar()->addPermanentWidget(m_coordinates);
  m_view->onCursor = [this](const YqGePoint3d& p) {
    m_coordinates->setText(QStringLiteral("%1, %2").arg(p.x, 0, 'f', 4).arg(p.y, 0, 'f', 4));
  };
  // What commands changed is painted before the next prompt waits.
  m_commandLine->beforeWaiting = [this] { m_view->applyEdits(); };
  resize(1280, 800);
}

YqUiMainWindow::~YqUiMainWindow() = default;

void YqUiMainWindow::showDrawing(YqDbDatabase* db, const QString& title) {
  m_view->setDatabase(db);
  setWindowTitle(title.isEmpty() ? QStringLiteral("yqhost") : title + QStringLiteral(" - yqhost"));
}

void YqUiMainWindow::closeEvent(QCloseEvent* event) {
  m_commandLine->close();
  QMainWindow::closeEvent(event);
}

// Typing over the drawing types at the command line.
bool YqUiMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_view && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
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
