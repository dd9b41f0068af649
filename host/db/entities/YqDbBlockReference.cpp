/*
 * Stores a block insertion as a block record id, a position, scale factors, a rotation and a unit
 * normal, along with the ids of the attributes appended to it. Each setter checks its input before
 * asking for write access, so a bad value is rejected even on an object opened only for read.
 * blockTransform puts the placement together into one matrix that carries block coordinates into
 * world coordinates. transformBy accepts only similarity matrices. It opens every live attribute
 * for write first and changes the reference and its attributes only if every open succeeded, then
 * closes each attribute it opened.
 */
#include "YqDbBlockReference.h"

#include <cmath>

#include "BlockGeom.h"
#include "EntityGeom.h"
#include "YqDbAttribute.h"
#include "YqDbDatabase.h"
#include "YqDbObjectIterator.h"

YQRX_DEFINE_MEMBERS(YqDbBlockReference, YqDbEntity, "INSERT")

YqDbBlockReference::YqDbBlockReference() = default;
YqDbBlockReference::YqDbBlockReference(const YqGePoint3d& position, YqDbObjectId blockTableRecord)
    : m_blockId(blockTableRecord), m_position(position) {}
YqDbBlockReference::~YqDbBlockReference() = default;

Yqx::ErrorStatus YqDbBlockReference::setBlockTableRecord(YqDbObjectId id) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // A null id is accepted and clears the reference. A non-null id from another database is
  // refused, but this check runs only while the reference itself belongs to a database.
  if (database() && !id.isNull() && id.database() != database()) return Yqx::eWrongDatabase;
  m_blockId = id;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbBlockReference::setPosition(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_position = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbBlockReference::setScaleFactors(const YqGeScale3d& scale) {
  // A NaN, infinite or zero factor fails here before the write check. A zero factor would flatten
  // the block and make blockTransform singular.
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(scale[i]) || scale[i] == 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_scale = scale;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbBlockReference::setRotation(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_rotation = yqent::normalizedAngle(angle);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbBlockReference::setNormal(const YqGeVector3d& n) {
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  return Yqx::eOk;
}

YqGeMatrix3d YqDbBlockReference::blockTransform(const YqGePoint3d& position,
                                                const YqGeScale3d& scale, double rotation,
                                                const YqGeVector3d& normal,
                                                const YqGePoint3d& blockOrigin) {
  // The matrices act right to left. A block point has the block origin subtracted, is scaled, is
  // rotated about the OCS Z axis, is carried from the normal's plane into world, and is then moved
  // to the position. Example with origin (1,0,0), scale 2, zero rotation and a plane step that
  // leaves the point unchanged, and position (10,0,0): the point (2,0,0) becomes (1,0,0), then
  // (2,0,0), then (12,0,0).
  return YqGeMatrix3d::translation(position.asVector()) * YqGeMatrix3d::planeToWorld(normal) *
         YqGeMatrix3d::rotation(rotation, YqGeVector3d::kZAxis) *
         YqGeMatrix3d::scaling(scale.sx, scale.sy, scale.sz) *
         YqGeMatrix3d::translation(-blockOrigin.asVector());
}

YqGeMatrix3d YqDbBlockReference::blockTransform(const YqGePoint3d& blockOrigin) const {
  return blockTransform(m_position, m_scale, m_rotation, m_normal, blockOrigin);
}

YqGeMatrix3d YqDbBlockReference::blockTransform() const {
  YqGePoint3d origin;
  // The origin is read from the referenced block on every call, so a changed block base point
  // shows up in the next transform.
  yqent::readBlockOrigin(m_blockId, origin);
  return blockTransform(origin);
}

Yqx::ErrorStatus YqDbBlockReference::appendAttribute(YqDbObjectId& id, YqDbAttribute* attr) {
  // The id is cleared first, so the caller sees a null id on every failure path.
  id = YqDbObjectId();
  if (!attr) return Yqx::eNullObjectPointer;
  YqDbDatabase* db = database();
  if (!db) return Yqx::eNotInDatabase;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Only an object not yet in a database may be appended. Because of the order of the checks, a
  // null attribute is reported before a missing database or a missing write access.
  if (!attr->isNewObject()) return Yqx::eAlreadyInDb;
  // This reference's own id is passed along. The new id is recorded in m_attributes only after the
  // database accepts the object, so a failed add leaves the list unchanged.
  const Yqx::ErrorStatus es = db->addYqDbObject(id, attr, objectId());
  if (es != Yqx::eOk) return es;
  m_attributes.push_back(id);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbBlockReference::appendAttribute(YqDbAttribute* attr) {
  YqDbObjectId id;
  return appendAttribute(id, attr);
}

std::unique_ptr<YqDbObjectIterator> YqDbBlockReference::attributeIterator() const {
  return std::make_unique<YqDbObjectIterator>(m_attributes, true);
}

Yqx::ErrorStatus YqDbBlockReference::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  const Yqx::ErrorStatus es = yqent::addReferenceExtents(*this, YqGeMatrix3d::kIdentity, ext);
  if (es != Yqx::eOk) return es;
  // extents is written only on success and keeps its old value on any error.
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

void YqDbBlockReference::transformPlacement(const YqGeMatrix3d& xform, double s, bool mirror) {
  // With Q = xform's rotation part: the block's X axis goes to Q x, its Z
  // axis (the normal) to Q n; a mirroring makes Q y = -(Q n x Q x), which
  // the negated X scale factor absorbs with the X axis reversed.
  const YqGeVector3d xAxis = yqent::ocsDirection(m_rotation, m_normal);
  const YqGeVector3d normal = yqent::unitNormal(xform * m_normal);
  // Dividing by s strips the uniform scale, so only the direction reaches ocsAngle. The scale
  // itself is folded into m_scale below.
  YqGeVector3d newX = (xform * xAxis) / s;
  if (mirror) newX.negate();
  m_position.transformBy(xform);
  // The rotation is measured in the plane of the new normal, which is why the normal is computed
  // before m_normal is overwritten.
  m_rotation = yqent::ocsAngle(newX, normal);
  m_normal = normal;
  // Example with s = 2 and a mirror: scale factors (1,1,1) become (-2,2,2), and the reversed X
  // axis above cancels the sign.
  m_scale = YqGeScale3d(m_scale.sx * (mirror ? -s : s), m_scale.sy * s, m_scale.sz * s);
}

Yqx::ErrorStatus YqDbBlockReference::transformBy(const YqGeMatrix3d& xform) {
  double s = 1.0;
  bool mirror = false;
  // A non-similarity matrix is rejected before write access is asked for and before any attribute
  // is opened.
  if (!yqent::isSimilarity(xform, s, mirror)) return Yqx::eCannotScaleNonUniformly;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  std::vector<YqDbAttribute*> opened;
  Yqx::ErrorStatus es = Yqx::eOk;
  if (database()) {
    for (YqDbObjectId id : m_attributes) {
      // Null or erased attribute ids are skipped rather than treated as errors.
      if (id.isNull() || id.isErased()) continue;
      YqDbAttribute* attr = nullptr;
      es = yqdbOpenObject(attr, id, YqDb::kForWrite);
      // Opening stops at the first failure. The attributes already opened are closed below without
      // being transformed, so the reference and its attributes stay unchanged together.
      if (es != Yqx::eOk) break;
      opened.push_back(attr);
    }
  }
  if (es == Yqx::eOk) {
    for (YqDbAttribute* attr : opened) attr->transformBy(xform);
    // The placement is changed only after every attribute has moved. transformPlacement reports no
    // failure.
    transformPlacement(xform, s, mirror);
  }
  // Every opened attribute is closed, whether or not the transform was applied.
  for (YqDbAttribute* attr : opened) attr->close();
  return es;
}
