/*
 * Keeps one process-wide drag shape that yqedWaitingDrag reads; YqEdDragScope swaps in a shape for
 * its lifetime and restores the saved one on destruction, so scopes nest.
 */
#include "YqEdDragShape.h"

#include "YqEdHitTest.h"

namespace {
YqEdDragShape& current() {
  static YqEdDragShape* const shape = new YqEdDragShape;  // lives for the process
  return *shape;
}
}  // namespace

const YqEdDragShape& yqedWaitingDrag() { return current(); }

YqEdDragScope::YqEdDragScope(YqEdDragShape shape) : m_saved(std::move(current())) { current() = std::move(shape); }
YqEdDragScope::~YqEdDragScope() { current() = std::move(m_saved); }
void YqEdDragScope::setPoints(std::vector<YqGePoint3d> points) { current().points = std::move(points); }

double yqedPickBoxHalfSize() { return yqedPickTolerance(); }
