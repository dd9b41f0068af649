/*
 * Turns a dialog template into Qt widgets. buildControls walks the template's controls in order
 * and makes one widget per kind, with its text loaded through resourceText, its scaled geometry
 * and its start state. Each widget is tagged with its id and the resource library as dynamic
 * properties, which resourcePixmap and the dialog widget read back later. It is then wrapped in a
 * CYqUiWnd subclass chosen by kind and stored in the control map under its id, while the widget
 * itself is parented to the dialog.
 */
#include "YqUiDialogBuilder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "CYqUiControls.h"
#include "CYqUiListCtrl.h"
#include "YqResourceLibrary.h"
#include "YqUiKitWidgets.h"

namespace yqui {

// Id 0 means no text, so no lookup is made. Otherwise the text is copied into a fixed 4096-unit
// buffer, and the count LoadStringW returns sets the QString's length, so a zero count gives an
// empty string.
QString resourceText(YqResHandle res, unsigned id) {
  if (id == 0) return {};
  std::u16string buffer(4096, u'\0');
  const int n = LoadStringW(res, id, buffer.data(), static_cast<int>(buffer.size()));
  return QString::fromUtf16(buffer.data(), n);
}

// The library is read back from the widget's kResProperty. A null widget, a widget without the
// property (its invalid QVariant converts to 0), or a name the library lacks all give a null
// pixmap.
QPixmap resourcePixmap(const QWidget* widget, const char* name) {
  const YqResHandle res = widget ? reinterpret_cast<YqResHandle>(widget->property(kResProperty).toULongLong()) : nullptr;
  const YqResBitmap* bitmap = res ? yqutFindBitmap(res, name) : nullptr;
  return bitmap ? QPixmap(bitmap->xpm) : QPixmap();
}

namespace {

// List controls are read-only tables that select whole rows, with no row numbers and rows a few
// pixels taller than the font. Their column headers are clickable, and the dialog widget turns
// those clicks into column notifications.
QTableWidget* makeList(QWidget* parent) {
  auto* t = new QTableWidget(parent);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::ExtendedSelection);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setShowGrid(true);
  t->setWordWrap(false);
  t->setTextElideMode(Qt::ElideRight);
  t->verticalHeader()->hide();
  t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
  t->horizontalHeader()->setSectionsClickable(true);
  t->horizontalHeader()->setHighlightSections(false);
  t->horizontalHeader()->setStretchLastSection(false);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The item padding is scaled by the same helper used for control geometry, so it grows with the
  // screen.
  t->setStyleSheet(QStringLiteral("QTableWidget { background: white; } QTableWidget::item { padding-left: %1px; }")
                       .arg(YvUiGetCtrlDPISize(3)));
  return t;
}

// Picks the wrapper class by template kind. Group boxes and every kind not listed here fall to
// CYqUiStatic.
std::unique_ptr<CYqUiWnd> wrap(unsigned kind, QWidget* w) {
  switch (kind) {
    case kYqResPushButton:
    case kYqResCheckBox:
    case kYqResRadioButton: return std::make_unique<CYqUiButton>(w);
    case kYqResEdit: return std::make_unique<CYqUiEdit>(w);
    case kYqResComboBox:
    case kYqResDropDownList: return std::make_unique<CYqUiComboBox>(w);
    case kYqResListCtrl: return std::make_unique<CYqUiListCtrl>(w);
    case kYqResImageBox: return std::make_unique<CYqUiImageBox>(w);
    default: return std::make_unique<CYqUiStatic>(w);
  }
}

}  // namespace

void buildControls(QWidget* dialog, const YqResDialog& form, YqResHandle res, ControlMap& controls) {
  // The library handle is set on the dialog too, so resourcePixmap also works for the dialog
  // widget itself.
  dialog->setProperty(kResProperty, QVariant::fromValue(reinterpret_cast<qulonglong>(res)));
  // This is the current exclusive radio group. A new one starts at the first radio button and at
  // each radio carrying kYqResGroup, and later radios join it even when other controls lie between
  // them. Example: radio, check box, radio, radio with kYqResGroup gives the groups {first,
  // second} and {third}.
  QButtonGroup* radios = nullptr;
  for (unsigned i = 0; i < form.count; ++i) {
    const YqResControl& c = form.controls[i];
    const QString text = resourceText(res, c.textId);
    QWidget* w = nullptr;
    switch (c.kind) {
      case kYqResPushButton: {
        auto* b = new QPushButton(text, dialog);
        // Auto-default is off, so moving focus onto a button does not make it the default. Only
        // kYqResDefault does, and that is what the dialog's Enter handling looks for.
        b->setAutoDefault(false);
        b->setDefault(c.style & kYqResDefault);
        w = b;
        break;
      }
      case kYqResCheckBox: w = new QCheckBox(text, dialog); break;
      case kYqResRadioButton: {
        auto* r = new QRadioButton(text, dialog);
        if (!radios || (c.style & kYqResGroup)) {
          radios = new QButtonGroup(dialog);
          radios->setExclusive(true);
        }
        radios->addButton(r);
        w = r;
        break;
      }
      case kYqResEdit: {
        auto* e = new QLineEdit(text, dialog);
        e->setReadOnly(c.style & kYqResReadOnly);
        w = e;
        break;
      }
      case kYqResComboBox:
      case kYqResDropDownList: {
        auto* box = new QComboBox(dialog);
        // kYqResComboBox is editable and kYqResDropDownList is pick-only. NoInsert keeps typed
        // text from being added to the item list when Enter is pressed.
        box->setEditable(c.kind == kYqResComboBox);
        if (box->isEditable()) box->setInsertPolicy(QComboBox::NoInsert);
        w = box;
        break;
      }
      case kYqResListCtrl: w = makeList(dialog); break;
      case kYqResGroupBox: w = new QGroupBox(text, dialog); break;
      case kYqResImageBox: {
        auto* l = new QLabel(dialog);
        l->setAlignment(Qt::AlignCenter);
        w = l;
        break;
      }
      default: {
        auto* l = new QLabel(text, dialog);
        const Qt::Alignment across = (c.style & kYqResAlignRight) ? Qt::AlignRight : Qt::AlignLeft;
        l->setWordWrap(c.style & kYqResMultiline);
        l->setAlignment(across | ((c.style & kYqResMultiline) ? Qt::AlignTop : Qt::AlignVCenter));
        w = l;
        break;
      }
    }
    // controlId in the dialog widget reads kIdProperty, and resourcePixmap reads kResProperty. The
    // object name is the id as decimal text.
    w->setProperty(kIdProperty, static_cast<int>(c.id));
    w->setProperty(kResProperty, QVariant::fromValue(reinterpret_cast<qulonglong>(res)));
    w->setObjectName(QString::number(c.id));
    w->setGeometry(YvUiGetCtrlDPISize(c.x), YvUiGetCtrlDPISize(c.y), YvUiGetCtrlDPISize(c.width),
                   YvUiGetCtrlDPISize(c.height));
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      // Check boxes and radio buttons take kYqResChecked as their start state; push buttons are
      // skipped.
      if (c.kind != kYqResPushButton) b->setChecked(c.style & kYqResChecked);
    }
    if (c.kind == kYqResGroupBox) w->lower();  // a frame behind what it groups
    // Hidden and disabled are applied after geometry and checked state, so a hidden or disabled
    // control still keeps its place and its start value.
    if (c.style & kYqResHidden) w->setVisible(false);
    if (c.style & kYqResDisabled) w->setEnabled(false);
    std::unique_ptr<CYqUiWnd> control = wrap(c.kind, w);
    // Only buttons and image boxes take a bitmap; for other kinds c.bitmap has no effect.
    if (c.bitmap) {
      if (auto* b = dynamic_cast<CYqUiButton*>(control.get())) b->SetBitmap(c.bitmap);
      if (auto* image = dynamic_cast<CYqUiImageBox*>(control.get())) image->SetBitmap(c.bitmap);
    }
    // An id-0 control keeps its widget, which the dialog owns, but its wrapper is destroyed at the
    // end of the iteration. A repeated id replaces the earlier wrapper in the map.
    if (c.id != 0) controls[static_cast<int>(c.id)] = std::move(control);
  }
}

}  // namespace yqui
