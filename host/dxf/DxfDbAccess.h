#pragma once
// The few database operations the reader needs that the host API does not
// offer to its clients.
#include "YqDbObjectId.h"

class YqDbObject;

namespace yqdxf {

// Sets the extension dictionary an object points to (DXF 102
// {ACAD_XDICTIONARY / 360). REQUIRES: obj not yet in a database, or open for
// write.
void setExtensionDictionaryOf(YqDbObject& obj, YqDbObjectId dictionary);

}  // namespace yqdxf
