/*
 * Draws database entities by walking drawables and forwarding each primitive, in world coordinates
 * with its traits resolved, to the pure virtual out* hooks that an output implements. drawBlock
 * opens a space and passes each entity through draw, which guards against cycles and nesting
 * depth, and then drawNested. drawNested saves the caller's traits, transform and ids, lets the
 * drawable set its own, skips it when invisible or frozen, and restores everything afterwards.
 * Primitives map their points through the model transform stack and ask resolved() for colour,
 * linetype, weight and transparency. resolved() reads the enclosing levels and per-context caches
 * of layer and linetype records, and every trait setter invalidates it. setViewport,
 * setGlobalLinetypeScale and setAbortCheck take effect only for primitives drawn after they are
 * called.
 */
#include "YqGiDrawContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "YqDb.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbEntity.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLinetypeTableRecord.h"
#include "YqDbViewport.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// An exact comparison: a matrix off identity only by rounding counts as a transform, so points
// still go through it.
bool isIdentity(const YqGeMatrix3d& m) { return m == YqGeMatrix3d::kIdentity; }

// Normal of a curve after a conformal transform: a mirroring turns the sense
// of rotation, so the image normal is flipped to keep the curve's points.
YqGeVector3d mapNormal(const YqGeMatrix3d& m, const YqGeVector3d& n) {
  YqGeVector3d v = (m * n).normal();
  // For example, a mirror in X has a negative determinant, so the mapped normal is reversed to
  // keep the arc sweeping counter-clockwise over the same points.
  return m.det() < 0.0 ? -v : v;
}

}  // namespace

YqGiDrawContext::YqGiDrawContext() = default;
YqGiDrawContext::~YqGiDrawContext() = default;

void YqGiDrawContext::setViewport(const YqGiViewport& viewport) {
  // The frozen list is always cleared first; a null viewport id, or a viewport that cannot be
  // opened, leaves no layer frozen in the viewport.
  m_viewport = viewport;
  m_viewportFrozen.clear();
  if (viewport.viewportId().isNull()) return;
  YqDbObjectPointer<YqDbViewport> vp(viewport.viewportId(), YqDb::kForRead);
  if (vp) m_viewportFrozen = vp->frozenLayers();
}

void YqGiDrawContext::clearCaches() {
  // Cached layer and linetype records are dropped and the resolved traits are rebuilt at the next
  // primitive.
  m_layers.clear();
  m_linetypes.clear();
  m_resolvedValid = false;
}

bool YqGiDrawContext::regenAbort() const {
  // cancelled() records the answer in m_cancelled, so this const override casts constness away to
  // call it.
  auto* self = const_cast<YqGiDrawContext*>(this);
  return self->cancelled();
}

bool YqGiDrawContext::cancelled() {
  // Once set, the flag is never cleared in this class, and the abort check is not asked again.
  if (!m_cancelled && m_abortCheck && m_abortCheck()) m_cancelled = true;
  return m_cancelled;
}

bool YqGiDrawContext::drawBlock(YqDbObjectId blockRecordId) {
  std::vector<YqDbObjectId> ids;
  {
    // The block record is opened in its own scope so it closes before its entities are opened and
    // drawn.
    YqDbObjectPointer<YqDbBlockTableRecord> btr(blockRecordId, YqDb::kForRead);
    if (!btr) return false;
    ids = btr->entityIdsInDrawOrder();
  }
  for (YqDbObjectId id : ids) {
    if (cancelled()) return false;
    drawEntity(id);
  }
  // After all entities are drawn, false means the draw was cancelled.
  return !m_cancelled;
}

bool YqGiDrawContext::drawEntity(YqDbObjectId entityId) {
  YqDbObjectPointer<YqDbEntity> ent(entityId, YqDb::kForRead);
  if (!ent) return false;
  draw(ent.get());
  return true;
}

// --- Nesting --------------------------------------------------------------

bool YqGiDrawContext::draw(YqGiDrawable* drawable) {
  // A null drawable draws nothing and returns the current cancelled state.
  if (!drawable || m_cancelled) return m_cancelled;
  // Each draw from the top starts with viewportDrawn cleared, so that flag describes only this
  // draw.
  if (m_depth == 0) m_viewportDrawn = false;
  // Inside a drawable at depth k the enclosing stack holds k-1 entries, so a nested draw is
  // refused at k = 512; at most 512 levels are drawn.
  if (m_enclosing.size() + 1 >= static_cast<size_t>(kMaxNesting)) return false;
  // A drawable already being drawn further out is a cycle (a block holding a
  // reference to itself): drawn once only.
  if (drawable->isPersistent()) {
    const YqDbObjectId id = drawable->id();
    // Both the drawable being drawn and every enclosing one are checked; transient drawables have
    // no id and are never refused as cycles.
    if (id == m_drawable) return false;
    for (const Enclosing& e : m_enclosing)
      if (e.resolved.drawable == id) return false;
  }
  return drawNested(drawable);
}

bool YqGiDrawContext::drawNested(YqGiDrawable* drawable) {
  const bool top = m_depth == 0;
  // Everything a nested drawable can change is saved here, so its trait settings, transforms and
  // ids do not leak back into the caller.
  const Traits savedTraits = m_traits;
  const YqDbObjectId savedDrawable = m_drawable;
  const YqDbObjectId savedTop = m_top;
  const bool savedHidden = m_hidden;
  const size_t savedStack = m_xformStack.size();
  const YqGeMatrix3d savedXform = m_xform;
  const bool savedIdentity = m_xformIdentity, savedConformal = m_xformConformal;
  // The caller's resolved traits supply ByBlock values, and its effective layer replaces layer "0"
  // for the nested drawable.
  if (!top) m_enclosing.push_back({resolved(), effectiveLayer(), m_hidden});
  ++m_depth;

  // Each drawable starts from default traits, which setAttributes then fills in.
  m_traits = Traits{};
  m_resolvedValid = false;
  const uint32_t flags = drawable->setAttributes(this);
  if (drawable->isPersistent()) {
    m_drawable = drawable->id();
    if (top) m_top = m_drawable;
  } else if (top) {
    m_drawable = m_top = YqDbObjectId();
  }
  bool skip = flags & YqGiDrawable::kDrawableIsInvisible;
  if (!skip) {
    const YqDbObjectId layer = effectiveLayer();
    const LayerInfo& info = layerInfo(layer);
    // A frozen layer skips the drawable and everything nested in it. An off layer only sets
    // m_hidden, which each nested drawable resets from its own layer.
    skip = isFrozenHere(layer, info);
    m_hidden = info.off;
  }
  // m_drawable and the layer changed after setAttributes, so the resolved traits must be rebuilt.
  m_resolvedValid = false;
  // viewportDraw runs only when worldDraw answers false and nothing was cancelled; viewportDrawn
  // is set even when drawsByTheView refuses the call.
  if (!skip && !drawable->worldDraw(this) && !m_cancelled) {
    m_viewportDrawn = true;
    if (drawsByTheView()) drawable->viewportDraw(this);
  }

  --m_depth;
  if (!top) m_enclosing.pop_back();
  // Pushes the drawable left unpopped are dropped. If it popped below its entry depth, the shorter
  // stack is kept, and m_xform is restored from the saved copy either way.
  m_xformStack.resize(std::min(m_xformStack.size(), savedStack));
  m_xform = savedXform;
  m_xformIdentity = savedIdentity;
  m_xformConformal = savedConformal;
  m_traits = savedTraits;
  m_drawable = savedDrawable;
  m_top = savedTop;
  m_hidden = savedHidden;
  m_resolvedValid = false;
  return m_cancelled;
}

// --- Model transforms -----------------------------------------------------

bool YqGiDrawContext::pushModelTransform(const YqGeMatrix3d& xform) {
  m_xformStack.push_back(m_xform);
  // The new matrix is multiplied on the right, so xform maps a point first and the current
  // transform maps the result.
  m_xform = m_xform * xform;
  m_xformIdentity = isIdentity(m_xform);
  // This flag decides whether arcs go out as arcs or are sampled as polylines.
  m_xformConformal = m_xformIdentity || m_xform.isUniScaledOrtho();
  return m_cancelled;
}

bool YqGiDrawContext::popModelTransform() {
  // A pop with nothing pushed is ignored.
  if (m_xformStack.empty()) return m_cancelled;
  m_xform = m_xformStack.back();
  m_xformStack.pop_back();
  m_xformIdentity = isIdentity(m_xform);
  m_xformConformal = m_xformIdentity || m_xform.isUniScaledOrtho();
  return m_cancelled;
}

// --- Primitives -----------------------------------------------------------

bool YqGiDrawContext::polyline(uint32_t n, const YqGePoint3d* points, const YqGeVector3d*,
                               intptr_t marker) {
  // The marker is set before the hidden and empty checks, so it stays in the traits even when
  // nothing is drawn.
  if (marker != -1) setSelectionMarker(marker);
  if (m_hidden || n == 0 || !points || cancelled()) return m_cancelled;
  // The points are copied into a reused buffer, so the caller's array is never transformed in
  // place.
  m_scratch.assign(points, points + n);
  if (!m_xformIdentity)
    for (YqGePoint3d& p : m_scratch) p.transformBy(m_xform);
  YqGiResolvedTraits& t = resolved();
  t.filled = false;
  if (outPolyline(m_scratch.data(), n, false, t)) m_cancelled = true;
  return m_cancelled;
}

bool YqGiDrawContext::polygon(uint32_t n, const YqGePoint3d* points) {
  if (m_hidden || n == 0 || !points || cancelled()) return m_cancelled;
  m_scratch.assign(points, points + n);
  if (!m_xformIdentity)
    for (YqGePoint3d& p : m_scratch) p.transformBy(m_xform);
  YqGiResolvedTraits& t = resolved();
  t.filled = m_traits.fill == kYqGiFillAlways;
  if (outPolyline(m_scratch.data(), n, true, t)) m_cancelled = true;
  return m_cancelled;
}

bool YqGiDrawContext::polyPolygon(uint32_t numLoops, const uint32_t* loopSizes,
                                  const YqGePoint3d* points) {
  if (m_hidden || numLoops == 0 || !loopSizes || !points || cancelled()) return m_cancelled;
  size_t total = 0;
  // The point count is the sum of the loop sizes; for example, loops {4, 3} read 7 points.
  for (uint32_t i = 0; i < numLoops; ++i) total += loopSizes[i];
  m_scratch.assign(points, points + total);
  if (!m_xformIdentity)
    for (YqGePoint3d& p : m_scratch) p.transformBy(m_xform);
  YqGiResolvedTraits& t = resolved();
  t.filled = m_traits.fill == kYqGiFillAlways;
  if (outPolyPolygon(numLoops, loopSizes, m_scratch.data(), t)) m_cancelled = true;
  return m_cancelled;
}

bool YqGiDrawContext::outPolyPolygon(uint32_t numLoops, const uint32_t* loopSizes,
                                     const YqGePoint3d* points, const YqGiResolvedTraits& traits) {
  // Empty loops are skipped, and the first loop whose output cancels stops the rest.
  for (uint32_t i = 0; i < numLoops; points += loopSizes[i], ++i)
    if (loopSizes[i] > 0 && outPolyline(points, loopSizes[i], true, traits)) return true;
  return false;
}

bool YqGiDrawContext::circle(const YqGePoint3d& center, double radius, const YqGeVector3d& normal) {
  // A zero normal falls back to the Z axis; any vector perpendicular to the normal serves as the
  // start of a full circle.
  YqGeVector3d n = normal.length() > 0.0 ? normal.normal() : YqGeVector3d::kZAxis;
  return circularArc(center, radius, n, n.perpVector(), kTwoPi, kYqGiArcSimple);
}

bool YqGiDrawContext::circularArc(const YqGePoint3d& center, double radius,
                                  const YqGeVector3d& normal, const YqGeVector3d& startVector,
                                  double sweepAngle, YqGiArcType arcType) {
  if (m_hidden || cancelled()) return m_cancelled;
  YqGeVector3d n = normal.length() > 0.0 ? normal.normal() : YqGeVector3d::kZAxis;
  // The sweep is limited to one turn either way; for example, -pi/2 becomes pi/2 about the
  // reversed normal.
  double sweep = std::clamp(sweepAngle, -kTwoPi, kTwoPi);
  if (sweep < 0.0) {  // clockwise about n is counter-clockwise about -n
    n = -n;
    sweep = -sweep;
  }
  // The start vector is projected into the arc's plane; a start parallel to the normal falls back
  // to a perpendicular.
  YqGeVector3d start = startVector - n * startVector.dotProduct(n);
  start = start.length() > 0.0 ? start.normal() : n.perpVector().normal();
  if (!m_xformConformal) {
    // A radius ratio of 1 makes a circular arc in model space; arcAsPolyline then samples it and
    // maps the points.
    return arcAsPolyline(YqGeEllipArc3d(center, start * radius, 1.0, n, 0.0, sweep), arcType);
  }
  YqGiResolvedTraits& t = resolved();
  t.filled = arcType != kYqGiArcSimple && m_traits.fill == kYqGiFillAlways;
  bool stop;
  if (m_xformIdentity) {
    stop = outArc(center, radius, n, start, sweep, arcType, t);
  } else {
    // Under a conformal transform a circle stays a circle: the centre is mapped, the radius is
    // multiplied by the scale, and the start direction is mapped and normalized.
    stop = outArc(m_xform * center, radius * m_xform.scale(), mapNormal(m_xform, n),
                  (m_xform * start).normal(), sweep, arcType, t);
  }
  if (stop) m_cancelled = true;
  return m_cancelled;
}

bool YqGiDrawContext::ellipticArc(const YqGeEllipArc3d& arc, YqGiArcType arcType) {
  if (m_hidden || cancelled()) return m_cancelled;
  if (!m_xformConformal) return arcAsPolyline(arc, arcType);
  YqGiResolvedTraits& t = resolved();
  t.filled = arcType != kYqGiArcSimple && m_traits.fill == kYqGiFillAlways;
  bool stop;
  if (m_xformIdentity) {
    stop = outEllipticArc(arc, arcType, t);
  } else {
    YqGeEllipArc3d mapped(m_xform * arc.center(), m_xform * (arc.majorAxis() * arc.majorRadius()),
                          arc.radiusRatio(), mapNormal(m_xform, arc.normal()), arc.startParam(),
                          arc.isClosed() ? arc.startParam() : arc.endParam());
    stop = outEllipticArc(mapped, arcType, t);
  }
  if (stop) m_cancelled = true;
  return m_cancelled;
}

// Under a stretch (a block inserted with unequal scales) a circle is no
// circle any more: the arc is sampled in model space and its points mapped.
bool YqGiDrawContext::arcAsPolyline(const YqGeEllipArc3d& arc, YqGiArcType type) {
  // 64 segments per full turn, never fewer than 8: a sweep of pi/2 gives 16, and pi/8 gives
  // ceil(4), raised to 8.
  const int segments = std::max(8, static_cast<int>(std::ceil(64.0 * arc.sweep() / kTwoPi)));
  std::vector<YqGePoint3d> pts;
  pts.reserve(segments + 2);
  for (int i = 0; i <= segments; ++i)
    pts.push_back(arc.evalPoint(arc.startParam() + arc.sweep() * i / segments));
  const bool closedCurve = arc.isClosed();
  // On a closed curve the last sample repeats the first and is dropped.
  if (closedCurve) pts.pop_back();
  // A sector adds the centre, and the polygon's closing edge completes the shape; a chord needs
  // only the closing edge.
  if (type == kYqGiArcSector && !closedCurve) pts.push_back(arc.center());
  if (type == kYqGiArcSimple && !closedCurve)
    return polyline(static_cast<uint32_t>(pts.size()), pts.data());
  if (type == kYqGiArcSimple) {  // a whole ellipse: its outline
    const YqGiFillType fill = m_traits.fill;
    // A simple full ellipse is an outline, so fill is turned off for this one polygon and then
    // restored.
    m_traits.fill = kYqGiFillNever;
    polygon(static_cast<uint32_t>(pts.size()), pts.data());
    m_traits.fill = fill;
    return m_cancelled;
  }
  return polygon(static_cast<uint32_t>(pts.size()), pts.data());
}

bool YqGiDrawContext::text(const YqGePoint3d& position, const YqGeVector3d& normal,
                           const YqGeVector3d& direction, double height, double widthFactor,
                           double oblique, YqStringView string, bool raw,
                           const YqGiTextStyle& style) {
  if (m_hidden || string.empty() || cancelled()) return m_cancelled;
  const YqGeVector3d n = normal.length() > 0.0 ? normal.normal() : YqGeVector3d::kZAxis;
  // The baseline direction is projected into the text plane, and up is normal cross baseline.
  YqGeVector3d dir = direction - n * direction.dotProduct(n);
  dir = dir.length() > 0.0 ? dir.normal() : n.perpVector().normal();
  const YqGeVector3d up = n.crossProduct(dir).normal();
  // Example: height 2 and width factor 0.5 give an em of length 1 along the baseline; an oblique
  // of 0 gives a rise of 2 straight up.
  YqGeVector3d em = dir * (height * widthFactor);
  YqGeVector3d rise = up * height + dir * (height * std::tan(oblique));
  YqGePoint3d at = position;
  // The em and rise vectors go through the full matrix, so an unequal scale stretches or shears
  // the text rather than sampling it.
  if (!m_xformIdentity) {
    at.transformBy(m_xform);
    em = m_xform * em;
    rise = m_xform * rise;
  }
  YqGiResolvedTraits& t = resolved();
  t.filled = false;
  if (outText(at, em, rise, string, raw, style, t)) m_cancelled = true;
  return m_cancelled;
}

// --- Traits ---------------------------------------------------------------

void YqGiDrawContext::setColor(uint16_t colorIndex) {
  YqCmColor c;
  c.setColorIndex(colorIndex);
  m_traits.color = c;
  m_resolvedValid = false;
}

void YqGiDrawContext::setTrueColor(const YqCmColor& color) {
  m_traits.color = color;
  m_resolvedValid = false;
}

void YqGiDrawContext::setLayer(YqDbObjectId layerId) {
  m_traits.layer = layerId;
  m_resolvedValid = false;
}

void YqGiDrawContext::setLineType(YqDbObjectId linetypeId) {
  m_traits.linetype = linetypeId;
  m_resolvedValid = false;
}

void YqGiDrawContext::setLineTypeScale(double scale) {
  m_traits.linetypeScale = scale;
  m_resolvedValid = false;
}

void YqGiDrawContext::setLineWeight(int weight) {
  m_traits.lineWeight = weight;
  m_resolvedValid = false;
}

// The fill type is not part of the cached traits; each primitive reads it when it sets filled.
void YqGiDrawContext::setFillType(YqGiFillType type) { m_traits.fill = type; }

void YqGiDrawContext::setTransparency(const YqCmTransparency& transparency) {
  m_traits.transparency = transparency;
  m_resolvedValid = false;
}

void YqGiDrawContext::setSelectionMarker(intptr_t marker) {
  m_traits.marker = marker;
  m_resolvedValid = false;
}

uint16_t YqGiDrawContext::color() const {
  return static_cast<uint16_t>(m_traits.color.colorIndex());
}

// --- Resolution -----------------------------------------------------------

const YqGiDrawContext::LayerInfo& YqGiDrawContext::layerInfo(YqDbObjectId layer) {
  // Records are cached by stub, and a null layer gets colour 7 with default fields. A layer that
  // cannot be opened also keeps colour 7, and a cached entry is returned without reading again.
  auto [it, inserted] = m_layers.try_emplace(layer.stub());
  if (!inserted || layer.isNull()) {
    if (inserted) it->second.color = YqCmColor::byAci(7);
    return it->second;
  }
  LayerInfo& info = it->second;
  info.color = YqCmColor::byAci(7);
  YqDbObjectPointer<YqDbLayerTableRecord> rec(layer, YqDb::kForRead);
  if (rec) {
    info.color = rec->color();
    info.linetype = rec->linetypeObjectId();
    info.lineWeight = rec->lineWeight();
    info.transparency = rec->transparency();
    info.off = rec->isOff();
    info.frozen = rec->isFrozen();
    // Layer "0" is recognized by its name; effectiveLayer uses this.
    info.isZero = rec->getName() == u"0";
  }
  return info;
}

const YqGiDrawContext::LinetypeInfo& YqGiDrawContext::linetypeInfo(YqDbObjectId linetype) {
  auto [it, inserted] = m_linetypes.try_emplace(linetype.stub());
  LinetypeInfo& info = it->second;
  if (!inserted) return info;
  // A null linetype is treated as ByLayer; a record that cannot be opened is treated as
  // continuous.
  if (linetype.isNull()) {
    info.byLayer = true;
    return info;
  }
  YqDbObjectPointer<YqDbLinetypeTableRecord> rec(linetype, YqDb::kForRead);
  if (!rec) {
    info.continuous = true;
    return info;
  }
  const YqString name = rec->getName();
  // The names are compared ignoring case for the letters A to Z only.
  auto is = [&name](std::u16string_view want) {
    return name.size() == want.size() &&
           std::equal(name.begin(), name.end(), want.begin(), [](char16_t a, char16_t b) {
             auto low = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
             return low(a) == low(b);
           });
  };
  info.byBlock = is(u"byblock");
  info.byLayer = is(u"bylayer");
  info.continuous = !info.byBlock && !info.byLayer && rec->numDashes() == 0;
  return info;
}

YqDbObjectId YqGiDrawContext::effectiveLayer() {
  const YqDbObjectId layer = m_traits.layer;
  // Inside any enclosing drawable, an entity on layer "0" takes the caller's effective layer,
  // which itself may come from further out.
  if (!m_enclosing.empty() && layerInfo(layer).isZero) return m_enclosing.back().layerId;
  return layer;
}

bool YqGiDrawContext::isFrozenHere(YqDbObjectId layer, const LayerInfo& info) const {
  if (info.frozen) return true;
  // The per-viewport list is searched linearly by id.
  return !m_viewportFrozen.empty() &&
         std::find(m_viewportFrozen.begin(), m_viewportFrozen.end(), layer) != m_viewportFrozen.end();
}

YqGiResolvedTraits& YqGiDrawContext::resolved() {
  // The cached result stays valid until a trait setter, a nesting change or clearCaches
  // invalidates it.
  if (m_resolvedValid) return m_resolved;
  const Enclosing* enc = m_enclosing.empty() ? nullptr : &m_enclosing.back();
  const YqDbObjectId layer = effectiveLayer();
  const LayerInfo li = layerInfo(layer);
  YqGiResolvedTraits r;
  r.layer = layer;
  r.drawable = m_drawable;
  r.topDrawable = m_top;
  r.selectionMarker = m_traits.marker;

  // ByLayer first takes the layer's colour. If the result is still ByBlock or ByLayer, it takes
  // the enclosing drawable's colour, or index 7 at the top.
  YqCmColor c = m_traits.color.isByLayer() ? li.color : m_traits.color;
  if (c.isByBlock() || c.isByLayer()) {
    r.rgb = enc ? enc->resolved.rgb : YqCmColor::aciToRgb(7);
    r.colorIndex = enc ? enc->resolved.colorIndex : 7;
  } else if (c.hasTrueColor()) {
    r.rgb = c.rgb();
    r.colorIndex = static_cast<int16_t>(c.colorIndex());
  } else {
    // For example, a layer colour of -3 resolves to index 3; 0 or anything above 255 becomes 7.
    int index = std::abs(c.colorIndex());  // a negative layer colour marks it off
    if (index < 1 || index > 255) index = 7;
    r.colorIndex = static_cast<int16_t>(index);
    r.rgb = YqCmColor::aciToRgb(index);
  }

  YqDbObjectId lt = m_traits.linetype;
  // A ByLayer linetype is replaced by the layer's, which is then looked up again; ByBlock or
  // ByLayer there falls to the enclosing linetype or continuous.
  if (linetypeInfo(lt).byLayer) lt = li.linetype;
  const LinetypeInfo& lti = linetypeInfo(lt);
  if (lti.byBlock || lti.byLayer) {
    r.linetype = enc ? enc->resolved.linetype : YqDbObjectId();
  } else {
    r.linetype = lti.continuous ? YqDbObjectId() : lt;
  }
  // The drawing's LTSCALE times the entity's own scale, for example 2 times 0.5 gives 1.
  r.linetypeScale = m_ltscale * m_traits.linetypeScale;

  int lw = m_traits.lineWeight;
  // The line weight resolves the same way as colour, with the default weight at the top instead of
  // white.
  if (lw == YqDb::kLnWtByLayer) lw = li.lineWeight;
  if (lw == YqDb::kLnWtByBlock || lw == YqDb::kLnWtByLayer)
    lw = enc ? enc->resolved.lineWeight : static_cast<int>(YqDb::kLnWtByLwDefault);
  r.lineWeight = static_cast<int16_t>(lw);

  YqCmTransparency tr = m_traits.transparency.isByLayer() ? li.transparency : m_traits.transparency;
  // ByBlock transparency takes the enclosing alpha, or opaque 255 at the top; a layer transparency
  // still ByLayer is also opaque.
  if (tr.isByBlock())
    r.alpha = enc ? enc->resolved.alpha : 255;
  else
    r.alpha = tr.isByLayer() ? 255 : tr.alpha();

  m_resolved = r;
  m_resolvedValid = true;
  return m_resolved;
}
