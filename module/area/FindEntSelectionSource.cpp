/*
 * Implements the candidate source on the host's selection call: each method builds its selection
 * arguments and hands a lambda to collect, which runs it, copies the ids and frees the set. An
 * empty result counts as failure, as the interface requires.
 */
#include "FindEntSelectionSource.h"

#include "YqEdSelection.h"
#include "YqResBuf.h"

namespace {
// Takes the entities of a selection made by select, then frees it.
template <typename Select>
bool collect(Select select, std::vector<YqDbObjectId>& ids) {
  yqds_name ss;
  if (select(ss) != RTNORM) return false;
  ids = yqedSSIds(ss);
  yqedSSFree(ss);
  // The set is freed before returning, so no selection stays open; ids keep what was copied even
  // when empty.
  return !ids.empty();
}
}  // namespace

bool FindEntSelectionSource::selectAll(std::vector<YqDbObjectId>& ids) {
  return collect([](yqds_name ss) { return yqedSSGet(u"X", nullptr, nullptr, nullptr, ss); }, ids);
}

bool FindEntSelectionSource::selectWindow(const YqGePoint3d& corner1, const YqGePoint3d& corner2,
                                          std::vector<YqDbObjectId>& ids) {
  return collect(
      [&](yqds_name ss) { return yqedSSGet(u"W", &corner1, &corner2, nullptr, ss); }, ids);
}

bool FindEntSelectionSource::selectPolygon(const std::vector<YqGePoint3d>& polygon,
                                           std::vector<YqDbObjectId>& ids) {
  // Fewer than three points make no polygon, so the host is not called.
  if (polygon.size() < 3) return false;
  YqResBuf* head = nullptr;
  YqResBuf** tail = &head;
  // Builds the points as a linked chain; tail always points at the link to fill next.
  for (const YqGePoint3d& p : polygon) {
    YqResBuf* rb = yqutNewRb(YqRb3dPoint);
    rb->value = p;
    *tail = rb;
    tail = &rb->rbnext;
  }
  // The chain is handed to YqResBufPtr once built and passed as the WP point list.
  YqResBufPtr points(head);
  return collect(
      [&](yqds_name ss) { return yqedSSGet(u"WP", points.get(), nullptr, nullptr, ss); }, ids);
}
