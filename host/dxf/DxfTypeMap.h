#pragma once
// Per-type attribute tables: how the tags of one DXF record type map onto the
// fields of a database class. One table drives reading (tag -> setter),
// patching an edited object (its getters compared with those of a copy read
// again from the original record; see DxfObjectPatcher) and writing a new
// object in full (getters in table order).
//
// A record's tags are walked in order (DxfRecordWalker). Group 100 markers
// select the subclass section; a field is looked up by (code, subclass
// section). Files without markers (R12) match every field of the code.
// Application groups (102), the owner (first 330), the handle (5, or 105 for
// DIMSTYLE), embedded objects (101 and what follows) and extended data (1001
// on) are never fields; unmapped tags are kept by the writer as they are.
#include "YqDbObjectId.h"
#include "YqGePoint3d.h"
#include "YqString.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class YqDbObject;
class YqRxClass;

namespace yqdxf {

struct DxfTag;
class DxfReadContext;
class DxfWriteContext;

// The value of one field as read from its tag(s) or taken from an object.
struct DxfValue {
  double real = 0;
  int64_t integer = 0;
  YqString text;
  YqDbObjectId id;
  YqGePoint3d point;
};

enum class DxfFieldType : uint8_t {
  Real,          // one Double tag
  Int,           // one integer tag
  Flags,         // an integer tag of which only the bits in `mask` are mapped
  Text,          // one String tag, in the file's encoding
  Point,         // code, code+10, code+20 (x, y, z); z may be missing
  Handle,        // a handle tag naming an object
  LayerName,     // a name of a record of the LAYER table
  LinetypeName,  // LTYPE ("BYLAYER" and missing mean ByLayer: null id)
  StyleName,     // STYLE
  DimStyleName,  // DIMSTYLE
  BlockName,     // BLOCK_RECORD (R12: the BLOCK's name)
  Segment,       // several tags, handled by a DxfSegment
};

enum DxfFieldFlag : uint16_t {
  kFieldAlways = 1,       // a new object writes it even at its default
  kFieldReadOnly = 2,     // derived from other fields: never set from the file
  kFieldNoPatch = 4,      // an edit never rewrites the tag (kept as read)
  kField2d = 8,           // Point: x and y only
  kFieldDropDefault = 16, // an edit back to the default removes the tag
  kFieldDegrees = 32,     // Real: degrees in the file, radians in the object
  kFieldNoFlush = 64,     // an edit never adds the tag to a record without it
  kFieldFirstOnly = 128,  // only the record's first tag of the code is the field
  // Point: in the file, object coordinates of the record's normal (210); the
  // getter and setter convert (maps::toOcs / maps::toWcs). The reader sets it
  // after every other point (the normal), and a missing z is the record's
  // elevation (38) when it has one.
  kFieldOcs = 256,
};

using DxfGetter = void (*)(const YqDbObject& obj, DxfValue& out);
// Called with the value read from the file; may move out of `in`.
using DxfSetter = void (*)(YqDbObject& obj, DxfValue& in);

// Several tags that together hold one value (MTEXT contents in 3-chunks and
// a 1, a polyline's vertices, a dictionary's entries).
struct DxfSegment {
  // True for the codes of the segment's tags (inside its subclass section).
  // Null for a positional segment (see extent).
  bool (*member)(int code);
  // Reading: every member tag of the record, in order.
  void (*read)(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags);
  // Patching: true if `tags` (as in the file) hold the object's current value.
  bool (*same)(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags);
  // Writes the tags of the current value in place of the member tags
  // `original` (empty for a new object); may keep parts of them.
  void (*write)(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> original);
  // A positional segment starts at a tag of the field's code and covers the
  // number of tags this returns for the tags from there to the record's end
  // (at least 1); codes inside it are not looked up (HATCH boundary data
  // reuses 10/20 and 40..42). Null for a segment of member codes.
  size_t (*extent)(std::span<const DxfTag> rest, bool binary) = nullptr;
};

struct DxfField {
  int16_t code = 0;
  int8_t subclass = -1;  // index into DxfTypeMap::subclasses; -1 any section
  DxfFieldType type = DxfFieldType::Real;
  uint16_t flags = 0;
  uint16_t minVersion = 0;  // e.g. 1015: written only to R2000 and later files
  int64_t mask = 0;         // Flags: the mapped bits
  double defReal = 0;       // Real default; Point default is defPoint
  int64_t defInt = 0;
  YqGePoint3d defPoint;
  DxfGetter get = nullptr;
  DxfSetter set = nullptr;
  const DxfSegment* segment = nullptr;
  // Brings a value read from the file to the form the getter answers (R12's
  // "$MODEL_SPACE" is "*Model_Space"); applied before set and before an edit
  // compares the file's value with the object's.
  void (*canon)(DxfValue& v) = nullptr;
};

enum class DxfMapKind : uint8_t { Entity, Object, SymbolTable, SymbolRecord };

class DxfTypeMap {
 public:
  using Creator = YqDbObject* (*)();
  // Picks the concrete table for a record (DIMENSION by its subclass or type).
  using Refiner = const DxfTypeMap* (*)(std::span<const DxfTag> tags, bool binary);

  DxfTypeMap(const char* dxfName, DxfMapKind kind, Creator create,
             std::vector<const char*> subclasses, std::vector<DxfField> fields,
             Refiner refine = nullptr);

  uint16_t id() const { return m_id; }
  const char* dxfName() const { return m_dxfName; }
  DxfMapKind kind() const { return m_kind; }
  YqDbObject* create() const { return m_create ? m_create() : nullptr; }
  const DxfTypeMap* refine(std::span<const DxfTag> tags, bool binary) const {
    return m_refine ? m_refine(tags, binary) : this;
  }
  const std::vector<const char*>& subclasses() const { return m_subclasses; }
  const std::vector<DxfField>& fields() const { return m_fields; }
  // The handle group code of the records (105 for DIMSTYLE, else 5).
  int handleCode() const { return m_handleCode; }
  void setHandleCode(int code) { m_handleCode = code; }

  // The field for a tag of `code` in subclass section `subclass` (-1 when no
  // marker has been seen, which matches any field of the code), or null.
  // Point fields are found by any of their three codes (the component is
  // (code - field.code) / 10).
  const DxfField* find(int code, int subclass, bool markersSeen) const;
  // The section index of marker `name` after section `current` (markers may
  // repeat, as TEXT's two AcDbText), or -1 for a marker not in the table.
  int nextSubclass(std::string_view name, int current) const;

  // All tables, by id and by DXF record name (the first table of a name, whose
  // refine picks the concrete one; symbol tables and their records are named
  // by the table name, "LAYER"). Built once, on first use.
  static const DxfTypeMap* byId(uint16_t id);
  static const DxfTypeMap* byName(std::string_view dxfName, DxfMapKind kind);
  // The table for objects of `cls` (the most derived class with a table),
  // used to write new objects; null when no table knows the class.
  static const DxfTypeMap* byClass(const YqRxClass* cls);
  // The class of the objects the table creates.
  const YqRxClass* objectClass() const;

 private:
  friend class DxfTypeMapRegistry;
  static constexpr int kLookupCodes = 1000;  // codes 0..999 (xdata is never a field)
  void buildLookup();

  uint16_t m_id = 0;
  const char* m_dxfName;
  DxfMapKind m_kind;
  Creator m_create;
  std::vector<const char*> m_subclasses;
  std::vector<DxfField> m_fields;
  Refiner m_refine;
  int m_handleCode = 5;
  // first[code] = 1 + index of the first field reached by code, 0 for none;
  // next[i] = 1 + index of the next field reached by the same code.
  std::vector<uint16_t> m_first;
  std::vector<uint16_t> m_next;
  mutable const YqRxClass* m_class = nullptr;
};

}  // namespace yqdxf
