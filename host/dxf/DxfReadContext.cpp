/*
 * Turns tag text into typed values, handles and symbol-table ids while a DXF file loads. After the
 * first fail(), every conversion returns false, so the rest of the load short-circuits. A worker
 * context defers the record instead of resolving, warning or failing. Layers that are named but
 * not defined are made once per name and remembered.
 */
#include "DxfReadContext.h"

#include "DxfFilerStore.h"
#include "DxfTextCodec.h"
#include "DxfTypeMap.h"
#include "YqDbDatabase.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbSymbolTable.h"

namespace yqdxf {
namespace {

// Only ASCII a to z are folded to upper case, by subtracting 32, so "ByLayer" matches u"BYLAYER"
// while other letters must match exactly.
bool equalsAsciiNoCase(YqStringView a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

YqDbDatabase::RootObject tableOf(DxfFieldType type) {
  switch (type) {
    case DxfFieldType::LayerName: return YqDbDatabase::kLayerTable;
    case DxfFieldType::LinetypeName: return YqDbDatabase::kLinetypeTable;
    case DxfFieldType::StyleName: return YqDbDatabase::kTextStyleTable;
    case DxfFieldType::DimStyleName: return YqDbDatabase::kDimStyleTable;
    // Every field type other than the four name kinds above resolves against the block table.
    default: return YqDbDatabase::kBlockTable;
  }
}

}  // namespace

DxfReadContext::DxfReadContext(YqDbDatabase& db, DxfFilerStore& store, DxfFormat format)
    : m_db(db), m_store(store), m_format(format) {}

bool DxfReadContext::decode(const DxfTag& tag, YqString& out) {
  if (m_failed) return false;
  std::string why;
  if (!m_codec->decode(tag.value, out, &why))
    return fail(tag, "string value does not decode as " + m_codec->name() + ": " + why);
  return true;
}

bool DxfReadContext::real(const DxfTag& tag, double& out) {
  if (m_failed) return false;
  if (!toDouble(tag, m_format, out)) return fail(tag, "value is not a number");
  return true;
}

bool DxfReadContext::integer(const DxfTag& tag, int64_t& out) {
  if (m_failed) return false;
  if (!toInt(tag, m_format, out)) {
    // Some producers write integers of flag codes as reals ("1.0").
    double d = 0;
    // The fallback truncates toward zero: "1.0" gives 1, "2.7" gives 2 and "-1.5" gives -1.
    if (!toDouble(tag, m_format, d) && !parseDxfDouble(tag.value, d))
      return fail(tag, "value is not an integer");
    out = static_cast<int64_t>(d);
  }
  return true;
}

uint64_t DxfReadContext::handle(const DxfTag& tag) {
  uint64_t h = 0;
  if (tag.value.empty()) return 0;
  // A worker cannot warn, so a malformed handle defers the record, and the main thread's second
  // reading gives the warning.
  if (m_worker) {
    if (toHandle(tag, m_format, h)) return h;
    defer();
    return 0;
  }
  if (!toHandle(tag, m_format, h)) {
    warn(tag, "malformed handle ignored");
    return 0;
  }
  return h;
}

YqDbObjectId DxfReadContext::idOfHandle(uint64_t handle) {
  YqDbObjectId id;
  if (handle == 0) return id;
  if (m_worker) {
    defer();
    return id;
  }
  // Look-up-only mode asks for an existing id; the other path passes true, which per the header
  // yields a forward reference for a handle not read yet.
  if (m_lookUpOnly) return m_db.objectIdFromHandle(YqDbHandle(handle));
  m_db.getYqDbObjectId(id, true, YqDbHandle(handle));
  return id;
}

YqDbObjectId DxfReadContext::findName(YqDbDatabase& db, DxfFieldType type, YqStringView name) {
  if (type == DxfFieldType::LinetypeName && (name.empty() || equalsAsciiNoCase(name, u"BYLAYER")))
    return {};
  if (name.empty()) return {};
  const YqDbObjectId tableId = db.rootId(tableOf(type));
  YqDbSymbolTable* table = nullptr;
  YqDbObjectId id;
  // A table that cannot be opened gives a null id, the same as a missing name.
  if (yqdbOpenObject(table, tableId, YqDb::kForRead) != Yqx::eOk) return id;
  table->getAt(name, id);
  table->close();
  return id;
}

YqDbObjectId DxfReadContext::lookupName(DxfFieldType type, YqStringView name) {
  if (m_worker) {
    defer();
    return {};
  }
  YqDbObjectId id = findName(m_db, type, name);
  // Only layers are made, and never in look-up-only mode.
  if (!id.isNull() || type != DxfFieldType::LayerName || name.empty() || m_lookUpOnly) return id;
  auto made = m_madeLayers.find(YqString(name));
  // A null id cached after a failed add is returned here too, so each missing name is attempted
  // once.
  if (made != m_madeLayers.end()) return made->second;
  // A layer that entities name but no LAYER record defines: made up, never written.
  YqDbLayerTable* table = nullptr;
  if (yqdbOpenObject(table, m_db.layerTableId(), YqDb::kForWrite) != Yqx::eOk) return id;
  auto* rec = new YqDbLayerTableRecord();
  rec->setName(name);
  if (table->add(id, rec) == Yqx::eOk) {
    rec->close();
    m_store.implicitObjects.insert(id);
    warn("layer \"" + yq::toUtf8(name) + "\" is not in the LAYER table; made one");
  } else {
    // The add failed, so the record is still this code's to free; the null id is cached below.
    delete rec;
    id = {};
  }
  table->close();
  m_madeLayers.emplace(YqString(name), id);
  return id;
}

bool DxfReadContext::fail(const DxfTag& tag, std::string message) {
  return fail(tag.offset, tag.line, std::move(message));
}

bool DxfReadContext::fail(uint64_t offset, uint32_t line, std::string message) {
  if (m_worker) {
    // The main thread reads the record again and gives the error.
    m_deferred = true;
    m_failed = true;
    return false;
  }
  // Only the first error is kept; later failures leave its message and position unchanged.
  if (!m_failed) {
    m_failed = true;
    m_error.message = std::move(message);
    m_error.offset = offset;
    m_error.line = line;
  }
  return false;
}

void DxfReadContext::warn(const DxfTag& tag, const std::string& message) {
  if (m_worker) return defer();
  DxfError e;
  e.message = message;
  e.offset = tag.offset;
  e.line = tag.line;
  m_store.warnings.push_back(e.describe());
}

void DxfReadContext::warn(const std::string& message) {
  if (m_worker) return defer();
  m_store.warnings.push_back(message);
}

void DxfReadContext::bindPendingNames(YqDbObjectId id) {
  // A null id means the record was not added, so its names, those past m_pendingBound, are
  // dropped.
  if (id.isNull()) {
    m_pending.resize(m_pendingBound);
    return;
  }
  // With 3 of 5 pending names bound, for example, entries 3 and 4 get id and the bound becomes 5.
  for (size_t i = m_pendingBound; i < m_pending.size(); ++i) m_pending[i].object = id;
  m_pendingBound = m_pending.size();
}

}  // namespace yqdxf
