/*
 * Gives each table a lookup from group code to fields and answers the walker's field and section
 * queries; the static byId, byName and byClass calls go to the registry's single instance. The
 * lookup is two arrays of 1-based slots forming one chain per code, in table order, built once in
 * the constructor. find walks a code's chain and returns the first field whose section fits, and
 * nextSubclass turns a 100 marker into a section index.
 */
#include "DxfTypeMap.h"

#include "DxfTypeMapRegistry.h"
#include "YqDbObject.h"

#include <cstring>

namespace yqdxf {

DxfTypeMap::DxfTypeMap(const char* dxfName, DxfMapKind kind, Creator create,
                       std::vector<const char*> subclasses, std::vector<DxfField> fields,
                       Refiner refine)
    : m_dxfName(dxfName),
      m_kind(kind),
      m_create(create),
      m_subclasses(std::move(subclasses)),
      m_fields(std::move(fields)),
      m_refine(refine) {
  buildLookup();
}

void DxfTypeMap::buildLookup() {
  // Slots are index + 1 held in uint16_t, so 0 can mean "no field".
  m_first.assign(kLookupCodes, 0);
  m_next.assign(m_fields.size(), 0);
  // Fields are chained in table order for each code they answer to.
  std::vector<uint16_t> last(kLookupCodes, 0);
  // Appends field `index` to the tail of the chain for `code`; codes outside 0..999 are skipped.
  // Example: fields 2 and 7 both on code 40 give first[40] = 3 and next[2] = 8.
  auto link = [&](int code, size_t index) {
    if (code < 0 || code >= kLookupCodes) return;
    const auto slot = static_cast<uint16_t>(index + 1);
    if (last[code] == 0)
      m_first[code] = slot;
    else
      m_next[last[code] - 1] = slot;
    last[code] = slot;
  };
  for (size_t i = 0; i < m_fields.size(); ++i) {
    const DxfField& f = m_fields[i];
    // A positional segment is reached only by its starting code; the codes inside it must not be
    // looked up.
    if (f.type == DxfFieldType::Segment && f.segment->extent) {
      link(f.code, i);
    } else if (f.type == DxfFieldType::Segment) {
      for (int code = 0; code < kLookupCodes; ++code)
        if (f.segment->member(code)) link(code, i);
    } else if (f.type == DxfFieldType::Point) {
      // A Point on code 10 is linked under 10, 20 and 30.
      link(f.code, i);
      link(f.code + 10, i);
      link(f.code + 20, i);
    } else {
      link(f.code, i);
    }
  }
}

const DxfField* DxfTypeMap::find(int code, int subclass, bool markersSeen) const {
  if (code < 0 || code >= kLookupCodes) return nullptr;
  for (uint16_t slot = m_first[code]; slot != 0; slot = m_next[slot - 1]) {
    const DxfField& f = m_fields[slot - 1];
    // Before any marker every field of the code matches; a field with section -1 matches in any
    // section.
    if (!markersSeen || f.subclass < 0 || f.subclass == subclass) return &f;
  }
  return nullptr;
}

namespace {

// A section name may list alternatives: "AcDbBlockReference|AcDbMInsertBlock".
bool namesSection(std::string_view marker, std::string_view names) {
  // Each pass compares the marker with the text before the next '|': "AcDbMInsertBlock" fails
  // "AcDbBlockReference", the prefix is dropped, and the second alternative matches.
  for (;;) {
    const size_t bar = names.find('|');
    if (marker == names.substr(0, bar)) return true;
    if (bar == std::string_view::npos) return false;
    names.remove_prefix(bar + 1);
  }
}

}  // namespace

int DxfTypeMap::nextSubclass(std::string_view name, int current) const {
  const int n = static_cast<int>(m_subclasses.size());
  // Searching after `current` lets a repeated marker move on: with sections {AcDbEntity, AcDbText,
  // AcDbText}, current 1 and "AcDbText" give 2.
  for (int i = current + 1; i < n; ++i)
    if (namesSection(name, m_subclasses[i])) return i;
  // A marker repeated out of the usual order still names its first section.
  for (int i = 0; i <= current && i < n; ++i)
    if (namesSection(name, m_subclasses[i])) return i;
  return -1;
}

const YqRxClass* DxfTypeMap::objectClass() const { return m_class; }

const DxfTypeMap* DxfTypeMap::byId(uint16_t id) { return DxfTypeMapRegistry::instance().byId(id); }

const DxfTypeMap* DxfTypeMap::byName(std::string_view dxfName, DxfMapKind kind) {
  return DxfTypeMapRegistry::instance().byName(dxfName, kind);
}

const DxfTypeMap* DxfTypeMap::byClass(const YqRxClass* cls) {
  return DxfTypeMapRegistry::instance().byClass(cls);
}

}  // namespace yqdxf
