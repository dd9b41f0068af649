#pragma once
// YqDbBlockReference: an insertion of a block definition (DXF INSERT).
//
// blockTransform() maps the block's coordinates to WCS:
//   translation(position) * planeToWorld(normal) * rotation(rotation about Z)
//     * scaling(scaleFactors) * translation(-block origin)
// The position is WCS; the rotation is radians in the normal's object
// coordinate system.
//
// Attributes are database objects owned by the reference; the reference
// keeps their ids in order. clone() keeps the ids (undo restores a reference
// from its clone), so a copy placed elsewhere must not reuse them.
#include <memory>
#include <vector>

#include "YqDbEntity.h"
#include "YqGeScale3d.h"

class YqDbAttribute;
class YqDbObjectIterator;

class YqDbBlockReference : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbBlockReference)
 public:
  // How many references inside one another the host follows (extents,
  // texts, figures); a reference nested deeper adds nothing. Real drawings
  // stay far below; a hostile one must not exhaust the stack.
  static constexpr int kMaxNesting = 500;

  YqDbBlockReference();
  YqDbBlockReference(const YqGePoint3d& position, YqDbObjectId blockTableRecord);
  YqDbBlockReference(const YqDbBlockReference&) = default;
  YqDbBlockReference& operator=(const YqDbBlockReference&) = default;
  ~YqDbBlockReference() override;

  YqDbObjectId blockTableRecord() const { return m_blockId; }
  Yqx::ErrorStatus setBlockTableRecord(YqDbObjectId id);
  const YqGePoint3d& position() const { return m_position; }
  Yqx::ErrorStatus setPosition(const YqGePoint3d& p);
  const YqGeScale3d& scaleFactors() const { return m_scale; }
  // eInvalidInput when a factor is zero or not finite.
  Yqx::ErrorStatus setScaleFactors(const YqGeScale3d& scale);
  double rotation() const { return m_rotation; }
  Yqx::ErrorStatus setRotation(double angle);
  const YqGeVector3d& normal() const { return m_normal; }
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);

  // The transform above with the origin of the referenced block, read
  // through the block's database; a block that cannot be read counts as
  // having its origin at (0, 0, 0).
  YqGeMatrix3d blockTransform() const;
  // The same with a given block origin.
  YqGeMatrix3d blockTransform(const YqGePoint3d& blockOrigin) const;
  static YqGeMatrix3d blockTransform(const YqGePoint3d& position, const YqGeScale3d& scale,
                                     double rotation, const YqGeVector3d& normal,
                                     const YqGePoint3d& blockOrigin);

  // Adds attr to the reference's database with the reference as owner and
  // appends its id; attr is left open for write, to be closed by the caller.
  // REQUIRES: the reference is in a database and open for write. Errors:
  // eNullObjectPointer, eNotInDatabase, eNotOpenForWrite, eAlreadyInDb.
  Yqx::ErrorStatus appendAttribute(YqDbObjectId& id, YqDbAttribute* attr);
  Yqx::ErrorStatus appendAttribute(YqDbAttribute* attr);
  // Attribute ids in order, erased ones included.
  const std::vector<YqDbObjectId>& attributeIds() const { return m_attributes; }
  // Iterates the attributes that are not erased.
  std::unique_ptr<YqDbObjectIterator> attributeIterator() const;

  // The block's entities (attribute definitions left out, as a reference
  // shows attributes instead) through blockTransform(), exact where the
  // entities can follow the transform and their transformed boxes where
  // they cannot; plus the attributes' extents.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Similarity transforms only (else eCannotScaleNonUniformly). A mirroring
  // negates the X scale factor. The attributes, when the reference is in a
  // database, are opened for write and transformed too; when one cannot be
  // opened nothing changes and that error is returned.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbBlockReference* clone() const override { return new YqDbBlockReference(*this); }

 protected:
  // The new placement for the similarity xform (scale factor s, mirror) of
  // the current one; the position, rotation, normal and scale factors.
  void transformPlacement(const YqGeMatrix3d& xform, double s, bool mirror);

 protected:
  // The block inside its transform, then the attributes.
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  YqDbObjectId m_blockId;
  YqGePoint3d m_position;
  YqGeScale3d m_scale;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  double m_rotation = 0.0;
  std::vector<YqDbObjectId> m_attributes;
};
