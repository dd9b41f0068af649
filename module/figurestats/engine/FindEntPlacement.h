#pragma once
// One placement attempt of one sample onto one candidate, filled by the
// search engine and read by IEntType::matchPlaced.
//
// A placement is the rigid motion  p -> pivot + offset + R(angle) (p - pivot),
// a turn about the Z axis through the pivot followed by a shift. The pivot is
// a point of the key sample, so the turn never amplifies the rounding of
// coordinates that lie far from the origin. Each transform pair holds the
// angle the matchers produced and 2pi minus it.
#include "YqDbObjectId.h"
#include "YqGePoint3d.h"

class YqDbEntity;

struct FindEntPlacement {
  YqDbObjectId keyId;
  YqDbObjectId anchorId;
  bool useFirstTransform = true;
  double firstAngle = 0.0;
  YqGeVector3d firstOffset;
  double secondAngle = 0.0;
  YqGeVector3d secondOffset;
  YqDbObjectId sampleId;
  // The sample moved by the transform in use: a non-database copy owned by
  // the engine for the duration of the matchPlaced call.
  const YqDbEntity* movedCopy = nullptr;
  YqDbObjectId candidateId;
  YqGePoint3d pivot;
};
