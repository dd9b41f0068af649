/*
 * Implements the QDialog that hosts a CYqUiDialog's controls and reports what happens in it to
 * that owner. The constructor filters the dialog's own events; watch adds the same filter to each
 * control and to its list viewport or combo line edit. connectNotifications turns each control's
 * Qt signals into OnNotify calls tagged with its id. eventFilter passes mouse presses, moves and
 * key presses through preTranslate to PreTranslateMessage, and reports focus loss as a kill-focus
 * notification. Enter, Esc, the close box, accept and reject all end in OnOK or OnCancel, so the
 * owner decides whether the window closes.
 */
#include "YqUiDialogWidget.h"

#include <QApplication>

#include <QAbstractButton>
#include <QPushButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>

#include "CYqUiDialog.h"
#include "YqUiKitWidgets.h"

namespace {

// The virtual-key number of a Qt key (0: none the dialogs look at).
int virtualKey(int key) {
  // Comma and less map to one virtual key, and so do period and greater, so the shifted and
  // unshifted symbol of each key give the same code.
  switch (key) {
    case Qt::Key_Tab: return YQVK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return YQVK_RETURN;
    case Qt::Key_Escape: return YQVK_ESCAPE;
    case Qt::Key_Space: return YQVK_SPACE;
    case Qt::Key_Up: return YQVK_UP;
    case Qt::Key_Down: return YQVK_DOWN;
    case Qt::Key_Delete: return YQVK_DELETE;
    case Qt::Key_Comma:
    case Qt::Key_Less: return YQVK_OEM_COMMA;
    case Qt::Key_Period:
    case Qt::Key_Greater: return YQVK_OEM_PERIOD;
    default: break;
  }
  // Letters and digits pass through unchanged, since Qt's codes for A–Z and 0–9 are their ASCII
  // codes. Every other key gives 0.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  return 0;
}

// Walks up the parent chain to the first widget carrying kIdProperty. The walk stops with 0 at the
// first QDialog, so it never leaves the dialog the widget lies in; the dialog itself and untagged
// children give 0.
int controlId(const QWidget* w) {
  // A list's viewport or a combo box's line edit stands for its control.
  for (; w; w = w->parentWidget()) {
    const QVariant id = w->property(yqui::kIdProperty);
    if (id.isValid()) return id.toInt();
    if (qobject_cast<const QDialog*>(w)) return 0;
  }
  return 0;
}

}  // namespace

YqUiDialogWidget::YqUiDialogWidget(CYqUiDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {
  // The dialog filters its own events, so key presses that reach it also pass through
  // preTranslate.
  installEventFilter(this);
}

YqUiDialogWidget::~YqUiDialogWidget() {
  // The owner is told only while it still points at this window, so destroying a window that has
  // since been replaced leaves the owner alone.
  if (m_owner->m_dialog == this) m_owner->windowGone();
}

void YqUiDialogWidget::watch(QWidget* control) {
  control->installEventFilter(this);
  // Mouse presses on a list land on its viewport, and typing in an editable combo box lands on its
  // line edit, so those children are filtered too. controlId maps them back to the control's id.
  if (auto* list = qobject_cast<QAbstractItemView*>(control)) list->viewport()->installEventFilter(this);
  if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit())
    box->lineEdit()->installEventFilter(this);
}

void YqUiDialogWidget::connectNotifications(QWidget* control, int id) {
  // Row and column stay -1 for notifications that are not about a cell.
  auto notify = [this, id](YqUiNotify code, int row = -1, int column = -1) {
    m_owner->OnNotify({id, code, row, column});
  };
  if (auto* b = qobject_cast<QAbstractButton*>(control)) {
    connect(b, &QAbstractButton::clicked, this, [notify] { notify(YqUiNotify::kClicked); });
  } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
    connect(e, &QLineEdit::textEdited, this, [notify] { notify(YqUiNotify::kEditChange); });
  } else if (auto* box = qobject_cast<QComboBox*>(control)) {
    connect(box, &QComboBox::activated, this, [notify] { notify(YqUiNotify::kSelChange); });
    if (box->lineEdit())
      connect(box->lineEdit(), &QLineEdit::textEdited, this, [notify] { notify(YqUiNotify::kEditChange); });
  } else if (auto* t = qobject_cast<QTableWidget*>(control)) {
    connect(t, &QTableWidget::cellClicked, this,
            [notify](int r, int c) { notify(YqUiNotify::kItemClick, r, c); });
    connect(t, &QTableWidget::cellDoubleClicked, this,
            [notify](int r, int c) { notify(YqUiNotify::kDblClick, r, c); });
    // currentCellChanged also fires when only the column moves. The row check limits kItemChanged
    // to real row changes.
    connect(t, &QTableWidget::currentCellChanged, this, [notify](int r, int, int oldRow, int) {
      if (r != oldRow) notify(YqUiNotify::kItemChanged, r);
    });
    connect(t->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [notify](int c) { notify(YqUiNotify::kColumnClick, -1, c); });
  }
}

// Builds a YqUiMessage from presses, double-clicks, moves and key presses and returns the owner's
// verdict; every other event goes on to Qt unswallowed. A double click is reported as a press of
// the same button, and any button other than right or middle counts as left.
bool YqUiDialogWidget::preTranslate(QWidget* control, QEvent* event) {
  YqUiMessage msg;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto* m = static_cast<QMouseEvent*>(event);
      msg.kind = m->button() == Qt::RightButton    ? YqUiMessage::kRightButtonDown
                 : m->button() == Qt::MiddleButton ? YqUiMessage::kMiddleButtonDown
                                                   : YqUiMessage::kLeftButtonDown;
      break;
    }
    case QEvent::MouseMove: msg.kind = YqUiMessage::kMouseMove; break;
    case QEvent::KeyPress: {
      // A key a control does not take goes on to the dialog as the same
      // event: it was seen at the control. (An event's address says nothing:
      // Qt makes each key event on the stack, so they share addresses.)
      if (control == this) {
        const QWidget* focus = QApplication::focusWidget();
        // A focus widget with id 0 was not filtered as a control, so the key is pre-translated
        // here with controlId 0.
        if (focus && focus != this && isAncestorOf(focus) && controlId(focus) != 0) return false;
      }
      const auto* k = static_cast<QKeyEvent*>(event);
      msg.kind = YqUiMessage::kKeyDown;
      // Keys that virtualKey does not map are still sent as key-down with key 0, with their
      // modifiers set.
      msg.key = virtualKey(k->key());
      msg.shift = k->modifiers() & Qt::ShiftModifier;
      msg.control = k->modifiers() & Qt::ControlModifier;
      msg.alt = k->modifiers() & Qt::AltModifier;
      break;
    }
    default: return false;
  }
  msg.controlId = controlId(control);
  return m_owner->PreTranslateMessage(msg);
}

bool YqUiDialogWidget::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w) return false;
  // Focus loss is reported only for the tagged control widget itself, not for a viewport or line
  // edit that inherits its id. It never stops the event.
  if (event->type() == QEvent::FocusOut) {
    const int id = controlId(w);
    if (id != 0 && w->property(yqui::kIdProperty).isValid()) m_owner->OnNotify({id, YqUiNotify::kKillFocus, -1, -1});
    return false;
  }
  // A press on a list's viewport is pre-translated first. If the owner does not swallow it and it
  // hits no cell, the owner gets an item click with row and column -1, which cellClicked never
  // sends.
  if (event->type() == QEvent::MouseButtonPress && qobject_cast<QTableWidget*>(w->parentWidget())) {
    // A press in a list's rows area but below the last row.
    auto* t = static_cast<QTableWidget*>(w->parentWidget());
    if (preTranslate(w, event)) return true;
    if (!t->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid())
      m_owner->OnNotify({controlId(t), YqUiNotify::kItemClick, -1, -1});
    return false;
  }
  return preTranslate(w, event);
}

void YqUiDialogWidget::keyPressEvent(QKeyEvent* event) {
  // Enter clicks the first visible, enabled default button, so its clicked notification fires as
  // if it had been pressed. With no such button, OnOK runs directly.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The default button, if any, else OK.
    for (auto* b : findChildren<QPushButton*>())
      if (b->isDefault() && b->isVisible() && b->isEnabled()) {
        b->click();
        return;
      }
    m_owner->OnOK();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    m_owner->OnCancel();
    return;
  }
  QWidget::keyPressEvent(event);
}

void YqUiDialogWidget::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The owner is told after Qt has resized the window, with the new width and height, so it can
  // lay its controls out again.
  m_owner->OnSize(width(), height());
}

// The close box only asks OnCancel; the event is ignored so Qt does not hide the window itself.
void YqUiDialogWidget::closeEvent(QCloseEvent* event) {
  event->ignore();  // the dialog decides
  m_owner->OnCancel();
}

// reject and accept never close the window themselves, whether Esc handling or a caller triggers
// them; both only ask the owner.
void YqUiDialogWidget::reject() { m_owner->OnCancel(); }
void YqUiDialogWidget::accept() { m_owner->OnOK(); }
