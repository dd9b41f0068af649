/*
 * Matches multi-insert block references. Two are the same shape when their block names, row and
 * column counts and spacings agree, the turn is the signed difference of their rotations, and the
 * offset is the difference of their insertion points. Placement and duplicate tests come from the
 * shared block-placement helpers, and counted references are recorded through
 * FindEntBlockRecord::of with OnlyCountSameAttribute.
 */
#include "CFindEnt_MInsertBlock.h"

#include "FindEntBlockPlacement.h"
#include "FindEntMatchOptions.h"
#include "FindEntPlacement.h"
#include "FindEntTolerance.h"
#include "YqDbMInsertBlock.h"

namespace {

// The insertion point is the point that m_lists takes for a record.
bool pointOf(const FindEntBlockRecord& r, YqGePoint3d& p) {
  p = r.position;
  return true;
}

}  // namespace

CFindEnt_MInsertBlock::CFindEnt_MInsertBlock(const FindEntMatchOptions& options)
    : m_options(options), m_lists(&pointOf) {}

bool CFindEnt_MInsertBlock::isMatchKind(const YqDbEntity* ent) const {
  return YqDbMInsertBlock::cast(ent) != nullptr;
}

bool CFindEnt_MInsertBlock::isSameShape(const YqDbEntity* sample,
                                        const YqDbEntity* candidate) const {
  const YqDbMInsertBlock* s = YqDbMInsertBlock::cast(sample);
  const YqDbMInsertBlock* c = YqDbMInsertBlock::cast(candidate);
  if (!s || !c) return false;
  YqString a, b;
  // Fails when either block name cannot be read; row and column counts are compared exactly and
  // spacings within tolerance.
  return FindEntBlockRecord::nameOfBlock(*s, a) && FindEntBlockRecord::nameOfBlock(*c, b) &&
         a == b && s->columns() == c->columns() && s->rows() == c->rows() &&
         findent::equal(s->columnSpacing(), c->columnSpacing()) &&
         findent::equal(s->rowSpacing(), c->rowSpacing());
}

bool CFindEnt_MInsertBlock::getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                                        double& angle) const {
  const YqDbMInsertBlock* s = YqDbMInsertBlock::cast(sample);
  const YqDbMInsertBlock* c = YqDbMInsertBlock::cast(candidate);
  if (!s || !c) return false;
  // The result is signed: a sample at 0.5 and a candidate at 2.0 give 1.5, and the reverse gives
  // -1.5.
  angle = c->rotation() - s->rotation();
  return true;
}

bool CFindEnt_MInsertBlock::getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                                      YqGeVector3d& offset) const {
  const YqDbMInsertBlock* s = YqDbMInsertBlock::cast(copy);
  const YqDbMInsertBlock* c = YqDbMInsertBlock::cast(candidate);
  if (!s || !c) return false;
  offset = c->position() - s->position();
  return true;
}

bool CFindEnt_MInsertBlock::matchPlaced(const FindEntPlacement& placement) {
  Record record;
  if (!findEntMatchBlockPlacement(placement, m_options, true, record)) return false;
  // Duplicates are judged by FindEntBlockRecord::isDuplicate under m_options, with the same true
  // flag that the placement test received.
  return m_lists.acceptFound(std::move(record), m_options.ExcludeCounted,
                             [this](const Record& a, const Record& b) {
                               return FindEntBlockRecord::isDuplicate(a, b, m_options, true);
                             });
}

void CFindEnt_MInsertBlock::addCounted(const YqDbEntity* ent) {
  if (const YqDbMInsertBlock* ref = YqDbMInsertBlock::cast(ent))
    m_lists.addCounted(FindEntBlockRecord::of(*ref, m_options.OnlyCountSameAttribute));
}
