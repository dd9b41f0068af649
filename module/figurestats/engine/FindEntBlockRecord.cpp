/*
 * Backs the block records. It reads block names and attribute maps through the database, builds
 * records from references, and compares records. of builds both counted sample records and
 * candidate records. isDuplicate compares two records under the options, and pointOf indexes
 * records by insertion point.
 */
#include "FindEntBlockRecord.h"

#include <memory>

#include "FindEntMatchOptions.h"
#include "FindEntTolerance.h"
#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbMInsertBlock.h"
#include "YqDbObjectIterator.h"

// Always succeeds, so every block record has an index point.
bool FindEntBlockRecord::pointOf(const FindEntBlockRecord& record, YqGePoint3d& point) {
  point = record.position;
  return true;
}

bool FindEntBlockRecord::nameOfBlock(const YqDbBlockReference& ref, YqString& name) {
  YqDbObjectPointer<YqDbBlockTableRecord> block(ref.blockTableRecord(), YqDb::kForRead);
  if (!block) return false;
  name = block->getName();
  return true;
}

bool FindEntBlockRecord::sameBlockName(const YqDbBlockReference& a, const YqDbBlockReference& b) {
  YqString nameA, nameB;
  // nameB is not read when nameA fails, and an unreadable name never equals anything.
  return nameOfBlock(a, nameA) && nameOfBlock(b, nameB) && nameA == nameB;
}

double FindEntBlockRecord::turn(const YqDbBlockReference& sample,
                                const YqDbBlockReference& candidate) {
  // For example, a sample at 6.2 and a candidate at 0.1 give -6.1.
  return candidate.rotation() - sample.rotation();
}

int FindEntBlockRecord::collectAttributes(YqDbObjectId refId, FindEntAttributeMap& map) {
  // Cleared first, so an error return leaves the map empty.
  map.clear();
  if (refId.isNull()) return kAttributeError;
  YqDbObjectPointer<YqDbBlockReference> ref(refId, YqDb::kForRead);
  if (!ref) return kAttributeError;
  std::unique_ptr<YqDbObjectIterator> it = ref->attributeIterator();
  for (it->start(); !it->done(); it->step()) {
    YqDbObjectPointer<YqDbAttribute> attr(it->objectId(), YqDb::kForRead);
    // Attributes that cannot be opened are skipped without an error.
    if (attr) map.insert_or_assign(attr->tag(), attr->textString());
  }
  return 0;
}

FindEntBlockRecord FindEntBlockRecord::of(const YqDbBlockReference& ref, bool withAttributes) {
  FindEntBlockRecord r;
  r.rotation = ref.rotation();
  // The result is ignored, so an unreadable block leaves the name empty.
  nameOfBlock(ref, r.blockName);
  r.position = ref.position();
  r.layerId = ref.layerId();
  r.scale = ref.scaleFactors();
  if (withAttributes) collectAttributes(ref.objectId(), r.attributes);
  // A single reference keeps the defaults 1, 1, 0, 0.
  if (const YqDbMInsertBlock* m = YqDbMInsertBlock::cast(&ref)) {
    r.columns = m->columns();
    r.rows = m->rows();
    r.columnSpacing = m->columnSpacing();
    r.rowSpacing = m->rowSpacing();
  }
  return r;
}

bool FindEntBlockRecord::isDuplicate(const FindEntBlockRecord& a, const FindEntBlockRecord& b,
                                     const FindEntMatchOptions& options, bool multiInsert) {
  // Layer, scale and attributes count only under their options. Scale is compared as equal factors
  // here, unlike the limit check in the placement test.
  if (options.SameLayer && a.layerId != b.layerId) return false;
  if (options.ScaleLimit &&
      !(findent::equal(a.scale.sx, b.scale.sx) && findent::equal(a.scale.sy, b.scale.sy) &&
        findent::equal(a.scale.sz, b.scale.sz)))
    return false;
  if (options.OnlyCountSameAttribute && a.attributes != b.attributes) return false;
  // Rotations are compared as directions, so 0 and 2pi count as duplicates.
  if (!findent::sameAngle(a.rotation, b.rotation) || !findent::equal(a.position, b.position))
    return false;
  if (a.blockName != b.blockName) return false;
  // With multiInsert false, array fields are ignored even when both records carry them.
  if (multiInsert && (a.columns != b.columns || a.rows != b.rows ||
                      !findent::equal(a.columnSpacing, b.columnSpacing) ||
                      !findent::equal(a.rowSpacing, b.rowSpacing)))
    return false;
  return true;
}
