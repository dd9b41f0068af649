#pragma once
// YqGiDrawContext: the host's side of the drawable interface, shared by every
// implementation of the draw calls (the headless recorder, the Qt painter).
// It keeps what all of them need and hands each primitive on in world
// coordinates with its properties resolved:
//  - the model transform stack (points leave here in world coordinates);
//  - the traits of the drawable being drawn, and of every drawable around
//    it: ByBlock takes the enclosing block reference's resolved colour,
//    linetype, line weight and transparency (white, continuous and the
//    default weight at the top); ByLayer takes the layer's;
//  - layer visibility: a drawable on a frozen layer, or one frozen in the
//    viewport drawn, is skipped with everything nested in it; on an off layer
//    its own primitives are skipped but nested drawables on other layers are
//    drawn (an entity on layer "0" inside a block takes the layer of the
//    reference that draws it, for visibility and for ByLayer);
//  - worldDraw, then viewportDraw when worldDraw answered false.
// Circles, arcs and ellipses under a transform that is not a uniform scale
// with rotation or mirroring are handed on as polylines.
//
// Linetypes: the resolved linetype and its scale (the drawing's LTSCALE times
// the entity's) go with every primitive; dash patterns are laid out by the
// implementation that paints (the recorder keeps them as they are).
//
// Threads: main thread only. The context reads layer and linetype records
// once per context; make a new one (or clearCaches) after they change.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "YqCmColor.h"
#include "YqGeEllipArc3d.h"
#include "YqGiGeometry.h"
#include "YqGiSubEntityTraits.h"
#include "YqGiViewport.h"
#include "YqGiViewportDraw.h"
#include "YqGiWorldDraw.h"

// The properties a primitive is drawn with, resolved.
struct YqGiResolvedTraits {
  uint32_t rgb = 0xFFFFFF;     // 0xRRGGBB
  int16_t colorIndex = 7;      // 1..255; the nearest index of a true colour
  int16_t lineWeight = -3;     // 1/100 mm, or YqDb::kLnWtByLwDefault
  uint8_t alpha = 255;         // 255 opaque
  bool filled = false;         // a polygon is filled
  YqDbObjectId layer;          // the effective layer
  YqDbObjectId linetype;       // null: continuous
  double linetypeScale = 1.0;  // LTSCALE times the entity's scale
  YqDbObjectId drawable;       // the persistent drawable drawing it (null: transient)
  YqDbObjectId topDrawable;    // the outermost one (what a pick selects)
  intptr_t selectionMarker = 0;
};

class YqGiDrawContext : public YqGiWorldDraw,
                        public YqGiViewportDraw,
                        public YqGiGeometry,
                        private YqGiDrawableTraits {
 public:
  YqGiDrawContext();
  ~YqGiDrawContext() override;
  YqGiDrawContext(const YqGiDrawContext&) = delete;
  YqGiDrawContext& operator=(const YqGiDrawContext&) = delete;

  // The viewport drawn (its view data, its frozen layers).
  void setViewport(const YqGiViewport& viewport);
  // The drawing's LTSCALE.
  void setGlobalLinetypeScale(double scale) { m_ltscale = scale; }
  // Asked by regenAbort; a cancelled draw stops at the next primitive.
  void setAbortCheck(std::function<bool()> check) { m_abortCheck = std::move(check); }
  void clearCaches();

  // Draws every entity of a block table record (a space), in order; false
  // when the record cannot be opened or the draw was cancelled.
  bool drawBlock(YqDbObjectId blockRecordId);
  // Opens the entity for read and draws it; false when it cannot be opened.
  bool drawEntity(YqDbObjectId entityId);

  // YqGiWorldDraw / YqGiViewportDraw.
  YqGiGeometry& geometry() override { return *this; }
  YqGiSubEntityTraits& subEntityTraits() override { return *this; }
  bool regenAbort() const override;
  const YqGiViewport& viewport() const override { return m_viewport; }

  // YqGiGeometry.
  bool polyline(uint32_t n, const YqGePoint3d* points, const YqGeVector3d* normal = nullptr,
                intptr_t marker = -1) override;
  bool polygon(uint32_t n, const YqGePoint3d* points) override;
  bool polyPolygon(uint32_t numLoops, const uint32_t* loopSizes,
                   const YqGePoint3d* points) override;
  bool circle(const YqGePoint3d& center, double radius, const YqGeVector3d& normal) override;
  bool circularArc(const YqGePoint3d& center, double radius, const YqGeVector3d& normal,
                   const YqGeVector3d& startVector, double sweepAngle,
                   YqGiArcType arcType = kYqGiArcSimple) override;
  bool ellipticArc(const YqGeEllipArc3d& arc, YqGiArcType arcType = kYqGiArcSimple) override;
  bool text(const YqGePoint3d& position, const YqGeVector3d& normal, const YqGeVector3d& direction,
            double height, double widthFactor, double oblique, YqStringView string, bool raw,
            const YqGiTextStyle& style) override;
  bool pushModelTransform(const YqGeMatrix3d& xform) override;
  bool popModelTransform() override;
  YqGeMatrix3d getModelToWorldTransform() const override { return m_xform; }
  bool draw(YqGiDrawable* drawable) override;

  // How deep drawables nest in one another: past the database's 500 levels
  // of references (YqDbBlockReference::kMaxNesting) and what a reference at
  // the last level holds.
  static constexpr int kMaxNesting = 512;

  // Whether the last draw from the top called a viewportDraw (what it drew
  // depends on the view, so it holds only for this one).
  bool viewportDrawn() const { return m_viewportDrawn; }

 protected:
  // Whether viewportDraw is called: an output with no view (a probe) learns
  // only that the drawable draws by the view (viewportDrawn()).
  virtual bool drawsByTheView() const { return true; }
  // What an implementation receives, in world coordinates. Each answers true
  // to cancel the draw. A closed polyline is a polygon (filled when
  // traits.filled). An arc sweeps counter-clockwise about normal from
  // startVector; a full circle sweeps 2pi.
  virtual bool outPolyline(const YqGePoint3d* points, uint32_t n, bool closed,
                           const YqGiResolvedTraits& traits) = 0;
  // Loops filled together by the even-odd rule. This one hands each loop to
  // outPolyline (right for outlines); an output that fills overrides it.
  virtual bool outPolyPolygon(uint32_t numLoops, const uint32_t* loopSizes,
                              const YqGePoint3d* points, const YqGiResolvedTraits& traits);
  virtual bool outArc(const YqGePoint3d& center, double radius, const YqGeVector3d& normal,
                      const YqGeVector3d& startVector, double sweep, YqGiArcType type,
                      const YqGiResolvedTraits& traits) = 0;
  virtual bool outEllipticArc(const YqGeEllipArc3d& arc, YqGiArcType type,
                              const YqGiResolvedTraits& traits) = 0;
  // direction and up: the baseline direction and the glyphs' up direction,
  // scaled to the width and height of one em (direction = up * widthFactor
  // for an upright text; slanted by oblique).
  virtual bool outText(const YqGePoint3d& position, const YqGeVector3d& direction,
                       const YqGeVector3d& up, YqStringView string, bool raw,
                       const YqGiTextStyle& style, const YqGiResolvedTraits& traits) = 0;

 private:
  struct Traits {  // the sub-entity traits as set
    YqCmColor color;
    YqDbObjectId layer;
    YqDbObjectId linetype;
    double linetypeScale = 1.0;
    int lineWeight = -1;
    YqGiFillType fill = kYqGiFillNever;
    YqCmTransparency transparency;
    intptr_t marker = 0;
  };
  struct Enclosing {  // what a nested drawable inherits (ByBlock, layer "0")
    YqGiResolvedTraits resolved;
    YqDbObjectId layerId;
    bool hidden = false;
  };
  struct LayerInfo {
    YqCmColor color;
    YqDbObjectId linetype;
    int lineWeight = -3;
    YqCmTransparency transparency;
    bool off = false;
    bool frozen = false;
    bool isZero = false;
  };
  struct LinetypeInfo {
    bool byBlock = false;
    bool byLayer = false;
    bool continuous = false;  // no dashes
  };

  // YqGiSubEntityTraits.
  void setColor(uint16_t colorIndex) override;
  void setTrueColor(const YqCmColor& color) override;
  void setLayer(YqDbObjectId layerId) override;
  void setLineType(YqDbObjectId linetypeId) override;
  void setLineTypeScale(double scale) override;
  void setLineWeight(int weight) override;
  void setFillType(YqGiFillType type) override;
  void setTransparency(const YqCmTransparency& transparency) override;
  void setSelectionMarker(intptr_t marker) override;
  uint16_t color() const override;
  YqCmColor trueColor() const override { return m_traits.color; }
  YqDbObjectId layerId() const override { return m_traits.layer; }
  YqDbObjectId lineTypeId() const override { return m_traits.linetype; }
  double lineTypeScale() const override { return m_traits.linetypeScale; }
  int lineWeight() const override { return m_traits.lineWeight; }
  YqGiFillType fillType() const override { return m_traits.fill; }
  YqCmTransparency transparency() const override { return m_traits.transparency; }
  intptr_t selectionMarker() const override { return m_traits.marker; }

  const LayerInfo& layerInfo(YqDbObjectId layer);
  const LinetypeInfo& linetypeInfo(YqDbObjectId linetype);
  YqDbObjectId effectiveLayer();
  YqGiResolvedTraits& resolved();
  bool isFrozenHere(YqDbObjectId layer, const LayerInfo& info) const;
  bool arcAsPolyline(const YqGeEllipArc3d& arc, YqGiArcType type);
  bool drawNested(YqGiDrawable* drawable);
  bool cancelled();

  YqGiViewport m_viewport;
  std::vector<YqDbObjectId> m_viewportFrozen;
  std::function<bool()> m_abortCheck;
  double m_ltscale = 1.0;
  bool m_cancelled = false;
  bool m_viewportDrawn = false;

  YqGeMatrix3d m_xform;
  std::vector<YqGeMatrix3d> m_xformStack;
  bool m_xformIdentity = true;
  bool m_xformConformal = true;  // uniform scale, rotation, mirroring

  Traits m_traits;
  int m_depth = 0;
  YqDbObjectId m_drawable;
  YqDbObjectId m_top;
  bool m_hidden = false;
  std::vector<Enclosing> m_enclosing;
  YqGiResolvedTraits m_resolved;
  bool m_resolvedValid = false;
  std::vector<YqGePoint3d> m_scratch;

  std::unordered_map<YqDbStub*, LayerInfo> m_layers;
  std::unordered_map<YqDbStub*, LinetypeInfo> m_linetypes;
};
