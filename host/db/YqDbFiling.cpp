#include "filing/YqDbFiling.h"

#include "YqDbObjectAccess.h"

namespace yqdbfiling {

void setExtensionDictionary(YqDbObject& obj, YqDbObjectId dictionary) {
  YqDbObjectAccess::ensureExtras(&obj).extensionDictionary = dictionary;
}

}  // namespace yqdbfiling
