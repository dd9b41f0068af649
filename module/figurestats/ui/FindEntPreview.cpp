/*
 * Draws the samples into the preview picture through the host's preview service, at the picture's
 * window size. The picture is cleared instead when there is no service, database or sample, when
 * the ids do not form a selection set, or when the preview fails.
 */
#include "FindEntPreview.h"

#include "CPtPreviewService.h"
#include "CYqUiControls.h"
#include "YqApDocument.h"
#include "YqEdSelection.h"

void showSamplePreview(CYqUiImageBox& picture, const std::vector<YqDbObjectId>& samples) {
  CPtPreviewService* service = getGDIGs();
  YqDbDatabase* db = curDatabase();
  const YqUiRect rect = picture.GetWindowRect();
  yqds_name ss;
  if (!service || !db || samples.empty() || yqedSSFromIds(samples, ss) != RTNORM) {
    picture.Clear();
    return;
  }
  picture.ShowWindow(true);
  YqPreviewBitmap bitmap;
  if (service->previewSelection(ss, *db, rect.width(), rect.height(), bitmap)) picture.SetImage(bitmap);
  else picture.Clear();
  yqedSSFree(ss);
}
