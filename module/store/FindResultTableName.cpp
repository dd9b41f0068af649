/*
 * Derives a table name by hashing the file name together with the document's identity, and checks
 * that a name has exactly that shape before it is pasted into SQL.
 */
#include "FindResultTableName.h"

#include <string>

#include "MD5.h"
#include "YqApDocument.h"

YqString FindResultTableName::make(YqStringView fileName, int64_t documentIdentity) {
  // For identity 42 the key is the UTF-8 file name, "_" and "42"; its hex digest gives the 32
  // characters after "table_".
  const std::string key = yq::toUtf8(fileName) + "_" + std::to_string(documentIdentity);
  return u"table_" + yq::fromUtf8(MD5(key).hexdigest());
}

int64_t FindResultTableName::identityOf(const YqApDocument* doc) {
  return static_cast<int64_t>(reinterpret_cast<intptr_t>(doc));
}

YqString FindResultTableName::forDocument(const YqApDocument* doc) {
  if (!doc) return {};
  return make(doc->fileName(), identityOf(doc));
}

bool FindResultTableName::isValid(YqStringView name) {
  static constexpr YqStringView kPrefix = u"table_";
  // The name must be 6 + 32 = 38 units long and begin with the prefix.
  if (name.size() != kPrefix.size() + 32 || name.substr(0, kPrefix.size()) != kPrefix) return false;
  for (char16_t c : name.substr(kPrefix.size()))
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  return true;
}
