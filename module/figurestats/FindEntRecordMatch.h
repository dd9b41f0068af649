#pragma once
// The placement test of the matchers whose coincidence test is the equality
// of their geometry records (arc, circle, ellipse): the moved sample and the
// candidate give equal records.
#include "FindEntPlacement.h"
#include "FindEntRecordLists.h"
#include "YqDbObject.h"

template <class Ent, class Record>
bool matchPlacedByRecord(const FindEntPlacement& placement, bool excludeCounted,
                         FindEntRecordLists<Record>& lists, Record (*recordOf)(const Ent&),
                         bool (*same)(const Record&, const Record&)) {
  const Ent* copy = Ent::cast(placement.movedCopy);
  if (!copy) return false;
  YqDbObjectPointer<Ent> candidate(placement.candidateId, YqDb::kForRead);
  if (!candidate) return false;
  Record record = recordOf(*candidate.get());
  if (!same(recordOf(*copy), record)) return false;
  return lists.acceptFound(std::move(record), excludeCounted, same);
}
