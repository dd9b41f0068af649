#pragma once
// The statistics panel's preview: the picked samples drawn by the host's
// preview service into the panel's picture, at its size. Without the
// service (or for samples without extents) the picture is cleared.
//
// Threads: main thread only.
#include <vector>

#include "YqDbObjectId.h"

class CYqUiImageBox;

void showSamplePreview(CYqUiImageBox& picture, const std::vector<YqDbObjectId>& samples);
