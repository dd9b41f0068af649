#pragma once
// Hyperlinks of an object, stored as its extended data under the application
// "PE_URL":
//
//   1001 PE_URL
//   1000 address                 one block per hyperlink, in order
//   1002 {
//   1000 description             (may be empty)
//   1000 sub-location            (only when there is one)
//   1002 {
//   1071 flags
//   1002 }
//   1002 }
//
// Reading also accepts a block that ends after its address or after its
// description and sub-location (as some programs write it), and a
// sub-location given inside the inner braces.
// Writing registers "PE_URL" in the database's application table.
#include <vector>

#include "YqErrorStatus.h"
#include "YqString.h"

class YqDbObject;

struct YqDbHyperlink {
  YqString name;  // the address
  YqString description;
  YqString subLocation;  // a named location inside the target
  int flags = 1;
  friend bool operator==(const YqDbHyperlink&, const YqDbHyperlink&) = default;
};

class YqDbEntityHyperlinkPE {
 public:
  static constexpr const char16_t* kAppName = u"PE_URL";

  static int count(const YqDbObject* obj);
  // eInvalidIndex for a bad index.
  static Yqx::ErrorStatus getAt(const YqDbObject* obj, int index, YqString& address,
                                YqString& description, YqString& subLocation);
  static Yqx::ErrorStatus getHyperlinkCollection(const YqDbObject* obj,
                                                 std::vector<YqDbHyperlink>& links);
  // Writes the whole collection (an empty one removes the PE_URL data).
  // REQUIRES: obj open for write; the application table is opened for
  // write when "PE_URL" is not registered yet.
  static Yqx::ErrorStatus setHyperlinkCollection(YqDbObject* obj,
                                                 const std::vector<YqDbHyperlink>& links);
  static Yqx::ErrorStatus add(YqDbObject* obj, YqStringView address,
                              YqStringView description = {}, YqStringView subLocation = {});
  static Yqx::ErrorStatus set(YqDbObject* obj, int index, YqStringView address,
                              YqStringView description, YqStringView subLocation = {});
  static Yqx::ErrorStatus remove(YqDbObject* obj, int index);
};
