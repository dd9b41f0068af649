#pragma once
// Field values between objects and tags, shared by the patcher (edited
// objects) and the emitter (new objects).
#include "DxfTag.h"
#include "DxfTypeMap.h"

class YqDbObject;

namespace yqdxf {

class DxfWriteContext;

// Angle units of kFieldDegrees fields.
double degreesToRadians(double degrees);
double radiansToDegrees(double radians);

// Writes the field's tag(s) for the object's current value.
void writeField(DxfWriteContext& ctx, const DxfField& f, const YqDbObject& obj);
// True when the object's value of f is the field's default (never for segments).
bool isDefaultValue(const DxfField& f, const DxfValue& v);
// The name written for a name field's id (null linetype: "ByLayer").
YqString nameForField(DxfWriteContext& ctx, const DxfField& f, YqDbObjectId id);
// True when a field may be written to a file of ctx's version.
bool fieldFits(const DxfWriteContext& ctx, const DxfField& f);

}  // namespace yqdxf
