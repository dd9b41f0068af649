#pragma once
// Classifies the tags of one record, in order, the same way for reading and
// for patching:
//
//   role      tags
//   --------  ---------------------------------------------------------------
//   Type      the leading "0" tag
//   Handle    the first handle tag (5; 105 in DIMSTYLE)
//   Group     a 102 "{NAME" or "}" tag and every tag between them
//   Owner     the first 330 outside groups before any 100 marker
//   Subclass  a 100 marker (selects the section for field lookup)
//   Field     a tag that an attribute table maps (field() says which)
//   Embedded  101 and every following tag up to extended data
//   Xdata     1001 and every following tag
//   Other     anything else (kept as read)
#include "DxfTag.h"

#include <string_view>

namespace yqdxf {

class DxfTypeMap;
struct DxfField;

enum class DxfTagRole : uint8_t { Type, Handle, Group, Owner, Subclass, Field, Embedded, Xdata, Other };

class DxfRecordWalker {
 public:
  // `map` may be null (a record no table knows: only the generic roles).
  explicit DxfRecordWalker(const DxfTypeMap* map);

  DxfTagRole classify(const DxfTag& tag);
  // After a Field tag of a positional segment: the next `count` tags are
  // members of it (classified Field with the same field, no lookup). A
  // positional segment starts only at the first tag of its code.
  void claim(size_t count) { m_claimed = count; m_claimField = m_field; }
  // The last tag classified was claimed by a positional segment.
  bool wasClaimed() const { return m_wasClaimed; }

  const DxfField* field() const { return m_field; }  // valid for Field
  int subclass() const { return m_subclass; }
  bool markersSeen() const { return m_markersSeen; }
  // The open application group ("{ACAD_REACTORS"), empty outside groups.
  std::string_view group() const { return m_group; }

 private:
  const DxfTypeMap* m_map;
  const DxfField* m_field = nullptr;
  const DxfField* m_claimField = nullptr;
  // Positional segments and first-only fields take the first tag of their
  // code; later tags of it are not fields.
  const DxfField* m_started[4] = {nullptr, nullptr, nullptr, nullptr};
  size_t m_claimed = 0;
  bool m_wasClaimed = false;
  std::string_view m_group;
  int m_subclass = -1;
  int m_handleCode = 5;
  bool m_first = true;
  bool m_handleSeen = false;
  bool m_ownerSeen = false;
  bool m_markersSeen = false;
  bool m_embedded = false;
  bool m_xdata = false;
};

}  // namespace yqdxf
