#pragma once
// IEntType: a Shape Matcher, the search engine's only knowledge of one
// entity kind. It answers whether an entity is of its kind, whether a sample
// and a candidate have the same shape wherever they lie, by which angle and
// vector a sample must move to reach a candidate, and whether a moved copy
// of a sample coincides with a candidate that has not been counted yet.
//
// Contract of every operation:
//  - Entities are handed in open (for read, or non-database copies); a
//    matcher keeps no entity pointer beyond the call. matchPlaced alone
//    opens an object itself (the candidate, and for the block kinds the
//    sample) and closes it before returning, on every path.
//  - Every operation first checks that its entities are non-null and of its
//    kind and answers false otherwise (getRotation and getOffset then leave
//    the out value untouched), so any pair may be offered to every matcher.
//  - All comparisons use the tolerance of FindEntTolerance.h.
//
// Lists: each matcher owns a found list (records accepted during the current
// placement attempt) and a counted list (records of everything counted in
// this search, including the samples when they lie in the searched area).
// With ExcludeCounted on, a candidate whose record equals a counted record is
// rejected.
//
// Every matcher derives from IEntType alone; the steps they all take the
// same way (the kind checks, offsets, counting, the placement test on
// records) are written once in FindEntMatcherSteps.h and called by each.
class YqDbEntity;
class YqGeVector3d;
struct FindEntPlacement;

// Kind codes of the matchers (fixed; 5 is unused).
enum FindEntKind : int {
  kFindEntLine = 0,
  kFindEntArc = 1,
  kFindEntEllipse = 2,
  kFindEntBlockReference = 3,
  kFindEntMInsertBlock = 4,
  kFindEntPolyline = 6,
  kFindEntCircle = 7,
  kFindEntUnknown = 8  // no matcher accepts the entity
};

class IEntType {
 public:
  virtual ~IEntType() = default;

  virtual int getKind() const = 0;
  virtual bool isMatchKind(const YqDbEntity* ent) const = 0;
  // Both of this kind with the same shape signature (position and turn
  // ignored).
  virtual bool isSameShape(const YqDbEntity* sample, const YqDbEntity* candidate) const = 0;
  // The angle (radians) by which the sample turns to line up with the
  // candidate; the engine also tries 2pi minus it.
  virtual bool getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                           double& angle) const = 0;
  // Candidate minus turned copy, at this kind's reference point.
  virtual bool getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                         YqGeVector3d& offset) const = 0;
  // True when the moved copy of the placement coincides with its candidate
  // and the candidate's record was added to the found list.
  virtual bool matchPlaced(const FindEntPlacement& placement) = 0;
  virtual void clearFound() = 0;
  // Empties the found and the counted list.
  virtual void clearAll() = 0;
  // Appends the found list to the counted list and empties it.
  virtual void commitFound() = 0;
  // Appends the entity's record to the counted list when it is of this kind.
  virtual void addCounted(const YqDbEntity* ent) = 0;
};
