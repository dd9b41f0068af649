#pragma once
// YqDbEntity: a drawing object with geometry, owned by a block table record.
// Every entity draws itself through the drawable interface (YqGiDrawable.h).
#include "YqCmColor.h"
#include "YqDbObject.h"
#include "YqGeExtents3d.h"
#include "YqGeMatrix3d.h"
#include "YqGiDrawable.h"

class YqDbEntity : public YqDbObject, public YqGiDrawable {
  YQRX_DECLARE_MEMBERS(YqDbEntity)
 public:
  YqDbEntity();
  ~YqDbEntity() override;

  // The block table record that holds the entity (its owner, except for
  // attributes, which belong to their block reference).
  YqDbObjectId blockId() const;

  YqDbObjectId layerId() const { return m_layerId; }
  YqString layer() const;  // name of the layer, empty when unset
  Yqx::ErrorStatus setLayer(YqDbObjectId layer);
  Yqx::ErrorStatus setLayer(YqStringView layerName);  // eKeyNotFound for an unknown name

  YqCmColor color() const { return m_color; }
  int colorIndex() const { return m_color.colorIndex(); }
  Yqx::ErrorStatus setColor(const YqCmColor& color);
  Yqx::ErrorStatus setColorIndex(int index);

  YqDbObjectId linetypeId() const { return m_linetypeId; }  // null = ByLayer
  Yqx::ErrorStatus setLinetype(YqDbObjectId linetype);
  // The entity's own linetype scale (DXF 48), times the drawing's LTSCALE.
  double linetypeScale() const { return m_linetypeScale; }
  Yqx::ErrorStatus setLinetypeScale(double scale);  // eInvalidInput unless positive
  int lineWeight() const { return m_lineWeight; }  // YqDb::LineWeight or 1/100 mm
  Yqx::ErrorStatus setLineWeight(int weight);
  YqCmTransparency transparency() const { return m_transparency; }
  Yqx::ErrorStatus setTransparency(const YqCmTransparency& t);
  YqDb::Visibility visibility() const { return m_invisible ? YqDb::kInvisible : YqDb::kVisible; }
  Yqx::ErrorStatus setVisibility(YqDb::Visibility v);

  // World-coordinate extents of the geometry; eInvalidExtents when the entity
  // has none (an empty text, an unmapped entity kind).
  virtual Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const;
  // Transforms the geometry in place. REQUIRES: open for write (when in a
  // database). Entities that cannot follow a transform (non-uniform scale of
  // a circle, say) answer eCannotScaleNonUniformly and stay unchanged.
  virtual Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform);
  // A transformed deep copy that belongs to no database.
  virtual Yqx::ErrorStatus getTransformedCopy(const YqGeMatrix3d& xform, YqDbEntity*& copy) const;

  YqDbEntity* clone() const override;

  // The drawable's identity: the object id (null, and not persistent, for an
  // entity in no database).
  bool isPersistent() const override { return !objectId().isNull(); }
  YqDbObjectId id() const override { return objectId(); }
  YqDbStub* getStub() const override { return objectId().stub(); }

 protected:
  // Puts colour, layer, linetype, line weight and transparency into traits;
  // answers kDrawableIsInvisible for an invisible entity, else
  // kDrawableNone. Classes that add flags call it first.
  uint32_t subSetAttributes(YqGiDrawableTraits* traits) override;
  // The base entity has no geometry of its own: draws nothing, answers true.
  bool subWorldDraw(YqGiWorldDraw* wd) override;

  YqDbEntity(const YqDbEntity&) = default;
  YqDbEntity& operator=(const YqDbEntity&) = default;

 private:
  YqDbObjectId m_layerId;
  YqDbObjectId m_linetypeId;
  YqCmColor m_color;
  YqCmTransparency m_transparency;
  double m_linetypeScale = 1.0;
  int16_t m_lineWeight = YqDb::kLnWtByLayer;
  bool m_invisible = false;
};
