// Out-of-line destructors of the drawable interface, so that its virtual
// tables live in yqdb.
#include "YqGiDrawable.h"

#include "YqGiGeometry.h"
#include "YqGiSubEntityTraits.h"
#include "YqGiViewportDraw.h"
#include "YqGiWorldDraw.h"

YqGiDrawable::~YqGiDrawable() = default;
YqGiSubEntityTraits::~YqGiSubEntityTraits() = default;
YqGiDrawableTraits::~YqGiDrawableTraits() = default;
YqGiGeometry::~YqGiGeometry() = default;
YqGiWorldDraw::~YqGiWorldDraw() = default;
YqGiViewportDraw::~YqGiViewportDraw() = default;
