// Dimensions (DIMENSION, one table per kind, picked by the record's subclass
// marker or, without markers, by the type in 70 & 7; and ARC_DIMENSION):
//
//   AcDbDimension (all kinds): 2 block, 10 (kind's point, below), 11 text
//   position (OCS), 12 block position (OCS), 1 text, 53 text rotation (deg),
//   210 normal, 3 style
//
//   kind (class)                       10              13        14        15        16      other
//   ---------------------------------  --------------  --------  --------  --------  ------  ----------------
//   rotated (YqDbRotatedDimension)     dim. line pt    xline 1   xline 2                     50 rot., 52 obl.
//   aligned (YqDbAlignedDimension)     dim. line pt    xline 1   xline 2                     52 oblique
//   2-line angular                     xline 2 end     xl1 start xl1 end   xl2 start arc pt
//   3-point angular                    arc point       xline 1   xline 2   centre
//   radial (YqDbRadialDimension)       centre                              chord pt          40 leader
//   diametric                          far chord pt                        chord pt          40 leader
//   ordinate (YqDbOrdinateDimension)   origin          feature   leader end                  70 bit 64 x-axis
//   ARC_DIMENSION (YqDbArcDimension)   arc point       xline 1   xline 2   centre
//
// The measurement (42) and the rest of 70 are kept as read.
#include "DxfMaps.h"

#include "YqDb2LineAngularDimension.h"
#include "YqDb3PointAngularDimension.h"
#include "YqDbAlignedDimension.h"
#include "YqDbArcDimension.h"
#include "YqDbDiametricDimension.h"
#include "YqDbOrdinateDimension.h"
#include "YqDbRadialDimension.h"
#include "YqDbRotatedDimension.h"

namespace yqdxf::maps {
namespace {

// AcDbDimension fields and the kind's own, in file order.
std::vector<DxfField> dimensionFields(DxfField point10, std::vector<DxfField> own) {
  using T = YqDbDimension;
  // The common AcDbDimension fields for every kind. The slot after the block name is left to the
  // kind, so each kind decides what group 10 means. 11 and 12 are stored in world coordinates: the
  // getters convert them into the entity's OCS using the current normal, and the setters convert
  // them back.
  std::vector<DxfField> f = {
      name(DxfFieldType::BlockName, 2, 1, YQ_GET(T, v.id = e.dimBlockId()), YQ_SET(T, e.setDimBlockId(v.id))),
      point10,
      point(11, 1, YQ_GET(T, v.point = toOcs(e.normal(), e.textPosition())),
            YQ_SET(T, e.setTextPosition(toWcs(e.normal(), v.point))), {}, kFieldAlways | kFieldOcs),
      point(12, 1, YQ_GET(T, v.point = toOcs(e.normal(), e.dimBlockPosition())),
            YQ_SET(T, e.setDimBlockPosition(toWcs(e.normal(), v.point))), {}, kFieldOcs),
      text(1, 1, YQ_GET(T, v.text = e.dimensionTextConst()), YQ_SET(T, e.setDimensionText(v.text))),
      angle(53, 1, YQ_GET(T, v.real = e.textRotation()), YQ_SET(T, e.setTextRotation(v.real))),
      normal(210, 1, YQ_GET(T, v.point = asPoint(e.normal())), YQ_SET(T, e.setNormal(asVector(v.point)))),
      name(DxfFieldType::DimStyleName, 3, 1, YQ_GET(T, v.id = e.dimensionStyle()),
           YQ_SET(T, e.setDimensionStyle(v.id))),
  };
  // The kind's own fields follow the shared ones, in the order given, because the list follows
  // file order.
  f.insert(f.end(), own.begin(), own.end());
  // withEntity wraps the finished list, so the shared entity fields are added to every kind's
  // list.
  return withEntity(std::move(f));
}

// Declared ahead because each map built below passes pickDimension to its constructor, while
// pickDimension returns those same maps.
const DxfTypeMap* pickDimension(std::span<const DxfTag> tags, bool binary);

// Each use defines a function that holds one static DxfTypeMap, built on the first call and shared
// afterwards. Every map is registered under the name "DIMENSION" and carries pickDimension, so the
// same file record can be sent to the right kind's table.
#define YQ_DIM_MAP(fn, CLS, SUBCLASSES, FIELDS)                                                     \
  DxfTypeMap& fn() {                                                                               \
    static DxfTypeMap m("DIMENSION", DxfMapKind::Entity, []() -> YqDbObject* { return new CLS(); }, \
                        SUBCLASSES, FIELDS, pickDimension);                                        \
    return m;                                                                                      \
  }

using Subclasses = std::vector<const char*>;

// Group 52 appears twice here. One copy is at position 2, matching AcDbAlignedDimension in the
// subclass list, and is marked kFieldNoPatch; the other is at position 3, matching
// AcDbRotatedDimension. Group 50 (rotation) exists only in this table.
YQ_DIM_MAP(rotatedMap, YqDbRotatedDimension,
           (Subclasses{"AcDbEntity", "AcDbDimension", "AcDbAlignedDimension", "AcDbRotatedDimension"}),
           dimensionFields(
               point(10, 1, YQ_GET(YqDbRotatedDimension, v.point = e.dimLinePoint()),
                     YQ_SET(YqDbRotatedDimension, e.setDimLinePoint(v.point)), {}, kFieldAlways),
               {
                   point(13, 2, YQ_GET(YqDbRotatedDimension, v.point = e.xLine1Point()),
                         YQ_SET(YqDbRotatedDimension, e.setXLine1Point(v.point)), {}, kFieldAlways),
                   point(14, 2, YQ_GET(YqDbRotatedDimension, v.point = e.xLine2Point()),
                         YQ_SET(YqDbRotatedDimension, e.setXLine2Point(v.point)), {}, kFieldAlways),
                   angle(50, 2, YQ_GET(YqDbRotatedDimension, v.real = e.rotation()),
                         YQ_SET(YqDbRotatedDimension, e.setRotation(v.real))),
                   angle(52, 2, YQ_GET(YqDbRotatedDimension, v.real = e.oblique()),
                         YQ_SET(YqDbRotatedDimension, e.setOblique(v.real)), kFieldNoPatch),
                   angle(52, 3, YQ_GET(YqDbRotatedDimension, v.real = e.oblique()),
                         YQ_SET(YqDbRotatedDimension, e.setOblique(v.real))),
               }))

YQ_DIM_MAP(alignedMap, YqDbAlignedDimension,
           (Subclasses{"AcDbEntity", "AcDbDimension", "AcDbAlignedDimension"}),
           dimensionFields(
               point(10, 1, YQ_GET(YqDbAlignedDimension, v.point = e.dimLinePoint()),
                     YQ_SET(YqDbAlignedDimension, e.setDimLinePoint(v.point)), {}, kFieldAlways),
               {
                   point(13, 2, YQ_GET(YqDbAlignedDimension, v.point = e.xLine1Point()),
                         YQ_SET(YqDbAlignedDimension, e.setXLine1Point(v.point)), {}, kFieldAlways),
                   point(14, 2, YQ_GET(YqDbAlignedDimension, v.point = e.xLine2Point()),
                         YQ_SET(YqDbAlignedDimension, e.setXLine2Point(v.point)), {}, kFieldAlways),
                   angle(52, 2, YQ_GET(YqDbAlignedDimension, v.real = e.oblique()),
                         YQ_SET(YqDbAlignedDimension, e.setOblique(v.real))),
               }))

YQ_DIM_MAP(angular2Map, YqDb2LineAngularDimension,
           (Subclasses{"AcDbEntity", "AcDbDimension", "AcDb2LineAngularDimension"}),
           dimensionFields(
               point(10, 1, YQ_GET(YqDb2LineAngularDimension, v.point = e.xLine2End()),
                     YQ_SET(YqDb2LineAngularDimension, e.setXLine2End(v.point)), {}, kFieldAlways),
               {
                   point(13, 2, YQ_GET(YqDb2LineAngularDimension, v.point = e.xLine1Start()),
                         YQ_SET(YqDb2LineAngularDimension, e.setXLine1Start(v.point)), {}, kFieldAlways),
                   point(14, 2, YQ_GET(YqDb2LineAngularDimension, v.point = e.xLine1End()),
                         YQ_SET(YqDb2LineAngularDimension, e.setXLine1End(v.point)), {}, kFieldAlways),
                   point(15, 2, YQ_GET(YqDb2LineAngularDimension, v.point = e.xLine2Start()),
                         YQ_SET(YqDb2LineAngularDimension, e.setXLine2Start(v.point)), {}, kFieldAlways),
                   point(16, 2, YQ_GET(YqDb2LineAngularDimension, v.point = e.arcPoint()),
                         YQ_SET(YqDb2LineAngularDimension, e.setArcPoint(v.point)), {}, kFieldAlways),
               }))

YQ_DIM_MAP(angular3Map, YqDb3PointAngularDimension,
           (Subclasses{"AcDbEntity", "AcDbDimension", "AcDb3PointAngularDimension"}),
           dimensionFields(
               point(10, 1, YQ_GET(YqDb3PointAngularDimension, v.point = e.arcPoint()),
                     YQ_SET(YqDb3PointAngularDimension, e.setArcPoint(v.point)), {}, kFieldAlways),
               {
                   point(13, 2, YQ_GET(YqDb3PointAngularDimension, v.point = e.xLine1Point()),
                         YQ_SET(YqDb3PointAngularDimension, e.setXLine1Point(v.point)), {}, kFieldAlways),
                   point(14, 2, YQ_GET(YqDb3PointAngularDimension, v.point = e.xLine2Point()),
                         YQ_SET(YqDb3PointAngularDimension, e.setXLine2Point(v.point)), {}, kFieldAlways),
                   point(15, 2, YQ_GET(YqDb3PointAngularDimension, v.point = e.centerPoint()),
                         YQ_SET(YqDb3PointAngularDimension, e.setCenterPoint(v.point)), {}, kFieldAlways),
               }))

YQ_DIM_MAP(radialMap, YqDbRadialDimension,
           (Subclasses{"AcDbEntity", "AcDbDimension", "AcDbRadialDimension"}),
           dimensionFields(
               point(10, 1, YQ_GET(YqDbRadialDimension, v.point = e.center()),
                     YQ_SET(YqDbRadialDimension, e.setCenter(v.point)), {}, kFieldAlways),
               {
                   point(15, 2, YQ_GET(YqDbRadialDimension, v.point = e.chordPoint()),
                         YQ_SET(YqDbRadialDimension, e.setChordPoint(v.point)), {}, kFieldAlways),
                   real(40, 2, YQ_GET(YqDbRadialDimension, v.real = e.leaderLength()),
                        YQ_SET(YqDbRadialDimension, e.setLeaderLength(v.real)), 0, kFieldAlways),
               }))

YQ_DIM_MAP(diametricMap, YqDbDiametricDimension,
           (Subclasses{"AcDbEntity", "AcDbDimension", "AcDbDiametricDimension"}),
           dimensionFields(
               point(10, 1, YQ_GET(YqDbDiametricDimension, v.point = e.farChordPoint()),
                     YQ_SET(YqDbDiametricDimension, e.setFarChordPoint(v.point)), {}, kFieldAlways),
               {
                   point(15, 2, YQ_GET(YqDbDiametricDimension, v.point = e.chordPoint()),
                         YQ_SET(YqDbDiametricDimension, e.setChordPoint(v.point)), {}, kFieldAlways),
                   real(40, 2, YQ_GET(YqDbDiametricDimension, v.real = e.leaderLength()),
                        YQ_SET(YqDbDiametricDimension, e.setLeaderLength(v.real)), 0, kFieldAlways),
               }))

YQ_DIM_MAP(ordinateMap, YqDbOrdinateDimension,
           (Subclasses{"AcDbEntity", "AcDbDimension", "AcDbOrdinateDimension"}),
           dimensionFields(
               point(10, 1, YQ_GET(YqDbOrdinateDimension, v.point = e.origin()),
                     YQ_SET(YqDbOrdinateDimension, e.setOrigin(v.point)), {}, kFieldAlways),
               {
                   bits(70, 1, 64, YQ_GET(YqDbOrdinateDimension, v.integer = e.isUsingXAxis() ? 64 : 0),
                        YQ_SET(YqDbOrdinateDimension, e.setUsingXAxis(v.integer & 64))),
                   point(13, 2, YQ_GET(YqDbOrdinateDimension, v.point = e.definingPoint()),
                         YQ_SET(YqDbOrdinateDimension, e.setDefiningPoint(v.point)), {}, kFieldAlways),
                   point(14, 2, YQ_GET(YqDbOrdinateDimension, v.point = e.leaderEndPoint()),
                         YQ_SET(YqDbOrdinateDimension, e.setLeaderEndPoint(v.point)), {}, kFieldAlways),
               }))

const DxfTypeMap* pickDimension(std::span<const DxfTag> tags, bool binary) {
  // Starts at -1, meaning no type yet. 1 records that an AcDbAlignedDimension marker was seen. 100
  // to 106 come from group 70 as (70 & 7) + 100.
  int type = -1;
  for (const DxfTag& t : tags) {
    // Extended data starts at code 1000, and its tags are not part of the record, so the scan
    // stops there.
    if (t.code >= 1000) break;
    if (t.code == 100) {
      const std::string_view m = t.value;
      // Any specific subclass marker decides the kind at once, without waiting for later tags.
      if (m == "AcDbRotatedDimension") return &rotatedMap();
      if (m == "AcDb2LineAngularDimension") return &angular2Map();
      if (m == "AcDb3PointAngularDimension") return &angular3Map();
      if (m == "AcDbRadialDimension") return &radialMap();
      if (m == "AcDbDiametricDimension") return &diametricMap();
      if (m == "AcDbOrdinateDimension") return &ordinateMap();
      // Rotated records carry AcDbAlignedDimension followed by AcDbRotatedDimension, so the
      // aligned marker only notes a candidate and the scan goes on.
      if (m == "AcDbAlignedDimension") type = 1;  // unless AcDbRotatedDimension follows
    } else if (t.code == 70 && type < 0) {
      // Only the first 70 that parses is used, and only while no aligned marker has been seen. If
      // parsing fails, type stays -1 and a later 70 can still decide.
      int64_t v = 0;
      // Only the low three bits select the kind; higher bits are flags. For example, 70 = 37 (32 |
      // 5) gives 5 + 100 = 105, the 3-point angular table.
      if (toInt(t, binary ? DxfFormat::Binary : DxfFormat::Ascii, v)) type = static_cast<int>(v & 7) + 100;
    }
  }
  // 100 (type 0), 107 (type 7) and -1 (no marker and no usable 70) all fall to the default, the
  // rotated table.
  switch (type) {
    case 1:
    // An aligned marker with no rotated marker after it, or type 1 read from group 70, both give
    // the aligned table.
    case 101: return &alignedMap();
    case 102: return &angular2Map();
    case 103: return &diametricMap();
    case 104: return &radialMap();
    case 105: return &angular3Map();
    case 106: return &ordinateMap();
    default: return &rotatedMap();
  }
}

}  // namespace

// Adds all seven DIMENSION tables and the ARC_DIMENSION table to out. The function does not check
// whether they are already there, so each call adds them again.
void addDimensionMaps(std::vector<DxfTypeMap*>& out) {
  // ARC_DIMENSION has a type name of its own, so it needs no picker. It is built once, on the
  // first call, and reuses the shared dimension fields with its own arc point, extension lines and
  // centre.
  static DxfTypeMap arcDimension(
      "ARC_DIMENSION", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbArcDimension(); },
      {"AcDbEntity", "AcDbDimension", "AcDbArcDimension"},
      dimensionFields(point(10, 1, YQ_GET(YqDbArcDimension, v.point = e.arcPoint()),
                            YQ_SET(YqDbArcDimension, e.setArcPoint(v.point)), {}, kFieldAlways),
                      {
                          point(13, 2, YQ_GET(YqDbArcDimension, v.point = e.xLine1Point()),
                                YQ_SET(YqDbArcDimension, e.setXLine1Point(v.point)), {}, kFieldAlways),
                          point(14, 2, YQ_GET(YqDbArcDimension, v.point = e.xLine2Point()),
                                YQ_SET(YqDbArcDimension, e.setXLine2Point(v.point)), {}, kFieldAlways),
                          point(15, 2, YQ_GET(YqDbArcDimension, v.point = e.center()),
                                YQ_SET(YqDbArcDimension, e.setCenter(v.point)), {}, kFieldAlways),
                      }));
  // The DIMENSION tables are reached through their accessor functions, so a table built earlier by
  // pickDimension is the same object that is registered here.
  out.push_back(&rotatedMap());
  out.push_back(&alignedMap());
  out.push_back(&angular2Map());
  out.push_back(&angular3Map());
  out.push_back(&radialMap());
  out.push_back(&diametricMap());
  out.push_back(&ordinateMap());
  out.push_back(&arcDimension);
}

}  // namespace yqdxf::maps
