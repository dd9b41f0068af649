#pragma once
// Writes an edited object's record: its original tags, with only the values
// of changed fields replaced.
//
// What changed is found by reading the original record again into a new
// object (looking names and handles up without adding anything) and
// comparing its fields with the edited object's: a field is unchanged when
// both give the same value, whatever the setters normalise or reject.
//
// A patch is one pass over the record's tags (PatchPass in
// DxfObjectPatcher.cpp), one step a row:
//
//   tag of the original record  written                                step
//   --------------------------  --------------------------------------  ------------------
//   field, value unchanged      the tag as read (same code and value    field
//                               text)
//   field, value changed        the tag with the new value (same code   changedField
//                               line); gone when the field drops its
//                               default and is back at it
//   segment                     as read when the segment's value is     segment
//                               unchanged, else the segment's new tags
//                               (which may keep parts of the old) in
//                               place of the first member tag; the
//                               other member tags are dropped
//   extended data               as read when equal to the object's,     xdata
//                               else the object's extended data
//   end of a subclass section   first the fields the record lacks but   missingFields
//                               whose value now differs from the
//                               re-read copy's (unless the table says
//                               never to)
//   owner tag                   first a new extension dictionary        extensionDictionary
//                               (after the handle when no owner tag
//                               follows)
//   anything else               as read                                 write
#include <string_view>

class YqDbObject;

namespace yqdxf {

class DxfTypeMap;
class DxfWriteContext;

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
  DxfWriteContext& m_ctx;
};

}  // namespace yqdxf
