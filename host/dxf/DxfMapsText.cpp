// Texts:
//
//   record  class                    subclass                 fields
//   ------  -----------------------  -----------------------  ----------------
//   TEXT    YqDbText                 AcDbText                 39 thickness,
//                                                             10 position (OCS),
//                                                             40 height, 1 text,
//                                                             50 rotation, 41
//                                                             width factor, 51
//                                                             oblique (deg), 7
//                                                             style, 71 mirror
//                                                             flags, 72 horz.
//                                                             mode, 11 align
//                                                             point (OCS), 210
//                                                             normal
//                                    AcDbText (second)        73 vert. mode
//   ATTRIB  YqDbAttribute            AcDbText                 as TEXT (no 73)
//                                    AcDbAttribute            2 tag, 70 flags,
//                                                             73 field length,
//                                                             74 vert. mode
//   ATTDEF  YqDbAttributeDefinition  AcDbText                 as TEXT (no 73)
//                                    AcDbAttributeDefinition  3 prompt, 2 tag,
//                                                             70, 73, 74
//   MTEXT   YqDbMText                AcDbMText                10 location, 40
//                                                             text height, 41
//                                                             width, 46 defined
//                                                             height, 71
//                                                             attachment, 72
//                                                             flow, [3.. 1]
//                                                             contents, 7 style,
//                                                             210 normal, 11
//                                                             direction or 50
//                                                             rotation (deg),
//                                                             73/44 line
//                                                             spacing, 75 76 78
//                                                             79 48 49 columns
// Multi-line attribute data (101 embedded objects) is kept as read; the
// reader also gives it to the attribute as its multi-line form through the
// MTEXT table (DxfObjectReader::readMultiLineForm).
#include "DxfMaps.h"

#include "DxfReadContext.h"
#include "DxfWriteContext.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbMText.h"
#include "YqDbText.h"

namespace yqdxf::maps {
namespace {

// ---- MTEXT contents ----------------------------------------------------------

bool contentsMember(int code) { return code == 1 || code == 3; }

// Joins the 3 chunks and the closing 1 through readChunked and sets the contents only when that
// reports success; otherwise the contents stay as they were.
void contentsRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  YqString text;
  if (readChunked(ctx, tags, text)) static_cast<YqDbMText&>(obj).setContents(text);
}

// True when the joined text of the tags equals the current contents, as judged by sameChunked.
bool contentsSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  return sameChunked(ctx, tags, static_cast<const YqDbMText&>(obj).contents());
}

// Writes the contents afresh with writeChunked, ignoring the tags, so the chunk split on output
// never depends on the file read.
void contentsWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag>) {
  writeChunked(ctx, static_cast<const YqDbMText&>(obj).contents());
}

// contentsMember accepts codes 1 and 3 only, so all 3 chunks and the 1 of the contents reach these
// hooks as one run.
const DxfSegment kContents{contentsMember, contentsRead, contentsSame, contentsWrite};

// The fields of the first AcDbText section, for T = YqDbText or a subclass.
template <class T>
std::vector<DxfField> textFields(bool withVerticalMode) {
  // All fields sit in subclass 1, the first AcDbText, in write order. 10 and 11 are kept in world
  // coordinates and turned to OCS by the normal on write and back on read. 72 takes only 0 to 5,
  // so a 7 leaves the mode unchanged; 71 bit 2 mirrors in x and bit 4 in y, so 6 mirrors both. A
  // null style id keeps the current style.
  std::vector<DxfField> f = {
      real(39, 1, YQ_GET(T, v.real = e.thickness()), YQ_SET(T, e.setThickness(v.real))),
      point(10, 1, YQ_GET(T, v.point = toOcs(e.normal(), e.position())),
            YQ_SET(T, e.setPosition(toWcs(e.normal(), v.point))), {}, kFieldAlways | kFieldOcs),
      real(40, 1, YQ_GET(T, v.real = e.height()), YQ_SET(T, e.setHeight(v.real)), 0, kFieldAlways),
      text(1, 1, YQ_GET(T, v.text = e.textStringConst()), YQ_SET(T, e.setTextString(v.text)), kFieldAlways),
      angle(50, 1, YQ_GET(T, v.real = e.rotation()), YQ_SET(T, e.setRotation(v.real))),
      real(41, 1, YQ_GET(T, v.real = e.widthFactor()), YQ_SET(T, e.setWidthFactor(v.real)), 1.0),
      angle(51, 1, YQ_GET(T, v.real = e.oblique()), YQ_SET(T, e.setOblique(v.real))),
      name(DxfFieldType::StyleName, 7, 1, YQ_GET(T, v.id = e.textStyle()),
           YQ_SET(T, if (!v.id.isNull()) e.setTextStyle(v.id))),
      bits(71, 1, 2 | 4, YQ_GET(T, v.integer = (e.isMirroredInX() ? 2 : 0) | (e.isMirroredInY() ? 4 : 0)),
           YQ_SET(T, {
             e.mirrorInX(v.integer & 2);
             e.mirrorInY(v.integer & 4);
           })),
      integer(72, 1, YQ_GET(T, v.integer = e.horizontalMode()),
              YQ_SET(T, if (v.integer >= 0 && v.integer <= 5) e.setHorizontalMode(static_cast<YqDb::TextHorzMode>(v.integer)))),
      point(11, 1, YQ_GET(T, v.point = toOcs(e.normal(), e.alignmentPoint())),
            YQ_SET(T, e.setAlignmentPoint(toWcs(e.normal(), v.point))), {}, kFieldOcs),
      normal(210, 1, YQ_GET(T, v.point = asPoint(e.normal())), YQ_SET(T, e.setNormal(asVector(v.point)))),
  };
  // Only TEXT passes true: its vertical mode is 73 in the second AcDbText (subclass 2), and a
  // value outside 0 to 3 is ignored.
  if (withVerticalMode)
    f.push_back(integer(73, 2, YQ_GET(T, v.integer = e.verticalMode()),
                        YQ_SET(T, if (v.integer >= 0 && v.integer <= 3) e.setVerticalMode(static_cast<YqDb::TextVertMode>(v.integer)))));
  return withEntity(std::move(f));
}

// Adds the AcDbAttribute section, subclass 2: the flags keep only bits 0 to 3 by the mask 15, so
// 19 stores 3, and vertical mode is read from 74 instead of 73, only for 0 to 3.
std::vector<DxfField> attributeFields() {
  std::vector<DxfField> f = textFields<YqDbAttribute>(false);
  f.push_back(text(2, 2, YQ_GET(YqDbAttribute, v.text = e.tagConst()), YQ_SET(YqDbAttribute, e.setTag(v.text)),
                   kFieldAlways));
  f.push_back(bits(70, 2, 15, YQ_GET(YqDbAttribute, v.integer = e.flags()),
                   YQ_SET(YqDbAttribute, e.setFlags(static_cast<int>(v.integer & 15))), kFieldAlways));
  f.push_back(integer(73, 2, YQ_GET(YqDbAttribute, v.integer = e.fieldLength()),
                      YQ_SET(YqDbAttribute, e.setFieldLength(static_cast<int>(v.integer)))));
  f.push_back(integer(74, 2, YQ_GET(YqDbAttribute, v.integer = e.verticalMode()),
                      YQ_SET(YqDbAttribute, if (v.integer >= 0 && v.integer <= 3) e.setVerticalMode(static_cast<YqDb::TextVertMode>(v.integer)))));
  return f;
}

// The ATTDEF flags set four switches one by one, 1 invisible, 2 constant, 4 verifiable, 8 preset,
// so 5 sets invisible and verifiable and clears the other two; higher bits are dropped. The prompt
// 3 is written before the tag 2.
std::vector<DxfField> attributeDefinitionFields() {
  using T = YqDbAttributeDefinition;
  std::vector<DxfField> f = textFields<T>(false);
  f.push_back(text(3, 2, YQ_GET(T, v.text = e.promptConst()), YQ_SET(T, e.setPrompt(v.text)), kFieldAlways));
  f.push_back(text(2, 2, YQ_GET(T, v.text = e.tagConst()), YQ_SET(T, e.setTag(v.text)), kFieldAlways));
  f.push_back(bits(70, 2, 15, YQ_GET(T, v.integer = e.flags()),
                   YQ_SET(T, {
                     e.setInvisible(v.integer & 1);
                     e.setConstant(v.integer & 2);
                     e.setVerifiable(v.integer & 4);
                     e.setPreset(v.integer & 8);
                   }),
                   kFieldAlways));
  f.push_back(integer(73, 2, YQ_GET(T, v.integer = e.fieldLength()),
                      YQ_SET(T, e.setFieldLength(static_cast<int>(v.integer)))));
  f.push_back(integer(74, 2, YQ_GET(T, v.integer = e.verticalMode()),
                      YQ_SET(T, if (v.integer >= 0 && v.integer <= 3) e.setVerticalMode(static_cast<YqDb::TextVertMode>(v.integer)))));
  return f;
}

// Enum fields accept only their known range and keep the current value otherwise: attachment 1 to
// 9, flow 1 to 5, line spacing style 1 or 2, column type 0 to 2, so attachment 0 is ignored. The
// contents are always written; 46, the spacing and the column fields only away from their
// defaults.
std::vector<DxfField> mtextFields() {
  using T = YqDbMText;
  return withEntity({
      point(10, 1, YQ_GET(T, v.point = e.location()), YQ_SET(T, e.setLocation(v.point)), {}, kFieldAlways),
      real(40, 1, YQ_GET(T, v.real = e.textHeight()), YQ_SET(T, e.setTextHeight(v.real)), 0, kFieldAlways),
      real(41, 1, YQ_GET(T, v.real = e.width()), YQ_SET(T, e.setWidth(v.real)), 0, kFieldAlways),
      real(46, 1, YQ_GET(T, v.real = e.height()), YQ_SET(T, e.setHeight(v.real))),
      integer(71, 1, YQ_GET(T, v.integer = e.attachment()),
              YQ_SET(T, if (v.integer >= 1 && v.integer <= 9) e.setAttachment(static_cast<T::AttachmentPoint>(v.integer))),
              0, kFieldAlways),
      integer(72, 1, YQ_GET(T, v.integer = e.flowDirection()),
              YQ_SET(T, if (v.integer >= 1 && v.integer <= 5) e.setFlowDirection(static_cast<T::FlowDirection>(v.integer))),
              0, kFieldAlways),
      segment(1, 1, &kContents, kFieldAlways),
      name(DxfFieldType::StyleName, 7, 1, YQ_GET(T, v.id = e.textStyle()),
           YQ_SET(T, if (!v.id.isNull()) e.setTextStyle(v.id))),
      normal(210, 1, YQ_GET(T, v.point = asPoint(e.normal())), YQ_SET(T, e.setNormal(asVector(v.point)))),
      // The direction is written as 11 or as 50 (degrees); an edit keeps the form.
      point(11, 1, YQ_GET(T, v.point = asPoint(e.direction())), YQ_SET(T, e.setDirection(asVector(v.point))),
            YqGePoint3d(1, 0, 0), kFieldNoFlush),
      angle(50, 1, YQ_GET(T, v.real = e.rotation()), YQ_SET(T, e.setRotation(v.real)), kFieldNoFlush),
      integer(73, 1, YQ_GET(T, v.integer = e.lineSpacingStyle()),
              YQ_SET(T, if (v.integer == 1 || v.integer == 2) e.setLineSpacingStyle(static_cast<T::LineSpacingStyle>(v.integer))),
              1),
      real(44, 1, YQ_GET(T, v.real = e.lineSpacingFactor()), YQ_SET(T, e.setLineSpacingFactor(v.real)), 1.0),
      integer(75, 1, YQ_GET(T, v.integer = e.columnType()),
              YQ_SET(T, if (v.integer >= 0 && v.integer <= 2) e.setColumnType(static_cast<T::ColumnType>(v.integer)))),
      integer(76, 1, YQ_GET(T, v.integer = e.columnCount()), YQ_SET(T, e.setColumnCount(static_cast<int>(v.integer)))),
      integer(78, 1, YQ_GET(T, v.integer = e.columnFlowReversed() ? 1 : 0), YQ_SET(T, e.setColumnFlowReversed(v.integer != 0))),
      integer(79, 1, YQ_GET(T, v.integer = e.columnAutoHeight() ? 1 : 0), YQ_SET(T, e.setColumnAutoHeight(v.integer != 0))),
      real(48, 1, YQ_GET(T, v.real = e.columnWidth()), YQ_SET(T, e.setColumnWidth(v.real))),
      real(49, 1, YQ_GET(T, v.real = e.columnGutterWidth()), YQ_SET(T, e.setColumnGutterWidth(v.real))),
  });
}

}  // namespace

// Each subclass list gives the fields' subclass numbers their meaning: 0 is AcDbEntity, 1 the
// first AcDbText or AcDbMText, and 2 the second AcDbText for TEXT or the attribute section for
// ATTRIB and ATTDEF.
void addTextMaps(std::vector<DxfTypeMap*>& out) {
  static DxfTypeMap text("TEXT", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbText(); },
                         {"AcDbEntity", "AcDbText", "AcDbText"}, textFields<YqDbText>(true));
  static DxfTypeMap attrib("ATTRIB", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbAttribute(); },
                           {"AcDbEntity", "AcDbText", "AcDbAttribute"}, attributeFields());
  static DxfTypeMap attdef("ATTDEF", DxfMapKind::Entity,
                           []() -> YqDbObject* { return new YqDbAttributeDefinition(); },
                           {"AcDbEntity", "AcDbText", "AcDbAttributeDefinition"}, attributeDefinitionFields());
  static DxfTypeMap mtext("MTEXT", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbMText(); },
                          {"AcDbEntity", "AcDbMText"}, mtextFields());
  out.push_back(&text);
  out.push_back(&attrib);
  out.push_back(&attdef);
  out.push_back(&mtext);
}

}  // namespace yqdxf::maps
