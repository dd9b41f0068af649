/*
 * Reads the OBJECTS section and then completes the database once all sections are read.
 * objectRecord adds each object under the owner its handle names and tags the dictionary entries
 * it produced with the new object's id. finish() then adds any polyline still open, fills in
 * missing tables and layouts, resolves names, fills dictionaries and applies header values. It
 * also raises the handle seed above the file's handles and marks the drawing as saved. Objects
 * made only to complete the database are recorded in m_store.implicitObjects.
 */
#include "DxfLoader.h"

#include "DxfFilerStore.h"
#include "DxfTypeMap.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDictionary.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbSymbolTable.h"

namespace yqdxf {

// ---- OBJECTS --------------------------------------------------------------

bool DxfLoader::objects() {
  if (!ensureCodec()) return false;
  makeMissingEssentials();
  for (;;) {
    if (!needRecord("the OBJECTS section")) return false;
    if (m_pump.is("ENDSEC")) return true;
    if (!objectRecord()) return false;
  }
}

bool DxfLoader::objectRecord() {
  const std::string_view type = m_pump.type();
  const auto tags = m_pump.tags();
  const DxfTypeMap* map = nullptr;
  DxfRecordInfo info;
  // Dictionary entries read from this record are appended past entriesBefore. They are trimmed if
  // the object is rejected, and otherwise stamped with the new dictionary's id.
  const size_t entriesBefore = m_ctx.pendingEntries().size();
  uint16_t flags = 0;
  YqDbObject* obj = readCustom(type, DxfMapKind::Object, info, map);
  if (m_ctx.failed()) return false;
  if (obj) {
    flags = kRecordCustomClass;
  } else {
    obj = createObject(type, DxfMapKind::Object, map);
    if (!m_reader.read(map, *obj, tags, info)) {
      delete obj;
      return false;
    }
  }
  const YqDbObjectId owner = m_ctx.idOfHandle(info.owner);
  YqDbObjectId id;
  const Yqx::ErrorStatus es = m_db.addYqDbObject(id, obj, owner, freeHandle(info, m_pump.head()));
  if (es != Yqx::eOk) {
    m_ctx.warn(m_pump.head(), "object not added (" + std::string(Yqx::errorName(es)) + "); kept as it is");
    delete obj;
    m_ctx.pendingEntries().resize(entriesBefore);
    m_ctx.bindPendingNames(YqDbObjectId());
    return true;
  }
  obj->setFilerData(keep(m_pump.begin(), m_pump.end(), map, flags | (info.hasXdata ? kRecordHasXdata : 0)));
  for (size_t i = entriesBefore; i < m_ctx.pendingEntries().size(); ++i)
    m_ctx.pendingEntries()[i].dictionary = id;
  m_ctx.bindPendingNames(id);
  // The first ownerless dictionary becomes the named objects dictionary when none is set yet.
  if (YqDbDictionary::cast(obj) && m_db.namedObjectsDictionaryId().isNull() && info.owner == 0)
    m_db.setRootId(YqDbDatabase::kNamedObjectsDictionary, id);
  obj->close();
  adopt(obj);
  return true;
}

// ---- completion -----------------------------------------------------------

YqDbObjectId DxfLoader::ensureTable(YqDbDatabase::RootObject root) {
  // Returns the existing root, or a new table made implicit; an empty id means the table could not
  // be added.
  YqDbObjectId id = m_db.rootId(root);
  if (!id.isNull()) return id;
  YqDbSymbolTable* table = newTable(root);
  if (m_db.addYqDbObject(id, table) != Yqx::eOk) {
    delete table;
    return {};
  }
  m_db.setRootId(root, id);
  table->close();
  m_store.implicitObjects.insert(id);
  adopt(table);
  return id;
}

// Returns the record with this name, adding it as implicit if missing. An empty id means the table
// could not be opened or the add failed.
YqDbObjectId DxfLoader::ensureBlockRecord(YqStringView name) {
  YqDbBlockTable* bt = nullptr;
  YqDbObjectId id;
  if (yqdbOpenObject(bt, ensureTable(YqDbDatabase::kBlockTable), YqDb::kForWrite) != Yqx::eOk)
    return id;
  if (bt->getAt(name, id) != Yqx::eOk) {
    auto* btr = new YqDbBlockTableRecord();
    btr->setName(name);
    if (bt->add(id, btr) == Yqx::eOk) {
      btr->close();
      m_store.implicitObjects.insert(id);
      adopt(btr);
    } else {
      delete btr;
      id = {};
    }
  }
  bt->close();
  return id;
}

void DxfLoader::makeMissingEssentials() {
  // Every root from kBlockTable through kDimStyleTable is made if missing, then layer "0" is added
  // if the layer table lacks it.
  for (int r = YqDbDatabase::kBlockTable; r <= YqDbDatabase::kDimStyleTable; ++r)
    ensureTable(static_cast<YqDbDatabase::RootObject>(r));
  YqDbLayerTable* layers = nullptr;
  if (yqdbOpenObject(layers, m_db.layerTableId(), YqDb::kForWrite) == Yqx::eOk) {
    if (!layers->has(u"0")) {
      auto* zero = new YqDbLayerTableRecord();
      zero->setName(u"0");
      YqDbObjectId id;
      if (layers->add(id, zero) == Yqx::eOk) {
        zero->close();
        m_store.implicitObjects.insert(id);
        adopt(zero);
      } else {
        delete zero;
      }
    }
    layers->close();
  }
}

void DxfLoader::resolvePendingNames() {
  for (auto& p : m_ctx.pendingNames()) {
    // Each name is looked up by its field's type. An undefined name only warns, and an object that
    // cannot be opened is skipped.
    const YqDbObjectId id = DxfReadContext::findName(m_db, p.field->type, p.name);
    if (id.isNull()) {
      m_ctx.warn(p.tag, "block \"" + yq::toUtf8(p.name) + "\" is not defined");
      continue;
    }
    YqDbObject* obj = nullptr;
    if (yqdbOpenObject(obj, p.object, YqDb::kForWrite) != Yqx::eOk) continue;
    DxfValue v;
    v.id = id;
    p.field->set(*obj, v);
    obj->close();
  }
  m_ctx.clearPendingNames();
}

void DxfLoader::fillDictionaries() {
  YqDbDictionary* dict = nullptr;
  YqDbObjectId openId;
  // Entries for one dictionary are consecutive, so a dictionary is reopened only when the id
  // changes. With a repeated name, the first entry wins.
  for (auto& e : m_ctx.pendingEntries()) {
    if (e.dictionary != openId) {
      if (dict) dict->close();
      dict = nullptr;
      openId = e.dictionary;
      if (yqdbOpenObject(dict, openId, YqDb::kForWrite) != Yqx::eOk) dict = nullptr;
    }
    if (!dict) continue;
    if (dict->has(e.name)) {
      m_ctx.warn("dictionary " + dict->getDbHandle().toString() + " names \"" + yq::toUtf8(e.name) +
                 "\" twice; the second entry is kept only in the file");
      continue;
    }
    YqDbObject* value = nullptr;
    if (yqdbOpenObject(value, e.value, YqDb::kForRead, true) != Yqx::eOk) {
      if (!e.value.isNull())
        m_ctx.warn("dictionary " + dict->getDbHandle().toString() + " entry \"" + yq::toUtf8(e.name) +
                   "\" names no object (handle " + e.value.handle().toString() + ")");
      continue;
    }
    YqDbObjectId id;
    dict->setAt(e.name, value, id);
    value->close();
  }
  if (dict) dict->close();
  m_ctx.pendingEntries().clear();
}

bool DxfLoader::finish() {
  if (!ensureCodec()) return false;
  // The open polyline is added first; names and dictionaries are resolved only now, since records
  // may name ones that come later in the file.
  if (!flushSequence(m_pump.head())) return false;
  makeMissingEssentials();
  if (m_modelSpace.isNull()) m_modelSpace = ensureBlockRecord(u"*Model_Space");
  if (m_paperSpace.isNull()) m_paperSpace = ensureBlockRecord(u"*Paper_Space");
  resolvePendingNames();
  fillDictionaries();

  m_db.setTilemode(m_tilemode != 0);
  // A non-default UCS the database refuses leaves the world UCS, with a warning.
  if (!(m_ucs == YqGeUcsFrame()) && m_db.setUcs(m_ucs) != Yqx::eOk)
    m_ctx.warn("the header's UCS ($UCSXDIR, $UCSYDIR) has unusable axes; the world UCS is used");
  m_store.ucsAtLoad = m_db.ucs();
  if (!m_clayer.empty()) {
    YqString name;
    std::string why;
    // A current layer or text style that cannot be decoded or found is silently left as the
    // database has it.
    if (m_codec->decode(m_clayer, name, &why)) {
      const YqDbObjectId id = DxfReadContext::findName(m_db, DxfFieldType::LayerName, name);
      if (!id.isNull()) m_db.setClayer(id);
    }
  }
  if (!m_textstyle.empty()) {
    YqString name;
    std::string why;
    if (m_codec->decode(m_textstyle, name, &why)) {
      const YqDbObjectId id = DxfReadContext::findName(m_db, DxfFieldType::StyleName, name);
      if (!id.isNull()) m_db.setTextstyle(id);
    }
  }
  // Keep new handles above every handle of the file.
  const uint64_t above = m_pump.maxHandle() + 1;
  // For example, if the file's highest handle is 3FF, new handles start at 400 or above.
  if (m_db.handseed().value() < above) m_db.setHandseed(YqDbHandle(above));
  m_store.hasHandles = m_pump.maxHandle() > 0;
  // Loaded objects are cleared of changes and undo is reset, so the freshly loaded drawing counts
  // as unmodified.
  for (YqDbObject* obj : m_loaded) obj->clearModifiedSinceLoad();
  m_loaded.clear();
  m_db.clearUndo();
  m_db.setUndoRecording(true);
  m_db.markSaved();  // the drawing is its file's
  m_store.handseedAtLoad = m_db.handseed().value();
  return !m_ctx.failed();
}

}  // namespace yqdxf
