/*
 * Turns a field description and an object's value into output tags: writeField reads the value
 * through the field's getter and writes it with the tag kind of its type. Segments write
 * themselves, and name ids go out as names. fieldFits and isDefaultValue let a caller skip fields
 * that a version lacks or that hold their default.
 */
#include "DxfFieldIo.h"

#include "DxfWriteContext.h"
#include "YqDbObject.h"

#include <numbers>

namespace yqdxf {

double degreesToRadians(double degrees) { return degrees * (std::numbers::pi / 180.0); }
double radiansToDegrees(double radians) { return radians * (180.0 / std::numbers::pi); }

bool fieldFits(const DxfWriteContext& ctx, const DxfField& f) {
  // A zero minVersion allows any version, and a context version of zero lets every field through.
  return f.minVersion == 0 || ctx.version() == 0 || ctx.version() >= f.minVersion;
}

YqString nameForField(DxfWriteContext& ctx, const DxfField& f, YqDbObjectId id) {
  if (id.isNull()) {
    // A null linetype is written as the by-layer name, upper-case for R12 files; any other null
    // name gives an empty string.
    if (f.type == DxfFieldType::LinetypeName) return ctx.r12() ? u"BYLAYER" : u"ByLayer";
    return {};
  }
  return ctx.nameOf(id);
}

bool isDefaultValue(const DxfField& f, const DxfValue& v) {
  switch (f.type) {
    case DxfFieldType::Real: return v.real == f.defReal;
    case DxfFieldType::Int:
    case DxfFieldType::Flags: return v.integer == f.defInt;
    case DxfFieldType::Text: return v.text.empty();
    case DxfFieldType::Point: return v.point == f.defPoint;
    case DxfFieldType::Segment: return false;
    default: return v.id.isNull();
  }
}

void writeField(DxfWriteContext& ctx, const DxfField& f, const YqDbObject& obj) {
  if (f.type == DxfFieldType::Segment) {
    f.segment->write(ctx, obj, {});
    return;
  }
  DxfValue v;
  // Without a getter, v stays default-constructed and its value is still written.
  if (f.get) f.get(obj, v);
  switch (f.type) {
    case DxfFieldType::Real:
      ctx.real(f.code, (f.flags & kFieldDegrees) ? radiansToDegrees(v.real) : v.real);
      break;
    case DxfFieldType::Int:
    case DxfFieldType::Flags: ctx.integer(f.code, v.integer); break;
    case DxfFieldType::Text: ctx.text(f.code, v.text); break;
    case DxfFieldType::Point: ctx.point(f.code, v.point, f.flags & kField2d); break;
    case DxfFieldType::Handle: ctx.handle(f.code, v.id); break;
    default: ctx.text(f.code, nameForField(ctx, f, v.id)); break;
  }
}

}  // namespace yqdxf
