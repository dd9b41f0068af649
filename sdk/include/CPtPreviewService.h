#pragma once
// The host's preview service: a picture of some entities of a drawing, for a
// module's image box (CYqUiImageBox::SetImage).
#include <cstdint>
#include <vector>

#include "YqEdResult.h"

class YqDbDatabase;

// A bitmap row by row from the top left, one 0xAARRGGBB word a pixel, not
// premultiplied.
struct YqPreviewBitmap {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
};

class CPtPreviewService {
 public:
  virtual ~CPtPreviewService() = default;
  // The entities of ss drawn as the view draws them (their colours, on the
  // view's background), fitted into width x height with a small margin;
  // false (out untouched) for an empty set, entities without extents, or a
  // size below 1.
  virtual bool previewSelection(const yqds_name ss, const YqDbDatabase& db, int width, int height,
                                YqPreviewBitmap& out) = 0;
};

// The host's preview service, or null when the host installed none (no
// preview is shown then).
CPtPreviewService* getGDIGs();
