// The pickfirst set the window's clicks and drags make while no command runs.
#include <algorithm>

#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqEdEntityCollector.h"
#include "YqEdHitTest.h"
#include "YqEdDisplay.h"
#include "YqEdInput.h"
#include "YqEdPickfirstHost.h"
#include "YqEdSelectionArea.h"
#include "YqEditor.h"

namespace {
// Works on a copy of the document's pickfirst. Each found id that is neither null nor already
// present is appended and redrawn when its name can be obtained. The document is updated and the
// change announced only when at least one id was added, so a click on empty space changes nothing.
// Returns the number added.
int add(YqApDocument* doc, const std::vector<YqDbObjectId>& found) {
  std::vector<YqDbObjectId> set = doc->pickfirst();
  int added = 0;
  for (YqDbObjectId id : found) {
    if (id.isNull() || std::find(set.begin(), set.end(), id) != set.end()) continue;
    set.push_back(id);
    ++added;
    yqds_name name;
    if (yqdbGetGdsName(name, id) == Yqx::eOk) yqedRedraw(name, 3);
  }
  if (added > 0) {
    doc->setPickfirst(std::move(set));
    YqEditor::instance()->sendPickfirstModified();
  }
  return added;
}
}  // namespace

int yqedPickfirstAddAt(const YqGePoint3d& point) {
  YqApDocument* doc = curDoc();
  if (!doc || !doc->database()) return 0;
  // The hit may be a null id when nothing lies within the pick tolerance; add then skips it and
  // returns 0.
  return add(doc, {yqedHitEntity(doc->database()->currentSpaceId(), point, yqedPickTolerance())});
}

int yqedPickfirstAddArea(const YqGePoint3d& a, const YqGePoint3d& b, bool crossing) {
  YqApDocument* doc = curDoc();
  if (!doc || !doc->database()) return 0;
  YqDbDatabase& db = *doc->database();
  const YqEdSelectionArea area = YqEdSelectionArea::window(a, b);
  if (!area.isValid()) return 0;
  // With crossing false, only entities lying wholly in the window are collected.
  return add(doc, YqEdEntityCollector::collectInArea(db, db.currentSpaceId(), area, !crossing, nullptr));
}
