/*
 * Wires the multi-insert shape test onto the shared steps and the block placement helpers, and
 * indexes records by insertion position. matchPlaced passes multiInsert true to
 * findEntAcceptBlockPlacement, so columns, rows and spacings join both the coincidence test and
 * the duplicate test. Counted sample records carry attributes only when OnlyCountSameAttribute is
 * on. This matches what found records carry under the same option.
 */
#include "CFindEnt_MInsertBlock.h"

#include "FindEntBlockPlacement.h"
#include "FindEntMatchOptions.h"
#include "FindEntMatcherSteps.h"
#include "FindEntTolerance.h"
#include "YqDbMInsertBlock.h"

namespace {
using Steps = FindEntMatcherSteps<YqDbMInsertBlock>;
}  // namespace

CFindEnt_MInsertBlock::CFindEnt_MInsertBlock(const FindEntMatchOptions& options)
    : m_options(options), m_lists(&FindEntBlockRecord::pointOf) {}

bool CFindEnt_MInsertBlock::isMatchKind(const YqDbEntity* ent) const { return Steps::isKind(ent); }

bool CFindEnt_MInsertBlock::isSameShape(const YqDbEntity* sample,
                                        const YqDbEntity* candidate) const {
  return Steps::onPair(sample, candidate, [](const YqDbMInsertBlock& s, const YqDbMInsertBlock& c) {
    // Counts must be exactly equal and spacings equal within tolerance. Rotation, position, layer
    // and scale play no part in shape.
    return FindEntBlockRecord::sameBlockName(s, c) && s.columns() == c.columns() &&
           s.rows() == c.rows() && findent::equal(s.columnSpacing(), c.columnSpacing()) &&
           findent::equal(s.rowSpacing(), c.rowSpacing());
  });
}

bool CFindEnt_MInsertBlock::getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                                        double& angle) const {
  // The turn is not reduced. For example, a sample at 6.0 rad and a candidate at 0.1 rad give
  // -5.9.
  return Steps::value(sample, candidate, &FindEntBlockRecord::turn, angle);
}

bool CFindEnt_MInsertBlock::getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                                      YqGeVector3d& offset) const {
  return Steps::offset(copy, candidate, &YqDbMInsertBlock::position, offset);
}

bool CFindEnt_MInsertBlock::matchPlaced(const FindEntPlacement& placement) {
  // true selects the multi-insert branch: both copy and candidate must be multi-inserts.
  return findEntAcceptBlockPlacement(placement, m_options, true, m_lists);
}

void CFindEnt_MInsertBlock::addCounted(const YqDbEntity* ent) {
  // isDuplicate compares attributes only under OnlyCountSameAttribute, so collecting them only
  // then keeps counted records comparable to found ones.
  Steps::addCounted(ent, m_lists, &FindEntBlockRecord::of, m_options.OnlyCountSameAttribute);
}
