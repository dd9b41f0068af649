/*
 * Matches block references other than multi-inserts. Naming the same block makes the same shape,
 * the turn and the records come from FindEntBlockRecord, and the offset is the difference of
 * insertion points. The whole placement test, together with acceptance into m_lists, is done by
 * findEntAcceptBlockPlacement.
 */
#include "CFindEnt_BlockReference.h"

#include "FindEntBlockPlacement.h"
#include "FindEntMatchOptions.h"
#include "FindEntMatcherSteps.h"
#include "YqDbBlockReference.h"
#include "YqDbMInsertBlock.h"

namespace {

const YqDbBlockReference* asReference(const YqDbEntity* ent) {
  const YqDbBlockReference* ref = YqDbBlockReference::cast(ent);
  // A multi-insert is also a block reference, so it is turned away here and never counts as this
  // kind.
  return ref && !YqDbMInsertBlock::cast(ref) ? ref : nullptr;
}

using Steps = FindEntMatcherSteps<YqDbBlockReference, &asReference>;

}  // namespace

CFindEnt_BlockReference::CFindEnt_BlockReference(const FindEntMatchOptions& options)
    : m_options(options), m_lists(&FindEntBlockRecord::pointOf) {}

bool CFindEnt_BlockReference::isMatchKind(const YqDbEntity* ent) const {
  return Steps::isKind(ent);
}

bool CFindEnt_BlockReference::isSameShape(const YqDbEntity* sample,
                                          const YqDbEntity* candidate) const {
  return Steps::onPair(sample, candidate, &FindEntBlockRecord::sameBlockName);
}

bool CFindEnt_BlockReference::getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                                          double& angle) const {
  return Steps::value(sample, candidate, &FindEntBlockRecord::turn, angle);
}

bool CFindEnt_BlockReference::getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                                        YqGeVector3d& offset) const {
  return Steps::offset(copy, candidate, &YqDbBlockReference::position, offset);
}

bool CFindEnt_BlockReference::matchPlaced(const FindEntPlacement& placement) {
  return findEntAcceptBlockPlacement(placement, m_options, false, m_lists);
}

void CFindEnt_BlockReference::addCounted(const YqDbEntity* ent) {
  // Counted references are recorded through FindEntBlockRecord::of under the
  // OnlyCountSameAttribute option.
  Steps::addCounted(ent, m_lists, &FindEntBlockRecord::of, m_options.OnlyCountSameAttribute);
}
