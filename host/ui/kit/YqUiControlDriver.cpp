/*
 * Script lines act on dialog controls the way a user would, or read their state back. driveControl
 * takes one parsed control line. A query appends a text report to out and works on any control,
 * even hidden or disabled ones. Every other kind needs a visible, enabled control, activates its
 * window and picks its action by widget type, returning false with a message in why when the line
 * does not fit. Clicks are real mouse events sent through the widget, typing goes through line
 * edit editing calls, and combo choices set the index and then emit activated. Rows, columns and
 * entries in lines count from 1.
 */
#include "YqUiControlDriver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTreeView>

#include "YqHostText.h"
#include "YqUiStrings.h"

namespace yqui {
namespace {

// A host text with up to two arguments (extra ones are left unused).
QString text(YqHostText id, const QString& a, const QString& b = QString()) {
  // Both arguments are always passed, and the second is empty when not given.
  return toQString(yqHostFormat(id, {toYqString(a), toYqString(b)}));
}

// A press and a release (twice for a double click) at pos of widget, sent
// through its event filters as the window system's would be.
void click(QWidget* widget, const QPoint& pos, bool twice = false) {
  const QPointF local(pos), global(widget->mapToGlobal(pos));
  auto send = [&](QEvent::Type type) {
    // The press carries the left button in its button state, while the release carries none. A
    // double click follows Qt's order of press, release, double click, release.
    QMouseEvent e(type, local, global, Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
  };
  send(QEvent::MouseButtonPress);
  send(QEvent::MouseButtonRelease);
  if (twice) {
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
  }
}

// What a line edit does when the user replaces its text.
void typeInto(QLineEdit* edit, const QString& value) {
  edit->setFocus(Qt::OtherFocusReason);
  // Selecting everything first makes the insert replace the whole text, and an empty value deletes
  // the selection instead.
  edit->selectAll();
  if (value.isEmpty())
    edit->del();
  else
    edit->insert(value);
}

// Where a click hits a button: a check box or radio button only takes
// clicks on its box and label, not on the rest of its row.
QPoint hitPoint(QAbstractButton* button) {
  // The style is asked where the clickable box sits, given the button's own text and state.
  QStyleOptionButton opt;
  opt.initFrom(button);
  opt.text = button->text();
  if (qobject_cast<QCheckBox*>(button))
    return button->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &opt, button).center();
  if (qobject_cast<QRadioButton*>(button))
    return button->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &opt, button).center();
  return button->rect().center();
}

QHeaderView* headerOf(QAbstractItemView* view) {
  if (auto* tree = qobject_cast<QTreeView*>(view)) return tree->header();
  if (auto* table = qobject_cast<QTableView*>(view)) return table->horizontalHeader();
  // Only tree and table views have a header, so lists get null and cannot take cell clicks.
  return nullptr;
}

QString stripMnemonic(QString caption) {
  // A doubled ampersand stays as a literal one while a single ampersand is dropped, so "Save &&
  // &Close" becomes "Save & Close".
  caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  caption.remove(QLatin1Char('&'));
  caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return caption;
}

}  // namespace

bool driveControl(QWidget* control, const YqUiControlLine& line, QString& out, QString& why) {
  const QString id = QString::number(line.id);
  auto* button = qobject_cast<QAbstractButton*>(control);
  auto* edit = qobject_cast<QLineEdit*>(control);
  auto* combo = qobject_cast<QComboBox*>(control);
  auto* list = qobject_cast<QAbstractItemView*>(control);
  auto* label = qobject_cast<QLabel*>(control);

  if (line.kind == YqUiControlLine::kQuery) {
    QString state;
    // A checkable button reports 1 or 0 and other buttons report their caption. A label showing an
    // image reports its size, as in "image 32x32".
    if (button && button->isCheckable())
      state = button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    else if (button)
      state = stripMnemonic(button->text());
    else if (edit)
      state = edit->text();
    else if (combo)
      state = combo->currentText();
    else if (label && !label->pixmap().isNull())
      state = QStringLiteral("image %1x%2").arg(label->pixmap().width()).arg(label->pixmap().height());
    else if (label)
      state = label->text();
    QString flags;
    if (!control->isEnabled()) flags += QStringLiteral(" [disabled]");
    if (!control->isVisible()) flags += QStringLiteral(" [hidden]");
    // An item view reports a header such as "~12: 3 rows [disabled]" and then one line per row of
    // tab-joined cells, prefixed by "*" when the row is selected.
    if (list && list->model()) {
      const QAbstractItemModel* m = list->model();
      out += QStringLiteral("~%1: %2 rows%3\n").arg(id).arg(m->rowCount()).arg(flags);
      const QItemSelectionModel* sel = list->selectionModel();
      for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
        const bool selected = sel && sel->isRowSelected(r, QModelIndex());
        out += (selected ? QStringLiteral("*") : QString()) + cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
      }
    } else {
      out += QStringLiteral("~%1: %2%3\n").arg(id, state, flags);
    }
    return true;
  }

  // Hidden is checked before disabled, so a control that is both reports hidden.
  if (!control->isVisible()) {
    why = text(YqHostText::kControlHidden, id);
    return false;
  }
  if (!control->isEnabled()) {
    why = text(YqHostText::kControlDisabled, id);
    return false;
  }
  control->window()->activateWindow();
  const QString kind = QString::fromLatin1(control->metaObject()->className());
  // This message is used whenever the line's kind does not suit the widget's type.
  const QString wrongForm = text(YqHostText::kControlWrongForm, id, kind);

  switch (line.kind) {
    case YqUiControlLine::kType: {
      const QString value = toQString(line.text);
      if (edit) {
        typeInto(edit, value);
        return true;
      }
      if (combo) {
        if (!combo->isEditable() || !combo->lineEdit()) {
          why = text(YqHostText::kControlNotEditable, id);
          return false;
        }
        typeInto(combo->lineEdit(), value);
        return true;
      }
      why = wrongForm;
      return false;
    }
    case YqUiControlLine::kClick:
      if (!button) {
        why = wrongForm;
        return false;
      }
      click(button, hitPoint(button));
      return true;
    case YqUiControlLine::kSet: {
      const int n = line.values.front();
      // A checkable button takes a single 0 or 1. It is clicked only when its state differs, so
      // its handlers see a real toggle.
      if (button && button->isCheckable() && line.values.size() == 1) {
        if (n != 0 && n != 1) {
          why = text(YqHostText::kControlCheckState, id, QString::number(n));
          return false;
        }
        if (button->isChecked() != (n == 1)) click(button, hitPoint(button));
        return true;
      }
      // A single value selects the first entry whose item data equals it, then emits activated as
      // a user choice would.
      if (combo && line.values.size() == 1) {
        for (int i = 0; i < combo->count(); ++i) {
          const QVariant v = combo->itemData(i);
          if (v.isValid() && v.toInt() == n) {
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            return true;
          }
        }
        why = text(YqHostText::kControlNoItemValue, id, QString::number(n));
        return false;
      }
      if (list && list->model() && list->selectionModel()) {
        const QAbstractItemModel* m = list->model();
        // Every row is checked before any is selected, so a bad row leaves the selection
        // unchanged. The first row becomes current and replaces the selection; the others are
        // added to it.
        for (int row : line.values) {
          if (row < 1 || row > m->rowCount()) {
            why = text(YqHostText::kControlNoRow, id, QString::number(row));
            return false;
          }
        }
        QItemSelectionModel* sel = list->selectionModel();
        const QModelIndex first = m->index(line.values.front() - 1, 0);
        sel->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        for (size_t k = 1; k < line.values.size(); ++k)
          sel->select(m->index(line.values[k] - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return true;
      }
      why = wrongForm;
      return false;
    }
    case YqUiControlLine::kChooseEntry: {
      if (!combo) {
        why = wrongForm;
        return false;
      }
      // The entry number counts from 1, so 1 selects index 0.
      const int k = line.values.front();
      if (k < 1 || k > combo->count()) {
        why = text(YqHostText::kControlNoEntry, id, QString::number(k));
        return false;
      }
      combo->setCurrentIndex(k - 1);
      emit combo->activated(k - 1);
      return true;
    }
    case YqUiControlLine::kClickCell:
    case YqUiControlLine::kDoubleClickCell: {
      QHeaderView* header = list ? headerOf(list) : nullptr;
      if (!list || !list->model() || !header) {
        why = wrongForm;
        return false;
      }
      const QAbstractItemModel* m = list->model();
      // values[0] is the row and values[1] is the column, both counting from 1. Row 0 means the
      // header cell of that column.
      const int row = line.values[0], column = line.values[1];
      if (column > m->columnCount()) {
        why = text(YqHostText::kControlNoColumn, id, QString::number(column));
        return false;
      }
      if (row > m->rowCount()) {
        why = text(YqHostText::kControlNoRow, id, QString::number(row));
        return false;
      }
      const bool twice = line.kind == YqUiControlLine::kDoubleClickCell;
      if (row == 0) {  // the header: sorts by the column
        // Column 2 maps to header section 1, which is clicked at its horizontal middle.
        const int section = column - 1;
        const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        click(header->viewport(), QPoint(x, header->height() / 2), twice);
        return true;
      }
      const QModelIndex index = m->index(row - 1, column - 1);
      // Scrolling first puts the cell inside the viewport so its visual rect can be hit.
      list->scrollTo(index);
      click(list->viewport(), list->visualRect(index).center(), twice);
      return true;
    }
    case YqUiControlLine::kQuery:
      // Queries were answered before the visibility checks and never reach here.
      break;
  }
  return true;
}

}  // namespace yqui
