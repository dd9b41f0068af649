#pragma once
// FindEntMatcherSteps<Ent, asKind>: the steps of the IEntType contract that
// every Shape Matcher takes the same way, written once; each matcher calls
// them with the parts of its kind. asKind gives an entity as the matcher's
// class Ent, or null when the entity is not of its kind (Ent::cast, or a
// narrower test such as "a block reference that is no multi-insert").
// Static functions only: every matcher still derives from IEntType alone and
// owns its lists.
#include <functional>
#include <utility>

#include "FindEntPlacement.h"
#include "FindEntRecordLists.h"
#include "YqDbEntity.h"
#include "YqDbObject.h"

template <class Ent, auto asKind = &Ent::cast>
struct FindEntMatcherSteps {
  // isMatchKind.
  static bool isKind(const YqDbEntity* ent) { return asKind(ent) != nullptr; }

  // isSameShape, getRotation, getOffset: step(first, second) with both as
  // Ent; false, and step not called, when either is null or of another kind.
  template <class Step>
  static bool onPair(const YqDbEntity* first, const YqDbEntity* second, Step step) {
    const Ent* a = asKind(first);
    const Ent* b = asKind(second);
    return a && b && step(*a, *b);
  }

  // getRotation and the like: out = compute(first, second) with both as Ent;
  // false, and out untouched, when either is null or of another kind.
  template <class Value, class Compute>
  static bool value(const YqDbEntity* first, const YqDbEntity* second, Compute compute,
                    Value& out) {
    return onPair(first, second, [&](const Ent& a, const Ent& b) {
      out = std::invoke(compute, a, b);
      return true;
    });
  }

  // getOffset of the kinds whose reference point always exists (pointOf: a
  // member or a function of Ent): the candidate's point minus the copy's.
  template <class PointOf>
  static bool offset(const YqDbEntity* copy, const YqDbEntity* candidate, PointOf pointOf,
                     YqGeVector3d& out) {
    const auto shift = [&](const Ent& s, const Ent& c) {
      return std::invoke(pointOf, c) - std::invoke(pointOf, s);
    };
    return value(copy, candidate, shift, out);
  }

  // addCounted: the record of an entity of the kind, recordOf(entity,
  // args...), joins the counted list.
  template <class Record, class RecordOf, class... Args>
  static void addCounted(const YqDbEntity* ent, FindEntRecordLists<Record>& lists,
                         RecordOf recordOf, const Args&... args) {
    if (const Ent* e = asKind(ent)) lists.addCounted(std::invoke(recordOf, *e, args...));
  }

  // matchPlaced of the kinds that judge a placement on the candidate's
  // record: the moved copy is of the kind, the candidate opens for read as
  // Ent (closed again on return), coincides(copy, record) holds, and the
  // record joins the found list unless excludeCounted finds a counted record
  // equal to it by same.
  template <class Record, class RecordOf, class Coincides, class Same>
  static bool matchPlaced(const FindEntPlacement& placement, RecordOf recordOf, Coincides coincides,
                          bool excludeCounted, FindEntRecordLists<Record>& lists, Same same) {
    const Ent* copy = asKind(placement.movedCopy);
    if (!copy) return false;
    YqDbObjectPointer<Ent> candidate(placement.candidateId, YqDb::kForRead);
    if (!candidate) return false;
    Record record = recordOf(*candidate.get());
    if (!coincides(*copy, record)) return false;
    return lists.acceptFound(std::move(record), excludeCounted, same);
  }

  // matchPlaced where coinciding is the equality of the copy's record and
  // the candidate's (arc, circle, ellipse).
  template <class Record, class RecordOf, class Same>
  static bool matchPlacedByRecord(const FindEntPlacement& placement, RecordOf recordOf,
                                  bool excludeCounted, FindEntRecordLists<Record>& lists,
                                  Same same) {
    return matchPlaced<Record>(
        placement, recordOf,
        [&](const Ent& copy, const Record& record) { return same(recordOf(copy), record); },
        excludeCounted, lists, same);
  }
};

// getRotation of the line and arc matchers: the unsigned angle between the
// chords start - end of sample and candidate.
template <class Curve>
double findEntChordTurn(const Curve& sample, const Curve& candidate) {
  return (sample.startPoint() - sample.endPoint())
      .angleTo(candidate.startPoint() - candidate.endPoint());
}
