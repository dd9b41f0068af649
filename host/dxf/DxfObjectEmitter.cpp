/*
 * Writes database objects as DXF tag groups through the write context m_ctx. emit finds the type
 * map of the object's exact class and writes the head (type, handle, reactor and extension
 * dictionary groups, owner), then each subclass's 100 marker with its fields, then any xdata. A
 * class without a map of its own goes to emitCustom, which lets the object file its own tags into
 * a side buffer and copies them out after the head and the common entity fields. emitBlockBegin,
 * emitBlockEnd and emitSeqEnd write framing records with handles given by the caller, and
 * m_handles decides whether any handle is written.
 */
#include "DxfObjectEmitter.h"

#include "DxfFieldIo.h"
#include "DxfOutFiler.h"
#include "DxfTagWriter.h"
#include "DxfTextCodec.h"
#include "DxfTypeMap.h"
#include "DxfWriteContext.h"
#include "DxfXdata.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbEntity.h"
#include "YqDbUnmappedEntity.h"
#include "YqDbUnmappedObject.h"

namespace yqdxf {

// emit then checks that the map's class is the object's exact class; a map found for another class
// sends the object to emitCustom.
const DxfTypeMap* DxfObjectEmitter::mapFor(const YqDbObject& obj) {
  return DxfTypeMap::byClass(obj.isA());
}

// R12 stops after type and handle; later versions add the reactor group only when there are
// reactors, the extension dictionary group only when one is set, and then always the 330 owner.
void DxfObjectEmitter::head(std::string_view type, const YqDbObject& obj, YqDbObjectId owner,
                            int handleCode) {
  m_ctx.raw(0, type);
  if (m_handles) m_ctx.handle(handleCode, obj.objectId());
  if (m_ctx.r12()) return;
  const std::vector<YqDbObjectId> reactors = obj.persistentReactors();
  if (!reactors.empty()) {
    m_ctx.raw(102, "{ACAD_REACTORS");
    for (YqDbObjectId r : reactors) m_ctx.handle(330, r);
    m_ctx.raw(102, "}");
  }
  const YqDbObjectId xdict = obj.extensionDictionary();
  if (!xdict.isNull()) {
    m_ctx.raw(102, "{ACAD_XDICTIONARY");
    m_ctx.handle(360, xdict);
    m_ctx.raw(102, "}");
  }
  m_ctx.handle(330, owner);
}

bool DxfObjectEmitter::emit(const YqDbObject& obj, bool paperSpace) {
  const DxfTypeMap* map = mapFor(obj);
  // A class without a table of its own files itself, or is not written.
  if (!map || map->objectClass() != obj.isA()) return emitCustom(obj, paperSpace);
  std::string type = map->dxfName();
  // An unmapped entity or object keeps its own DXF name, but only the mapped fields are written,
  // hence the warning.
  if (auto* u = YqDbUnmappedEntity::cast(&obj)) {
    type = yq::toUtf8(u->dxfName());
    m_ctx.warn("new " + type + " written without the data it had in its file");
  } else if (auto* u2 = YqDbUnmappedObject::cast(&obj)) {
    type = yq::toUtf8(u2->dxfName());
    m_ctx.warn("new " + type + " written without the data it had in its file");
  }
  head(type, obj, obj.ownerId(), map->handleCode());
  const bool isEntity = YqDbEntity::cast(&obj) != nullptr;
  const auto& subclasses = map->subclasses();
  const auto& fields = map->fields();
  // s = -1 covers tags before the first marker, and every field when the map has no subclasses.
  // Paper space 67 goes right after the first marker, or at s = -1 in R12 where no marker is
  // written.
  for (int s = -1; s < static_cast<int>(subclasses.size()); ++s) {
    if (s >= 0 && !m_ctx.r12()) {
      const std::string_view marker = subclasses[s];
      m_ctx.raw(100, marker.substr(0, marker.find('|')));
    }
    if (s == 0 && isEntity && paperSpace) m_ctx.integer(67, 1);
    if (s < 0 && isEntity && paperSpace && m_ctx.r12()) m_ctx.integer(67, 1);
    for (const DxfField& f : fields) {
      if (f.subclass != s && !(s == -1 && subclasses.empty())) continue;
      // A kFieldNoPatch field is written only if it is also kFieldAlways; below, a field that is
      // neither kFieldAlways nor a segment is dropped when it equals its default.
      if (!fieldFits(m_ctx, f) || (f.flags & kFieldNoPatch && !(f.flags & kFieldAlways))) continue;
      if (f.type != DxfFieldType::Segment && !(f.flags & kFieldAlways)) {
        DxfValue v;
        if (f.get) f.get(obj, v);
        if (isDefaultValue(f, v)) continue;
      }
      writeField(m_ctx, f, obj);
    }
  }
  YqResBufPtr xdata(obj.xData());
  if (xdata) writeXdata(m_ctx.writer(), m_ctx.codec(), xdata.get());
  return true;
}

// Returns false and writes nothing when the class has no DXF name or files no tags; the filing
// goes to a buffer first, so a failure leaves the output untouched.
bool DxfObjectEmitter::emitCustom(const YqDbObject& obj, bool paperSpace) {
  const YqRxClass* cls = obj.isA();
  if (cls->dxfName().empty()) return false;
  if (m_ctx.r12()) {
    // R12 has no CLASSES section: such an object cannot be written.
    std::string probe;
    // R12 always returns false; the probe only decides whether to warn, so an object that files
    // nothing is dropped without a warning.
    DxfTagWriter probeWriter(probe, m_ctx.writer().options());
    DxfWriteContext probeCtx(probeWriter, m_ctx.codec(), m_ctx.db(), m_ctx.version(),
                             std::string(m_ctx.codeStyle()), nullptr);
    DxfOutFiler probeFiler(probeCtx);
    if (obj.dxfOutFields(&probeFiler) == Yqx::eOk && probeFiler.count() > 0)
      m_ctx.warn("a " + yq::toUtf8(cls->name()) + " cannot be written to an R12 file");
    return false;
  }
  // The class's own tags first: nothing means the object is not filed.
  std::string own;
  DxfTagWriter ownWriter(own, m_ctx.writer().options());
  DxfWriteContext ownCtx(ownWriter, m_ctx.codec(), m_ctx.db(), m_ctx.version(),
                         std::string(m_ctx.codeStyle()), nullptr);
  DxfOutFiler filer(ownCtx);
  if (obj.dxfOutFields(&filer) != Yqx::eOk || filer.count() == 0) return false;
  // Custom classes take handle code 5, and the class is noted on the context as written.
  head(yq::toUtf8(cls->dxfName()), obj, obj.ownerId(), 5);
  m_ctx.noteClassWritten(cls);
  if (YqDbEntity::cast(&obj)) {
    // Entities get AcDbEntity, 67 and the common entity fields of the *UNMAPPED_ENTITY map before
    // their own tags.
    const DxfTypeMap* common = DxfTypeMap::byName("*UNMAPPED_ENTITY", DxfMapKind::Entity);
    if (!m_ctx.r12()) m_ctx.raw(100, "AcDbEntity");
    if (paperSpace) m_ctx.integer(67, 1);
    for (const DxfField& f : common->fields()) {
      if (!fieldFits(m_ctx, f)) continue;
      DxfValue v;
      if (f.get) f.get(obj, v);
      if (!(f.flags & kFieldAlways) && isDefaultValue(f, v)) continue;
      writeField(m_ctx, f, obj);
    }
  }
  m_ctx.writer().writeRaw(own);
  YqResBufPtr xdata(obj.xData());
  if (xdata) writeXdata(m_ctx.writer(), m_ctx.codec(), xdata.get());
  return true;
}

// The handle comes from the caller, since BLOCK has a handle of its own, and the owner is the
// block record. The layer is always 0, 67 marks a paper space block other than *Paper_Space
// itself, and every field of the BLOCK map follows whatever its subclass.
void DxfObjectEmitter::emitBlockBegin(const YqDbObject& blockRecord, uint64_t handle) {
  const DxfTypeMap* map = DxfTypeMap::byName("BLOCK", DxfMapKind::SymbolRecord);
  m_ctx.raw(0, "BLOCK");
  if (m_handles) m_ctx.raw(5, YqDbHandle(handle).toString());
  if (!m_ctx.r12()) {
    m_ctx.handle(330, blockRecord.objectId());
    m_ctx.raw(100, "AcDbEntity");
  }
  const auto* btr = YqDbBlockTableRecord::cast(&blockRecord);
  if (btr && btr->isPaperSpace() && btr->getName() != u"*Paper_Space") m_ctx.integer(67, 1);
  m_ctx.raw(8, "0");
  if (!m_ctx.r12()) m_ctx.raw(100, "AcDbBlockBegin");
  for (const DxfField& f : map->fields()) {
    if (!fieldFits(m_ctx, f)) continue;
    DxfValue v;
    if (f.get) f.get(blockRecord, v);
    if (!(f.flags & kFieldAlways) && isDefaultValue(f, v)) continue;
    writeField(m_ctx, f, blockRecord);
  }
}

// Unlike emitBlockBegin, paper space here comes from the caller and not from the record.
void DxfObjectEmitter::emitBlockEnd(const YqDbObject& blockRecord, uint64_t handle, bool paperSpace) {
  m_ctx.raw(0, "ENDBLK");
  if (m_handles) m_ctx.raw(5, YqDbHandle(handle).toString());
  if (!m_ctx.r12()) {
    m_ctx.handle(330, blockRecord.objectId());
    m_ctx.raw(100, "AcDbEntity");
  }
  if (paperSpace) m_ctx.integer(67, 1);
  m_ctx.raw(8, "0");
  if (!m_ctx.r12()) m_ctx.raw(100, "AcDbBlockEnd");
}

// The layer follows the owner when it is an entity, else it is 0.
void DxfObjectEmitter::emitSeqEnd(const YqDbObject& owner, uint64_t handle) {
  m_ctx.raw(0, "SEQEND");
  if (m_handles) m_ctx.raw(5, YqDbHandle(handle).toString());
  if (!m_ctx.r12()) {
    m_ctx.handle(330, owner.objectId());
    m_ctx.raw(100, "AcDbEntity");
  }
  const auto* ent = YqDbEntity::cast(&owner);
  m_ctx.text(8, ent ? ent->layer() : YqString(u"0"));
}

}  // namespace yqdxf
