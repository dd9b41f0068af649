/*
 * Base entity holding the common display properties: layer, colour, linetype, line weight,
 * transparency, visibility and linetype scale. Setters require write mode and validate their
 * input. An id must belong to the entity's database and, when its object is loaded, be the right
 * record class. subSetAttributes passes these properties to drawable traits. The geometry defaults
 * here report no extents and refuse transforms, so getTransformedCopy fails unless a subclass's
 * transformBy succeeds.
 */
#include "YqDbEntity.h"

#include <cmath>

#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLinetypeTableRecord.h"
#include "YqDbStub.h"
#include "YqGiSubEntityTraits.h"

YQRX_DEFINE_ABSTRACT_MEMBERS(YqDbEntity, YqDbObject)

YqDbEntity::YqDbEntity() = default;
YqDbEntity::~YqDbEntity() = default;

YqDbEntity* YqDbEntity::clone() const { return new YqDbEntity(*this); }

// Climbs owners for at most 16 levels. For example, an attribute owned by a block reference owned
// by a block record goes attribute, then reference, then block record, which is returned. It
// returns null when it reaches a non-entity that is not a block record, or when the bound runs
// out.
YqDbObjectId YqDbEntity::blockId() const {
  // Attributes belong to their block reference: walk up to the block.
  YqDbObjectId owner = ownerId();
  for (int depth = 0; depth < 16 && !owner.isNull(); ++depth) {
    YqDbObject* o = owner.stub()->object;
    // An unloaded owner cannot be class-checked, so its id is returned as it stands.
    if (!o || YqDbBlockTableRecord::cast(o)) return owner;
    const YqDbEntity* e = YqDbEntity::cast(o);
    if (!e) return YqDbObjectId();
    owner = e->ownerId();
  }
  return YqDbObjectId();
}

YqString YqDbEntity::layer() const {
  YqDbStub* s = m_layerId.stub();
  // Yields an empty name when there is no stub or its object is not a loaded layer record.
  const auto* rec = s ? YqDbLayerTableRecord::cast(s->object) : nullptr;
  return rec ? rec->getName() : YqString();
}

Yqx::ErrorStatus YqDbEntity::setLayer(YqDbObjectId layer) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (layer.isNull()) return Yqx::eNullObjectId;
  // The database check runs only for an entity in a database. A database-less entity accepts a
  // layer from any database.
  if (database() && layer.database() != database()) return Yqx::eWrongDatabase;
  // An unfilled forward reference (file being read) is taken as it is.
  YqDbObject* o = layer.stub()->object;
  if (o && !YqDbLayerTableRecord::cast(o)) return Yqx::eNotThatKindOfClass;
  m_layerId = layer;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbEntity::setLayer(YqStringView layerName) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  YqDbDatabase* db = database();
  // Resolves the name through the layer table's getAt and passes on its error. The record's class
  // is not checked here.
  if (!db) return Yqx::eNoDatabase;
  YqDbStub* ts = db->layerTableId().stub();
  const auto* table = ts ? YqDbSymbolTable::cast(ts->object) : nullptr;
  if (!table) return Yqx::eKeyNotFound;
  YqDbObjectId id;
  Yqx::ErrorStatus es = table->getAt(layerName, id);
  if (es != Yqx::eOk) return es;
  m_layerId = id;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbEntity::setColor(const YqCmColor& color) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_color = color;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbEntity::setColorIndex(int index) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Accepts 0 to 256 inclusive. The colour is left unchanged otherwise.
  if (index < 0 || index > 256) return Yqx::eOutOfRange;
  m_color.setColorIndex(index);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbEntity::setLinetype(YqDbObjectId linetype) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // A null linetype is accepted and clears the reference.
  if (!linetype.isNull()) {
    if (database() && linetype.database() != database()) return Yqx::eWrongDatabase;
    YqDbObject* o = linetype.stub()->object;
    if (o && !YqDbLinetypeTableRecord::cast(o)) return Yqx::eNotThatKindOfClass;
  }
  m_linetypeId = linetype;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbEntity::setLineWeight(int weight) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // The range runs from kLnWtByLwDefault up to 211.
  if (weight < YqDb::kLnWtByLwDefault || weight > 211) return Yqx::eOutOfRange;
  m_lineWeight = static_cast<int16_t>(weight);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbEntity::setTransparency(const YqCmTransparency& t) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_transparency = t;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbEntity::setVisibility(YqDb::Visibility v) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Any value other than kInvisible makes the entity visible.
  m_invisible = v == YqDb::kInvisible;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbEntity::getGeomExtents(YqDbExtents&) const { return Yqx::eInvalidExtents; }

Yqx::ErrorStatus YqDbEntity::transformBy(const YqGeMatrix3d&) { return Yqx::eNotApplicable; }

Yqx::ErrorStatus YqDbEntity::getTransformedCopy(const YqGeMatrix3d& xform, YqDbEntity*& copy) const {
  copy = nullptr;
  // On success the caller owns the heap copy. If transformBy fails, the clone is deleted and copy
  // stays null.
  YqDbEntity* c = clone();
  if (!c) return Yqx::eNotApplicable;
  Yqx::ErrorStatus es = c->transformBy(xform);
  if (es != Yqx::eOk) {
    delete c;
    return es;
  }
  copy = c;
  return Yqx::eOk;
}

uint32_t YqDbEntity::subSetAttributes(YqGiDrawableTraits* traits) {
  // Null traits set nothing and report no flags.
  if (!traits) return kDrawableNone;
  traits->setTrueColor(m_color);
  traits->setLayer(m_layerId);
  traits->setLineType(m_linetypeId);
  traits->setLineTypeScale(m_linetypeScale);
  traits->setLineWeight(m_lineWeight);
  traits->setTransparency(m_transparency);
  // Invisibility is reported through the returned flags rather than set on the traits.
  return m_invisible ? kDrawableIsInvisible : kDrawableNone;
}

bool YqDbEntity::subWorldDraw(YqGiWorldDraw*) { return true; }

Yqx::ErrorStatus YqDbEntity::setLinetypeScale(double scale) {
  // !(scale > 0.0) also rejects NaN. Validation runs before the write check, so a bad scale gives
  // eInvalidInput even when the entity is not open for write.
  if (!(scale > 0.0) || !std::isfinite(scale)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_linetypeScale = scale;
  return Yqx::eOk;
}
