#pragma once
// Inside the kit: what its widgets carry (their id, their dialog's resource
// library) and the pixmaps of resource bitmaps.
#include <QPixmap>

class QWidget;

namespace yqui {

// Dynamic properties of a control's widget.
constexpr char kIdProperty[] = "yqId";    // int: the template's id
constexpr char kResProperty[] = "yqRes";  // qulonglong: the YqResHandle

// A bitmap of the resource library of the dialog widget lies in (a null
// pixmap when it has none of that name).
QPixmap resourcePixmap(const QWidget* widget, const char* name);

}  // namespace yqui
