#pragma once
// Mark entities: a pin of constant on-screen size, with an optional label,
// pointing at a search result. Marks exist only in memory: their filing
// writes nothing and they have no DXF name, so the drawing writer never
// files them. Their runtime classes are the module's own (registered at
// load).
#include <memory>
#include <utility>

#include "YqDbEntity.h"
#include "YqDbObjectReactor.h"

class YqDbMark : public YqDbEntity {
 public:
  YqDbMark();
  ~YqDbMark() override;

  // The module's class (the host's YqDbEntity class until it is registered).
  static YqRxClass* desc();
  YqRxClass* isA() const override;
  // By C++ type: the module's class may not be registered (yet).
  static YqDbMark* cast(const YqRxObject* p) {
    return const_cast<YqDbMark*>(dynamic_cast<const YqDbMark*>(p));
  }

  const YqGePoint3d& anchor() const { return m_anchor; }
  Yqx::ErrorStatus setAnchor(const YqGePoint3d& p);
  double pixelSize() const { return m_pixelSize; }
  // The pin's radius in drawing units, recomputed from the pixel size at
  // every view draw.
  double symbolRadius() const { return m_radius; }
  void setSymbolRadius(double r) { m_radius = r; }
  const YqString& markName() const { return m_name; }

  // The anchor alone: the pin's size is the view's, not the drawing's.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Moves the anchor.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  // Nothing is read or written (a mark lives only while its drawing is open).
  Yqx::ErrorStatus dxfInFields(YqDbDxfFiler* filer) override;
  Yqx::ErrorStatus dxfOutFields(YqDbDxfFiler* filer) const override;
  // No part of the drawing: outside undo and the modified state, written on
  // a locked layer as on any other.
  bool isMemoryOnly() const override { return true; }

  YqDbMark* clone() const override { return new YqDbMark(*this); }

 protected:
  YqDbMark(const YqDbMark&) = default;

  // What a bound mark follows (null while unbound), and a new bind reactor
  // of the mark's kind for it.
  virtual YqDbObjectId followed() const { return YqDbObjectId(); }
  virtual std::unique_ptr<YqDbObjectReactor> newBindReactor() const { return nullptr; }
  // Hangs a new bind reactor on followed() (MarkBindings::attach's status).
  Yqx::ErrorStatus follow();
  // Erased: the mark stops following; unerased: it follows again. Erased
  // or unerased with its object, it keeps following (MarkBindings::Following).
  Yqx::ErrorStatus subErase(bool erasing) override;

  // A setter's body: eNotOpenForWrite unless the mark may be written.
  template <class T>
  Yqx::ErrorStatus setField(T& field, T value) {
    if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
    field = std::move(value);
    return Yqx::eOk;
  }

  // Sized in pixels: drawn per viewport, again whenever the view changes.
  uint32_t subSetAttributes(YqGiDrawableTraits* traits) override;
  bool subWorldDraw(YqGiWorldDraw*) override { return false; }
  // The pin.
  void subViewportDraw(YqGiViewportDraw* vd) override;

  // The pin's radius in this viewport: the world distance of the pixel
  // points (0, 0) and (pixelSize, 0); kept as symbolRadius().
  double viewRadius(YqGiViewportDraw* vd);
  // A filled circle of radius r standing 2r above the anchor on a triangle
  // whose lower corner is the anchor; fill type and line weight restored.
  void drawPin(YqGiViewportDraw* vd, double r) const;
  // The label, 2r high, at (x + r, y, z), along the viewport's UCS; nothing
  // for a null style.
  void drawLabel(YqGiViewportDraw* vd, double r, YqDbObjectId style, const YqString& text) const;

 private:
  double m_radius = 0.0;
  YqString m_name;
  YqGePoint3d m_anchor;
  double m_pixelSize = 15.0;
  int m_flag = 1;
};
