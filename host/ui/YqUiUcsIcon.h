#pragma once
// The UCS icon in the lower left corner of a drawing view: the current UCS's
// X and Y axes as the plan view shows them, labelled, with a small square at
// their corner while the UCS is the world. An axis seen end-on (a UCS whose
// XY plane stands upright) is left out.
#include <QRect>

#include "YqGeUcs.h"

class QPainter;

namespace yqui {

// Paints into a widget of size `area`; the painter's state is restored.
void paintUcsIcon(QPainter& painter, const QRect& area, const YqGeUcsFrame& ucs);

}  // namespace yqui
