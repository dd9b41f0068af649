// The kit's windows and simple controls over their Qt widgets.
#include "CYqUiWnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QVariant>
#include <cmath>

#include "CPtPreviewService.h"
#include "CYqUiControls.h"
#include "YqResource.h"
#include "YqResourceLibrary.h"
#include "YqUiKitWidgets.h"
#include "YqUiStrings.h"

using yqui::toQString;
using yqui::toYqString;

// A 96-dpi size is scaled by the primary screen's logical DPI, so 100 at 120 dpi becomes 125 after
// rounding. Without a GUI application no scaling is done.
int YvUiGetCtrlDPISize(int size) {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
  return static_cast<int>(std::lround(size * dpi / 96.0));
}

// The id is read from the widget property the kit sets. It is 0 when there is no widget or no
// property.
int CYqUiWnd::GetDlgCtrlID() const { return m_widget ? m_widget->property(yqui::kIdProperty).toInt() : 0; }

void CYqUiWnd::SetWindowText(YqStringView text) {
  if (!m_widget) return;
  const QString t = toQString(text);
  if (auto* b = qobject_cast<QAbstractButton*>(m_widget))
    b->setText(t);
  else if (auto* e = qobject_cast<QLineEdit*>(m_widget))
    e->setText(t);
  else if (auto* c = qobject_cast<QComboBox*>(m_widget)) {
    // An editable combo takes the text as typed. A fixed one selects the matching entry, and
    // findText's -1 for no match clears the selection.
    if (c->isEditable())
      c->setEditText(t);
    else
      c->setCurrentIndex(c->findText(t));
  } else if (auto* l = qobject_cast<QLabel*>(m_widget))
    l->setText(t);
  else
    m_widget->setWindowTitle(t);
}

YqString CYqUiWnd::GetWindowText() const {
  if (!m_widget) return {};
  if (auto* b = qobject_cast<QAbstractButton*>(m_widget)) return toYqString(b->text());
  if (auto* e = qobject_cast<QLineEdit*>(m_widget)) return toYqString(e->text());
  if (auto* c = qobject_cast<QComboBox*>(m_widget)) return toYqString(c->currentText());
  if (auto* l = qobject_cast<QLabel*>(m_widget)) return toYqString(l->text());
  return toYqString(m_widget->windowTitle());
}

void CYqUiWnd::EnableWindow(bool enable) {
  if (m_widget) m_widget->setEnabled(enable);
}
bool CYqUiWnd::IsWindowEnabled() const { return m_widget && m_widget->isEnabled(); }
void CYqUiWnd::ShowWindow(bool show) {
  if (m_widget) m_widget->setVisible(show);
}
bool CYqUiWnd::IsWindowVisible() const { return m_widget && m_widget->isVisible(); }

YqUiRect CYqUiWnd::GetWindowRect() const {
  if (!m_widget) return {};
  const QRect g = m_widget->geometry();
  // right and bottom are one past the last pixel, in the parent's coordinates.
  return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void CYqUiWnd::MoveWindow(const YqUiRect& r) {
  if (m_widget) m_widget->setGeometry(r.left, r.top, r.width(), r.height());
}

void CYqUiWnd::SetFocus() {
  if (m_widget) m_widget->setFocus(Qt::OtherFocusReason);
}
bool CYqUiWnd::HasFocus() const { return m_widget && m_widget->hasFocus(); }
void CYqUiWnd::SetToolTip(YqStringView text) {
  if (m_widget) m_widget->setToolTip(toQString(text));
}
YqString CYqUiWnd::GetToolTip() const { return m_widget ? toYqString(m_widget->toolTip()) : YqString(); }

// --- buttons

int CYqUiButton::GetCheck() const {
  auto* b = qobject_cast<QAbstractButton*>(widget());
  // A button that is not checkable always reads as 0.
  return b && b->isCheckable() && b->isChecked() ? 1 : 0;
}

void CYqUiButton::SetCheck(int check) {
  auto* b = qobject_cast<QAbstractButton*>(widget());
  if (!b || !b->isCheckable()) return;
  // Blocking signals keeps toggled handlers from firing, and any nonzero value means checked.
  const QSignalBlocker quiet(b);
  b->setChecked(check != 0);
}

bool CYqUiButton::SetBitmap(const char* name) {
  auto* b = qobject_cast<QAbstractButton*>(widget());
  const QPixmap pixmap = yqui::resourcePixmap(widget(), name);
  // False is returned when the widget is not a button or the named pixmap is not found. On success
  // the icon replaces the text at the pixmap's own size.
  if (!b || pixmap.isNull()) return false;
  b->setIcon(QIcon(pixmap));
  b->setIconSize(pixmap.size());
  b->setText(QString());
  return true;
}

// --- edit boxes

void CYqUiEdit::SetReadOnly(bool readOnly) {
  if (auto* e = qobject_cast<QLineEdit*>(widget())) e->setReadOnly(readOnly);
}
void CYqUiEdit::SetLimitText(int maxChars) {
  // Zero or a negative value means Qt's default limit of 32767.
  if (auto* e = qobject_cast<QLineEdit*>(widget())) e->setMaxLength(maxChars > 0 ? maxChars : 32767);
}

// --- combo boxes

namespace {
QComboBox* combo(QWidget* w) { return qobject_cast<QComboBox*>(w); }
}  // namespace

int CYqUiComboBox::GetCount() const { return combo(widget()) ? combo(widget())->count() : 0; }

int CYqUiComboBox::AddString(YqStringView text) { return InsertString(GetCount(), text); }

int CYqUiComboBox::InsertString(int index, YqStringView text) {
  QComboBox* c = combo(widget());
  if (!c) return -1;
  const QSignalBlocker quiet(c);
  // The typed text is saved before inserting and restored after, so adding an entry does not
  // change what the user sees in the edit field.
  const QString edit = c->isEditable() ? c->currentText() : QString();
  // A negative or too-large index appends the new entry.
  const int at = index < 0 || index > c->count() ? c->count() : index;
  c->insertItem(at, toQString(text));
  // Qt shows the first entry put in an empty box; the classic box does not.
  if (c->isEditable()) c->setEditText(edit);
  return at;
}

void CYqUiComboBox::DeleteString(int index) {
  QComboBox* c = combo(widget());
  if (!c || index < 0 || index >= c->count()) return;
  const QSignalBlocker quiet(c);
  const QString edit = c->isEditable() ? c->currentText() : QString();
  c->removeItem(index);
  if (c->isEditable()) c->setEditText(edit);
}

void CYqUiComboBox::ResetContent() {
  QComboBox* c = combo(widget());
  if (!c) return;
  const QSignalBlocker quiet(c);
  c->clear();
  if (c->isEditable()) c->setEditText(QString());
}

YqString CYqUiComboBox::GetLBText(int index) const {
  QComboBox* c = combo(widget());
  return c && index >= 0 && index < c->count() ? toYqString(c->itemText(index)) : YqString();
}

void CYqUiComboBox::SetItemData(int index, int value) {
  QComboBox* c = combo(widget());
  if (c && index >= 0 && index < c->count()) c->setItemData(index, value, Qt::UserRole);
}

int CYqUiComboBox::GetItemData(int index) const {
  QComboBox* c = combo(widget());
  // A missing entry, or one with no value set, yields -1.
  if (!c || index < 0 || index >= c->count()) return -1;
  const QVariant v = c->itemData(index, Qt::UserRole);
  return v.isValid() ? v.toInt() : -1;
}

int CYqUiComboBox::GetCurSel() const {
  QComboBox* c = combo(widget());
  if (!c) return -1;
  const int i = c->currentIndex();
  // In an editable box whose typed text no longer matches the current entry there is no selection.
  // With "Red" current and "Re" typed, -1 is returned.
  if (i >= 0 && c->isEditable() && c->itemText(i) != c->currentText()) return -1;
  return i;
}

void CYqUiComboBox::SetCurSel(int index) {
  QComboBox* c = combo(widget());
  if (!c) return;
  const QSignalBlocker quiet(c);
  c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
  // A negative index also clears the edit text of an editable box.
  if (index < 0 && c->isEditable()) c->setEditText(QString());
}

int CYqUiComboBox::FindStringExact(int start, YqStringView text) const {
  QComboBox* c = combo(widget());
  if (!c) return -1;
  const QString t = toQString(text);
  // The search starts after start, so -1 searches from the top. Matching is whole-text and
  // case-insensitive, with no wrap-around.
  for (int i = start + 1; i < c->count(); ++i)
    if (c->itemText(i).compare(t, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// An equal entry, compared case-insensitively, moves to the top and the oldest entries are
// trimmed; a maxEntries of 0 or less means no limit. With [a,b,c], adding "B" with a limit of 3
// gives [B,a,c].
void CYqUiComboBox::AddHistory(YqStringView text, int maxEntries) {
  QComboBox* c = combo(widget());
  if (!c) return;
  const int found = FindStringExact(-1, text);
  if (found >= 0) DeleteString(found);
  InsertString(0, text);
  while (maxEntries > 0 && c->count() > maxEntries) DeleteString(c->count() - 1);
  const QSignalBlocker quiet(c);
  c->setCurrentIndex(0);
  if (c->isEditable()) c->setEditText(toQString(text));
}

// --- image boxes

bool CYqUiImageBox::SetBitmap(const char* name) {
  auto* l = qobject_cast<QLabel*>(widget());
  const QPixmap pixmap = yqui::resourcePixmap(widget(), name);
  if (!l || pixmap.isNull()) return false;
  // The pixmap is scaled to the label's size at the time of the call, keeping its aspect ratio.
  l->setPixmap(pixmap.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return true;
}

bool CYqUiImageBox::LoadFile(const std::string& path) {
  auto* l = qobject_cast<QLabel*>(widget());
  QPixmap pixmap;
  // Qt picks the image format from the file. False is returned when the widget is not a label or
  // the load fails.
  if (!l || !pixmap.load(QString::fromStdString(path))) return false;
  l->setPixmap(pixmap.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return true;
}

bool CYqUiImageBox::SetImage(const YqPreviewBitmap& bitmap) {
  auto* l = qobject_cast<QLabel*>(widget());
  // argb must hold exactly width*height pixels of 4 bytes each, which the stride of width*4 relies
  // on.
  if (!l || bitmap.width < 1 || bitmap.height < 1 ||
      bitmap.argb.size() != size_t(bitmap.width) * size_t(bitmap.height))
    return false;
  // Copied: the label keeps its pixmap after the caller's bitmap is gone.
  const QImage image(reinterpret_cast<const uchar*>(bitmap.argb.data()), bitmap.width, bitmap.height,
                     bitmap.width * 4, QImage::Format_ARGB32);
  QPixmap pixmap = QPixmap::fromImage(image.copy());
  // Only an image larger than the label is scaled down, so smaller ones keep their pixel size.
  if (pixmap.width() > l->width() || pixmap.height() > l->height())
    pixmap = pixmap.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  l->setPixmap(pixmap);
  return true;
}

void CYqUiImageBox::Clear() {
  if (auto* l = qobject_cast<QLabel*>(widget())) l->clear();
}
