#pragma once
// YqUiPreviewService: the host's preview service. Some entities are pictured
// as the drawing view paints them: a view of their drawing, off screen, the
// size of the picture, zoomed to the entities' extents with a small margin
// (what else lies in that window shows too).
//
// Threads: main thread only.
#include "CPtPreviewService.h"

namespace yqui {

class YqUiPreviewService : public CPtPreviewService {
 public:
  bool previewSelection(const yqds_name ss, const YqDbDatabase& db, int width, int height,
                        YqPreviewBitmap& out) override;
};

}  // namespace yqui
