/*
 * Matches block references for the figure search, excluding multi-inserts. Two references have the
 * same shape when both block names resolve and are equal. Rotation is the difference of their
 * rotation angles, and offset runs between insertion points. Building and comparing records for a
 * placement goes through findEntMatchBlockPlacement and FindEntBlockRecord with the current
 * options. Found and counted records share m_lists, which reads each record's position.
 */
#include "CFindEnt_BlockReference.h"

#include "FindEntBlockPlacement.h"
#include "FindEntMatchOptions.h"
#include "FindEntPlacement.h"
#include "YqDbBlockReference.h"
#include "YqDbMInsertBlock.h"

namespace {

bool pointOf(const FindEntBlockRecord& r, YqGePoint3d& p) {
  p = r.position;
  return true;
}

const YqDbBlockReference* asReference(const YqDbEntity* ent) {
  const YqDbBlockReference* ref = YqDbBlockReference::cast(ent);
  // A multi-insert also casts to a block reference, so it is excluded here by a second cast.
  return ref && !YqDbMInsertBlock::cast(ref) ? ref : nullptr;
}

}  // namespace

CFindEnt_BlockReference::CFindEnt_BlockReference(const FindEntMatchOptions& options)
    : m_options(options), m_lists(&pointOf) {}

bool CFindEnt_BlockReference::isMatchKind(const YqDbEntity* ent) const {
  return asReference(ent) != nullptr;
}

bool CFindEnt_BlockReference::isSameShape(const YqDbEntity* sample,
                                          const YqDbEntity* candidate) const {
  const YqDbBlockReference* s = asReference(sample);
  const YqDbBlockReference* c = asReference(candidate);
  if (!s || !c) return false;
  YqString a, b;
  // If either name cannot be found, the shapes do not match, even when both lookups fail.
  return FindEntBlockRecord::nameOfBlock(*s, a) && FindEntBlockRecord::nameOfBlock(*c, b) && a == b;
}

bool CFindEnt_BlockReference::getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                                          double& angle) const {
  const YqDbBlockReference* s = asReference(sample);
  const YqDbBlockReference* c = asReference(candidate);
  if (!s || !c) return false;
  // Candidate minus sample with no wrapping: 90 and 30 degrees give 60; 30 and 90 give minus 60.
  angle = c->rotation() - s->rotation();
  return true;
}

bool CFindEnt_BlockReference::getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                                        YqGeVector3d& offset) const {
  const YqDbBlockReference* s = asReference(copy);
  const YqDbBlockReference* c = asReference(candidate);
  if (!s || !c) return false;
  offset = c->position() - s->position();
  return true;
}

bool CFindEnt_BlockReference::matchPlaced(const FindEntPlacement& placement) {
  Record record;
  // A placement that yields no record is no match; false is passed to both this call and the
  // duplicate test.
  if (!findEntMatchBlockPlacement(placement, m_options, false, record)) return false;
  // The duplicate test captures this, so it reads the current m_options when acceptFound calls it.
  return m_lists.acceptFound(std::move(record), m_options.ExcludeCounted,
                             [this](const Record& a, const Record& b) {
                               return FindEntBlockRecord::isDuplicate(a, b, m_options, false);
                             });
}

void CFindEnt_BlockReference::addCounted(const YqDbEntity* ent) {
  if (const YqDbBlockReference* ref = asReference(ent))
    m_lists.addCounted(FindEntBlockRecord::of(*ref, m_options.OnlyCountSameAttribute));
}
