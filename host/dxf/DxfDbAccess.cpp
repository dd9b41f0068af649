/*
 * Stores an object's extension dictionary id in its extras.
 */
#include "DxfDbAccess.h"

#include "../db/YqDbObjectAccess.h"

namespace yqdxf {

void setExtensionDictionaryOf(YqDbObject& obj, YqDbObjectId dictionary) {
  YqDbObjectAccess::ensureExtras(&obj).extensionDictionary = dictionary;
}

}  // namespace yqdxf
