#pragma once
// Text kinds and owner kinds of a TextHit share one code set. As a text kind
// the code says what the text is; as an owner kind it says what the first
// container on the way down to the text is (kNone when the text lies
// directly in a layout).
//
//   code  text kind                      owner kind
//    0    -                              external reference
//    1    -                              table (host table entity)
//    2    -                              block
//    3    dimension text                 -
//    4    multileader text               multileader with block content
//    5    single-line text               -
//    6    multiline text                 -
//    7    hyperlink address              -
//    8    hyperlink description          -
//    9    attribute definition           -
//   10    attribute (also an attribute   -
//         value of a multileader block)
//   11    -                              block the constraint tools accept
//   12    architecture entity text       -
//   13    none                           none
#include <cstdint>

enum TextKind : int32_t {
  kTextKindXref = 0,
  kTextKindTable = 1,
  kTextKindBlock = 2,
  kTextKindDimension = 3,
  kTextKindMLeader = 4,
  kTextKindText = 5,
  kTextKindMText = 6,
  kTextKindHyperlink = 7,
  kTextKindHyperlinkDesc = 8,
  kTextKindAttDef = 9,
  kTextKindAttribute = 10,
  kTextKindConstraintBlock = 11,
  kTextKindArchitecture = 12,
  kTextKindNone = 13,
};
