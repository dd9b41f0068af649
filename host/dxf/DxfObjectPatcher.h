#pragma once
// Writes an edited object's record: its original tags, with only the values
// of changed fields replaced.
//
// What changed is found by reading the original record again into a new
// object (looking names and handles up without adding anything) and
// comparing its fields with the edited object's: a field is unchanged when
// both give the same value, whatever the setters normalise or reject.
//
// For each tag of the original record (classified by DxfRecordWalker):
//   field, value unchanged    the tag as read (same code and value text)
//   field, value changed      the tag with the new value (same code line)
//   segment                   as read when the segment's value is unchanged,
//                             else the segment's new tags (which may keep
//                             parts of the old) in place of the first member
//                             tag; the other member tags are dropped
//   extended data             as read when equal to the object's, else the
//                             object's extended data
//   anything else             as read
// Fields that the record lacks but whose value now differs from the re-read
// copy's are added at the end of their subclass section (unless the table
// says never to). A new extension
// dictionary is added before the owner tag.
#include "DxfRecordWalker.h"
#include "DxfTag.h"

#include <string_view>
#include <vector>

class YqDbObject;

namespace yqdxf {

class DxfTypeMap;
class DxfWriteContext;
struct DxfField;
struct DxfValue;

class DxfObjectPatcher {
 public:
  explicit DxfObjectPatcher(DxfWriteContext& ctx) : m_ctx(ctx) {}

  // `record` holds the original bytes of the record (a span of the kept
  // file). With fieldsOnly, extended data and application groups are left
  // as read (a BLOCK record whose object is the block table record).
  // False when the original does not read back as tags (it is then written
  // unchanged).
  bool patch(const DxfTypeMap* map, const YqDbObject& obj, std::string_view record,
             bool fieldsOnly);

 private:
  struct Item {
    DxfTag tag;
    DxfTagRole role;
    const DxfField* field;
    int subclass;
    bool markers;
  };
  DxfWriteContext& m_ctx;
};

}  // namespace yqdxf
