/*
 * Implements the coincidence test and found-list acceptance shared by block references and
 * multi-inserts. findEntMatchBlockPlacement checks type, name and placement before the
 * option-driven tests, then fills the candidate's record from values it has already read.
 * findEntAcceptBlockPlacement wraps it and hands the record to the lists with a duplicate test
 * bound to the same options and multiInsert flag. The lists are untouched when the test fails.
 */
#include "FindEntBlockPlacement.h"

#include <utility>

#include "FindEntBlockRecord.h"
#include "FindEntMatchOptions.h"
#include "FindEntPlacement.h"
#include "FindEntRecordLists.h"
#include "FindEntTolerance.h"
#include "YqDbBlockReference.h"
#include "YqDbMInsertBlock.h"

bool findEntMatchBlockPlacement(const FindEntPlacement& placement,
                                const FindEntMatchOptions& options, bool multiInsert,
                                FindEntBlockRecord& record) {
  const YqDbBlockReference* copy = YqDbBlockReference::cast(placement.movedCopy);
  if (!copy) return false;
  YqDbObjectPointer<YqDbBlockReference> candidate(placement.candidateId, YqDb::kForRead);
  if (!candidate) return false;
  const YqDbMInsertBlock* copyArray = YqDbMInsertBlock::cast(copy);
  const YqDbMInsertBlock* candArray = YqDbMInsertBlock::cast(candidate.get());
  // Outside multi-insert mode only the candidate is checked. For example, a multi-insert candidate
  // is rejected even when its name and placement equal the copy's.
  if (multiInsert ? (!copyArray || !candArray) : candArray != nullptr) return false;

  YqString copyName, candName;
  if (!FindEntBlockRecord::nameOfBlock(*copy, copyName) ||
      !FindEntBlockRecord::nameOfBlock(*candidate.get(), candName) || copyName != candName)
    return false;
  if (!findent::equal(copy->position(), candidate->position())) return false;
  if (!findent::sameAngle(copy->rotation(), candidate->rotation())) return false;
  if (multiInsert &&
      (copyArray->columns() != candArray->columns() || copyArray->rows() != candArray->rows() ||
       !findent::equal(copyArray->columnSpacing(), candArray->columnSpacing()) ||
       !findent::equal(copyArray->rowSpacing(), candArray->rowSpacing())))
    return false;
  if (options.SameLayer && copy->layerId() != candidate->layerId()) return false;

  // Declared out here so it can be moved into the record at the end. It stays empty when
  // attributes are not compared.
  FindEntAttributeMap candAttributes;
  if (options.OnlyCountSameAttribute) {
    FindEntAttributeMap sampleAttributes;
    // A collection error on either side rejects, even though both maps would then be empty. Map
    // equality needs the same tags with the same texts, in tag order.
    if (FindEntBlockRecord::collectAttributes(placement.sampleId, sampleAttributes) != 0 ||
        FindEntBlockRecord::collectAttributes(placement.candidateId, candAttributes) != 0 ||
        sampleAttributes != candAttributes)
      return false;
  }
  if (options.ScaleLimit) {
    const YqGeScale3d& s = candidate->scaleFactors();
    // For example, with a limit of 1.0, a scale of 1.0 on any axis rejects and 1.01 on all axes
    // passes.
    if (options.ScaleLimitValue >= s.sx || options.ScaleLimitValue >= s.sy ||
        options.ScaleLimitValue >= s.sz)
      return false;
  }

  // withAttributes is false so attributes are not collected a second time. The name that was
  // already compared and the candidate's attributes are filled in afterwards.
  record = FindEntBlockRecord::of(*candidate.get(), false);
  record.blockName = candName;
  record.attributes = std::move(candAttributes);
  return true;
}

bool findEntAcceptBlockPlacement(const FindEntPlacement& placement,
                                 const FindEntMatchOptions& options, bool multiInsert,
                                 FindEntRecordLists<FindEntBlockRecord>& lists) {
  FindEntBlockRecord record;
  if (!findEntMatchBlockPlacement(placement, options, multiInsert, record)) return false;
  // ExcludeCounted decides whether counted records are searched for a duplicate.
  return lists.acceptFound(std::move(record), options.ExcludeCounted,
                           [&](const FindEntBlockRecord& a, const FindEntBlockRecord& b) {
                             return FindEntBlockRecord::isDuplicate(a, b, options, multiInsert);
                           });
}
