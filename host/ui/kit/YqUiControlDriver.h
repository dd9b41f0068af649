#pragma once
// YqUiControlDriver: does to a control what a ~ line (YqUiControlLine) says,
// as a user would on screen: the window gets the focus first, clicks are
// mouse presses and releases sent through the window's event filters, typed
// text replaces the box's text and fires its change notification. What the
// control cannot take (a disabled or hidden control, a form that does not
// fit its kind, a value it has not got) is an error with its reason, never
// ignored.
//
// The control kinds: buttons and check boxes (QAbstractButton), edit boxes
// (QLineEdit), combo boxes (QComboBox: entries by item value, an int in
// Qt::UserRole; history entries have none), list controls
// (QAbstractItemView with a header: rows and cells counted from 1 as shown,
// header row 0 sorts), static texts (QLabel).
//
// Threads: the GUI thread only.
#include <QString>

#include "YqUiControlLine.h"

class QWidget;

namespace yqui {

// Applies line to control (already found by the line's id). out: what a
// query prints, each line ending in "\n". false with why set on error.
bool driveControl(QWidget* control, const YqUiControlLine& line, QString& out, QString& why);

}  // namespace yqui
