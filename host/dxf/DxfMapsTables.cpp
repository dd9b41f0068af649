// Symbol tables and their records (subclass AcDbSymbolTableRecord, then the
// record's own; every record has 2 name and, except BLOCK_RECORD, 70 flags):
//
//   table         record class               fields
//   ------------  -------------------------  ------------------------------------
//   LAYER         YqDbLayerTableRecord       62 colour (negative: off), 420 true
//                                            colour, 6 linetype, 290 plottable,
//                                            370 line weight; 70 bit 1 frozen,
//                                            bit 4 locked
//   STYLE         YqDbTextStyleTableRecord   40 size, 41 width factor, 50
//                                            oblique (deg), 71 generation, 42
//                                            last height, 3 font, 4 big font
//   LTYPE         YqDbLinetypeTableRecord    3 description, 73 dash count
//                                            (derived), 40 length, [49] dashes
//   BLOCK_RECORD  YqDbBlockTableRecord       340 layout (no 70: units there)
//   VPORT         YqDbViewportTableRecord    10 11 12 corners/centre (2d), 16
//                                            direction, 17 target, 40 height,
//                                            41 aspect ratio
//   VIEW          YqDbViewTableRecord        40 height, 10 centre (2d), 41
//                                            width, 11 direction, 12 target, 50
//                                            twist (deg)
//   UCS           YqDbUCSTableRecord         10 origin, 11 x axis, 12 y axis
//   APPID         YqDbRegAppTableRecord      -
//   DIMSTYLE      YqDbDimStyleTableRecord    handle 105; 3 dimpost, 40
//                                            dimscale, 41 dimasz, 45 dimrnd,
//                                            140 dimtxt, 144 dimlfac, 78
//                                            dimzin, 79 dimazin, 179 dimadec,
//                                            271 dimdec, 275 dimaunit, 277
//                                            dimlunit, 278 dimdsep, 340
//                                            dimtxsty
//
// BLOCK (the head of a block definition in BLOCKS) fills the block table
// record too: 2 name (R12 "$MODEL_SPACE" is "*Model_Space"), 70 flags, 10
// origin, 3 name, 1 external reference path, 4 description.
#include "DxfMaps.h"

#include "DxfReadContext.h"
#include "DxfWriteContext.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDimStyleTable.h"
#include "YqDbDimStyleTableRecord.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLinetypeTable.h"
#include "YqDbLinetypeTableRecord.h"
#include "YqDbRegAppTable.h"
#include "YqDbRegAppTableRecord.h"
#include "YqDbTextStyleTable.h"
#include "YqDbTextStyleTableRecord.h"
#include "YqDbUCSTable.h"
#include "YqDbUCSTableRecord.h"
#include "YqDbViewTable.h"
#include "YqDbViewTableRecord.h"
#include "YqDbViewportTable.h"
#include "YqDbViewportTableRecord.h"

#include <cstdlib>

namespace yqdxf::maps {
namespace {

// VPORT and VIEW keep their corners and centres as 2d points while fields carry 3d ones: from2d
// adds z = 0 on write and to2d drops z on read, so (3, 4) goes out as (3, 4, 0) and a read (3, 4,
// 9) is kept as (3, 4).
YqGePoint3d from2d(const YqGePoint2d& p) { return YqGePoint3d(p.x, p.y, 0); }
YqGePoint2d to2d(const YqGePoint3d& p) { return YqGePoint2d(p.x, p.y); }

// Index 0 is the shared AcDbSymbolTableRecord marker and index 1 the record's own; the record
// fields all use subclass 1, so outside R12 the emitter writes both 100 markers back to back and
// then every field after the second.
std::vector<const char*> recordSubclasses(const char* own) { return {"AcDbSymbolTableRecord", own}; }

// 2 name and 70 flags, then the record's own fields (section 1).
// The flags are the record's first 70 (DIMSTYLE has a dimension variable
// of code 70 too).
template <class T>
std::vector<DxfField> recordFields(std::vector<DxfField> own, bool withFlags = true) {
  // The name is written even at its default value, and with the 70 below it always leads the
  // record, ahead of the own fields.
  std::vector<DxfField> f = {
      text(2, 1, YQ_GET(T, v.text = e.getName()), YQ_SET(T, e.setName(v.text)), kFieldAlways | kFieldFirstOnly),
  };
  // BLOCK_RECORD passes false because its record has no 70; every other record gets one with the
  // mask 0xFFFF.
  if (withFlags)
    f.push_back(bits(70, 1, 0xFFFF, YQ_GET(T, v.integer = e.flags()),
                     YQ_SET(T, e.setFlags(static_cast<int>(v.integer))), kFieldAlways | kFieldFirstOnly));
  // Own fields follow in the order given, which is the write order: a layer writes 2, 70, 62, 420,
  // 6, 290, 370, leaving out those that do not fit the file version.
  f.insert(f.end(), own.begin(), own.end());
  return f;
}

// The values of a style the host uses, in the order a new record writes
// them; the ones R12 has not are written from R13 or R2000 on.
std::vector<DxfField> dimStyleFields() {
  using D = YqDbDimStyleTableRecord;
  // Sets minVersion on a copy of the field, marking the least file version it belongs to, for the
  // values the comment above says R12 lacks.
  auto since = [](DxfField f, int version) {
    f.minVersion = version;
    return f;
  };
  // Every style integer sits in subclass 1, so only the code, the accessors and the default differ
  // between them.
  auto number = [](int code, DxfGetter get, DxfSetter set, int64_t def) {
    return integer(code, 1, std::move(get), std::move(set), def);
  };
  // None of these fields carries kFieldAlways, so the emitter drops each whose value equals its
  // default: a dimscale of 1.0 writes no 40, one of 2.0 does. The 278 default '.' is stored as its
  // character code, 46 in ASCII.
  return {
      text(3, 1, YQ_GET(D, v.text = e.dimpost()), YQ_SET(D, e.setDimpost(v.text))),
      real(40, 1, YQ_GET(D, v.real = e.dimscale()), YQ_SET(D, e.setDimscale(v.real)), 1.0),
      real(41, 1, YQ_GET(D, v.real = e.dimasz()), YQ_SET(D, e.setDimasz(v.real)), 0.18),
      real(45, 1, YQ_GET(D, v.real = e.dimrnd()), YQ_SET(D, e.setDimrnd(v.real)), 0.0),
      real(140, 1, YQ_GET(D, v.real = e.dimtxt()), YQ_SET(D, e.setDimtxt(v.real)), 0.18),
      real(144, 1, YQ_GET(D, v.real = e.dimlfac()), YQ_SET(D, e.setDimlfac(v.real)), 1.0),
      number(78, YQ_GET(D, v.integer = e.dimzin()), YQ_SET(D, e.setDimzin(static_cast<int>(v.integer))), 0),
      since(number(79, YQ_GET(D, v.integer = e.dimazin()),
                   YQ_SET(D, e.setDimazin(static_cast<int>(v.integer))), 0),
            1015),
      since(number(179, YQ_GET(D, v.integer = e.dimadec()),
                   YQ_SET(D, e.setDimadec(static_cast<int>(v.integer))), 0),
            1015),
      since(number(271, YQ_GET(D, v.integer = e.dimdec()), YQ_SET(D, e.setDimdec(static_cast<int>(v.integer))),
                   4),
            1012),
      since(number(275, YQ_GET(D, v.integer = e.dimaunit()),
                   YQ_SET(D, e.setDimaunit(static_cast<int>(v.integer))), 0),
            1012),
      since(number(277, YQ_GET(D, v.integer = e.dimlunit()),
                   YQ_SET(D, e.setDimlunit(static_cast<int>(v.integer))), 2),
            1015),
      since(number(278, YQ_GET(D, v.integer = e.dimdsep()),
                   YQ_SET(D, e.setDimdsep(static_cast<int>(v.integer))), '.'),
            1015),
      handle(340, 1, YQ_GET(D, v.id = e.dimtxsty()), YQ_SET(D, e.setDimtxsty(v.id))),
  };
}

std::vector<DxfField> layerFields() {
  using T = YqDbLayerTableRecord;
  // The getter gives -1 when there is no true colour, and -1 is the default, so with no
  // kFieldAlways such a layer writes no 420. The setter keeps the low 24 bits: 0x12FF8040 becomes
  // red 255, green 128, blue 64, and it keeps the ACI index only when the colour was set by ACI,
  // else it passes 0.
  DxfField trueColor = integer(
      420, 1, YQ_GET(T, v.integer = e.color().hasTrueColor() ? static_cast<int64_t>(e.color().rgb()) : -1),
      YQ_SET(T, {
        YqCmColor c = e.color();
        const auto rgb = static_cast<uint32_t>(v.integer) & 0xFFFFFFu;
        c.setRGB(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb),
                 c.colorMethod() == YqCmColor::kByAci ? c.colorIndex() : 0);
        e.setColor(c);
      }),
      -1, kFieldDropDefault);
  trueColor.minVersion = 1018;
  // Not kFieldAlways, so a layer whose weight is YqDb::kLnWtByLwDefault writes no 370.
  DxfField weight = integer(370, 1, YQ_GET(T, v.integer = e.lineWeight()),
                            YQ_SET(T, e.setLineWeight(static_cast<int>(v.integer))), YqDb::kLnWtByLwDefault);
  weight.minVersion = 1015;
  // Only a layer that does not plot writes 290, since 1 is the default; on read any non-zero value
  // counts as plottable.
  DxfField plottable = integer(290, 1, YQ_GET(T, v.integer = e.isPlottable() ? 1 : 0),
                               YQ_SET(T, e.setIsPlottable(v.integer != 0)), 1, kFieldDropDefault);
  plottable.minVersion = 1015;
  // The 62 getter negates the index of a layer that is off (index 5, off, writes -5). The setter
  // takes the absolute value, sets the colour only for 1 to 255 and sets off from the sign, so -5
  // gives colour 5 and off, while 0 leaves the colour and clears off.
  return recordFields<T>({
      integer(62, 1,
              YQ_GET(T, {
                const int ci = e.color().colorIndex();
                v.integer = e.isOff() ? -ci : ci;
              }),
              YQ_SET(T, {
                const int ci = static_cast<int>(std::abs(v.integer));
                if (ci >= 1 && ci <= 255) e.setColor(YqCmColor::byAci(ci));
                e.setIsOff(v.integer < 0);
              }),
              7, kFieldAlways),
      trueColor,
      name(DxfFieldType::LinetypeName, 6, 1, YQ_GET(T, v.id = e.linetypeObjectId()),
           YQ_SET(T, e.setLinetypeObjectId(v.id)), kFieldAlways),
      plottable,
      weight,
  });
}

std::vector<DxfField> styleFields() {
  using T = YqDbTextStyleTableRecord;
  // Every field is kFieldAlways, so a style writes all seven values in this order with defaults
  // included, e.g. a width factor of 1.0 still writes 41.
  return recordFields<T>({
      real(40, 1, YQ_GET(T, v.real = e.textSize()), YQ_SET(T, e.setTextSize(v.real)), 0, kFieldAlways),
      real(41, 1, YQ_GET(T, v.real = e.xScale()), YQ_SET(T, e.setXScale(v.real)), 1.0, kFieldAlways),
      angle(50, 1, YQ_GET(T, v.real = e.obliquingAngle()), YQ_SET(T, e.setObliquingAngle(v.real)), kFieldAlways),
      integer(71, 1, YQ_GET(T, v.integer = e.textGenerationFlags()),
              YQ_SET(T, e.setTextGenerationFlags(static_cast<int>(v.integer))), 0, kFieldAlways),
      real(42, 1, YQ_GET(T, v.real = e.priorSize()), YQ_SET(T, e.setPriorSize(v.real)), 2.5, kFieldAlways),
      text(3, 1, YQ_GET(T, v.text = e.fileName()), YQ_SET(T, e.setFileName(v.text)), kFieldAlways),
      text(4, 1, YQ_GET(T, v.text = e.bigFontFileName()), YQ_SET(T, e.setBigFontFileName(v.text)), kFieldAlways),
  });
}

// ---- LTYPE dashes -------------------------------------------------------------

bool dashMember(int code) { return code == 49; }

// Converts each tag with tagReal in order, one dash per tag, so an empty span gives no dashes; the
// template lets the read and write contexts share it.
template <class Ctx>
std::vector<double> parseDashes(const Ctx& ctx, std::span<const DxfTag> tags) {
  std::vector<double> d;
  for (const DxfTag& t : tags) d.push_back(tagReal(ctx, t));
  return d;
}

// Replaces the record's whole dash list with the values of this run; the object must be a linetype
// record, as the cast is unchecked.
void dashRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  static_cast<YqDbLinetypeTableRecord&>(obj).setDashes(parseDashes(ctx, tags));
}

// True only when the tags give the same number of dashes with values equal under == to the
// record's, e.g. tags 0.5, -0.25 match dashes {0.5, -0.25} but not {0.5}.
bool dashSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  return parseDashes(ctx, tags) == static_cast<const YqDbLinetypeTableRecord&>(obj).dashes();
}

// Writes from the record alone, ignoring the tags: one 49 per dash, each followed outside R12 by a
// 74 of 0, so two dashes give 49, 74, 49, 74 in a later file and 49, 49 in R12.
void dashWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag>) {
  for (double d : static_cast<const YqDbLinetypeTableRecord&>(obj).dashes()) {
    ctx.real(49, d);
    if (!ctx.r12()) ctx.integer(74, 0);
  }
}

// dashMember accepts only code 49, so the 74 tags are never handed to these hooks.
const DxfSegment kDashes{dashMember, dashRead, dashSame, dashWrite};

// 72 always writes the constant 65 and 73 the record's dash count; both are read-only with no
// setter, so a file's 73 sets nothing and the count always follows the 49 dashes read.
std::vector<DxfField> linetypeFields() {
  using T = YqDbLinetypeTableRecord;
  return recordFields<T>({
      text(3, 1, YQ_GET(T, v.text = e.comments()), YQ_SET(T, e.setComments(v.text)), kFieldAlways),
      integer(72, 1, YQ_GET(T, v.integer = 65), nullptr, 65, kFieldAlways | kFieldReadOnly),
      integer(73, 1, YQ_GET(T, v.integer = e.numDashes()), nullptr, 0, kFieldAlways | kFieldReadOnly),
      real(40, 1, YQ_GET(T, v.real = e.patternLength()), YQ_SET(T, e.setPatternLength(v.real)), 0, kFieldAlways),
      segment(49, 1, &kDashes),
  });
}

// Turns the R12 names of the model and paper space blocks into their later spelling; the
// comparison is exact, so any other name, other letter cases included, stays as it is.
void canonBlockName(DxfValue& v) {
  if (v.text == u"$MODEL_SPACE") v.text = u"*Model_Space";
  if (v.text == u"$PAPER_SPACE") v.text = u"*Paper_Space";
}

// 2 and 3 both carry the name and set it only while it is still empty, so the first one read wins:
// 2 "$MODEL_SPACE" then 3 "$MODEL_SPACE" sets "*Model_Space" once. Both write the same name back,
// flags use the mask 0x7F, and 4 is the one field left out at its default.
std::vector<DxfField> blockFields() {
  using T = YqDbBlockTableRecord;
  DxfField name2 = text(2, 1, YQ_GET(T, v.text = e.getName()), YQ_SET(T, if (e.getName().empty()) e.setName(v.text)),
                        kFieldAlways);
  name2.canon = canonBlockName;
  DxfField name3 = text(3, 1, YQ_GET(T, v.text = e.getName()), YQ_SET(T, if (e.getName().empty()) e.setName(v.text)),
                        kFieldAlways);
  name3.canon = canonBlockName;
  return {
      name2,
      bits(70, 1, 0x7F, YQ_GET(T, v.integer = e.flags()), YQ_SET(T, e.setFlags(static_cast<int>(v.integer))),
           kFieldAlways),
      point(10, 1, YQ_GET(T, v.point = e.origin()), YQ_SET(T, e.setOrigin(v.point)), {}, kFieldAlways),
      name3,
      text(1, 1, YQ_GET(T, v.text = e.pathName()), YQ_SET(T, e.setPathName(v.text)), kFieldAlways),
      text(4, 1, YQ_GET(T, v.text = e.comments()), YQ_SET(T, e.setComments(v.text))),
  };
}

// One map per Table type: the static is built on the first call for that type, and later calls
// return the same map and ignore the arguments they pass. Table maps carry no fields.
template <class Table>
DxfTypeMap* tableMap(const char* name, std::vector<const char*> subclasses = {"AcDbSymbolTable"}) {
  static DxfTypeMap m(name, DxfMapKind::SymbolTable, []() -> YqDbObject* { return new Table(); },
                      std::move(subclasses), {});
  return &m;
}

}  // namespace

// The maps are statics, so the pointers stay valid after return, but each call pushes the same ten
// record and nine table pointers again. Record and table maps share names such as LAYER and are
// told apart by DxfMapKind.
void addSymbolTableMaps(std::vector<DxfTypeMap*>& out) {
  using VP = YqDbViewportTableRecord;
  using VW = YqDbViewTableRecord;
  using U = YqDbUCSTableRecord;
  using D = YqDbDimStyleTableRecord;
  static DxfTypeMap layer("LAYER", DxfMapKind::SymbolRecord,
                          []() -> YqDbObject* { return new YqDbLayerTableRecord(); },
                          recordSubclasses("AcDbLayerTableRecord"), layerFields());
  static DxfTypeMap style("STYLE", DxfMapKind::SymbolRecord,
                          []() -> YqDbObject* { return new YqDbTextStyleTableRecord(); },
                          recordSubclasses("AcDbTextStyleTableRecord"), styleFields());
  static DxfTypeMap ltype("LTYPE", DxfMapKind::SymbolRecord,
                          []() -> YqDbObject* { return new YqDbLinetypeTableRecord(); },
                          recordSubclasses("AcDbLinetypeTableRecord"), linetypeFields());
  // The record has a name but no 70, and its 340 layout handle is not kFieldAlways, so it is left
  // out when it equals its default.
  static DxfTypeMap blockRecord(
      "BLOCK_RECORD", DxfMapKind::SymbolRecord, []() -> YqDbObject* { return new YqDbBlockTableRecord(); },
      recordSubclasses("AcDbBlockTableRecord"),
      recordFields<YqDbBlockTableRecord>(
          {handle(340, 1, YQ_GET(YqDbBlockTableRecord, v.id = e.getLayoutId()),
                  YQ_SET(YqDbBlockTableRecord, e.setLayoutId(v.id)))},
          false));
  // After name and flags a VPORT always writes 10, 11, 12, 16, 17, 40, 41 in this order, the first
  // three as 2d points.
  static DxfTypeMap vport(
      "VPORT", DxfMapKind::SymbolRecord, []() -> YqDbObject* { return new VP(); },
      recordSubclasses("AcDbViewportTableRecord"),
      recordFields<VP>({
          point(10, 1, YQ_GET(VP, v.point = from2d(e.lowerLeftCorner())), YQ_SET(VP, e.setLowerLeftCorner(to2d(v.point))),
                {}, kFieldAlways | kField2d),
          point(11, 1, YQ_GET(VP, v.point = from2d(e.upperRightCorner())),
                YQ_SET(VP, e.setUpperRightCorner(to2d(v.point))), {}, kFieldAlways | kField2d),
          point(12, 1, YQ_GET(VP, v.point = from2d(e.centerPoint())), YQ_SET(VP, e.setCenterPoint(to2d(v.point))), {},
                kFieldAlways | kField2d),
          point(16, 1, YQ_GET(VP, v.point = asPoint(e.viewDirection())),
                YQ_SET(VP, e.setViewDirection(asVector(v.point))), YqGePoint3d(0, 0, 1), kFieldAlways),
          point(17, 1, YQ_GET(VP, v.point = e.target()), YQ_SET(VP, e.setTarget(v.point)), {}, kFieldAlways),
          real(40, 1, YQ_GET(VP, v.real = e.height()), YQ_SET(VP, e.setHeight(v.real)), 0, kFieldAlways),
          real(41, 1, YQ_GET(VP, v.real = e.aspectRatio()), YQ_SET(VP, e.setAspectRatio(v.real)), 0, kFieldAlways),
      }));
  // VIEW writes 40 before its 2d centre 10, unlike VPORT; every field here is written even at its
  // default.
  static DxfTypeMap view(
      "VIEW", DxfMapKind::SymbolRecord, []() -> YqDbObject* { return new VW(); },
      recordSubclasses("AcDbViewTableRecord"),
      recordFields<VW>({
          real(40, 1, YQ_GET(VW, v.real = e.height()), YQ_SET(VW, e.setHeight(v.real)), 0, kFieldAlways),
          point(10, 1, YQ_GET(VW, v.point = from2d(e.centerPoint())), YQ_SET(VW, e.setCenterPoint(to2d(v.point))), {},
                kFieldAlways | kField2d),
          real(41, 1, YQ_GET(VW, v.real = e.width()), YQ_SET(VW, e.setWidth(v.real)), 0, kFieldAlways),
          point(11, 1, YQ_GET(VW, v.point = asPoint(e.viewDirection())),
                YQ_SET(VW, e.setViewDirection(asVector(v.point))), YqGePoint3d(0, 0, 1), kFieldAlways),
          point(12, 1, YQ_GET(VW, v.point = e.target()), YQ_SET(VW, e.setTarget(v.point)), {}, kFieldAlways),
          angle(50, 1, YQ_GET(VW, v.real = e.viewTwist()), YQ_SET(VW, e.setViewTwist(v.real)), kFieldAlways),
      }));
  // The axes default to the world x and y axes; all three points are always written.
  static DxfTypeMap ucs("UCS", DxfMapKind::SymbolRecord, []() -> YqDbObject* { return new U(); },
                        recordSubclasses("AcDbUCSTableRecord"),
                        recordFields<U>({
                            point(10, 1, YQ_GET(U, v.point = e.origin()), YQ_SET(U, e.setOrigin(v.point)), {},
                                  kFieldAlways),
                            point(11, 1, YQ_GET(U, v.point = asPoint(e.xAxis())), YQ_SET(U, e.setXAxis(asVector(v.point))),
                                  YqGePoint3d(1, 0, 0), kFieldAlways),
                            point(12, 1, YQ_GET(U, v.point = asPoint(e.yAxis())), YQ_SET(U, e.setYAxis(asVector(v.point))),
                                  YqGePoint3d(0, 1, 0), kFieldAlways),
                        }));
  // An APPID record is its name and flags alone.
  static DxfTypeMap appid("APPID", DxfMapKind::SymbolRecord,
                          []() -> YqDbObject* { return new YqDbRegAppTableRecord(); },
                          recordSubclasses("AcDbRegAppTableRecord"), recordFields<YqDbRegAppTableRecord>({}));
  static DxfTypeMap dimstyle(
      "DIMSTYLE", DxfMapKind::SymbolRecord, []() -> YqDbObject* { return new D(); },
      recordSubclasses("AcDbDimStyleTableRecord"),
      recordFields<D>(dimStyleFields()));
  // head writes the handle with the map's handle code, so only this record type uses 105 instead
  // of the code the others carry.
  dimstyle.setHandleCode(105);
  // BLOCK fills a block table record just as BLOCK_RECORD does; emitBlockBegin writes its two
  // markers itself and then every field of this map whatever its subclass.
  static DxfTypeMap block("BLOCK", DxfMapKind::SymbolRecord, []() -> YqDbObject* { return new YqDbBlockTableRecord(); },
                          {"AcDbEntity", "AcDbBlockBegin"}, blockFields());

  out.push_back(&layer);
  out.push_back(&style);
  out.push_back(&ltype);
  out.push_back(&blockRecord);
  out.push_back(&vport);
  out.push_back(&view);
  out.push_back(&ucs);
  out.push_back(&appid);
  out.push_back(&dimstyle);
  out.push_back(&block);
  // Table maps are looked up by the same names as their records; DIMSTYLE's table adds its own
  // subclass after AcDbSymbolTable.
  out.push_back(tableMap<YqDbLayerTable>("LAYER"));
  out.push_back(tableMap<YqDbTextStyleTable>("STYLE"));
  out.push_back(tableMap<YqDbLinetypeTable>("LTYPE"));
  out.push_back(tableMap<YqDbBlockTable>("BLOCK_RECORD"));
  out.push_back(tableMap<YqDbViewportTable>("VPORT"));
  out.push_back(tableMap<YqDbViewTable>("VIEW"));
  out.push_back(tableMap<YqDbUCSTable>("UCS"));
  out.push_back(tableMap<YqDbRegAppTable>("APPID"));
  out.push_back(tableMap<YqDbDimStyleTable>("DIMSTYLE", {"AcDbSymbolTable", "AcDbDimStyleTable"}));
}

}  // namespace yqdxf::maps
