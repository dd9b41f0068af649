#include "YqUiScene.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqDbViewport.h"
#include "YqUiColorProbe.h"

YqUiScene::YqUiScene(YqDbDatabase* db) : m_db(db), m_probe(std::make_unique<YqUiColorProbe>()) {
  if (m_db) m_db->addReactor(this);
}

YqUiScene::~YqUiScene() {
  if (m_db) m_db->removeReactor(this);
}

void YqUiScene::goodbye(const YqDbDatabase*) {
  m_db = nullptr;
  m_indexes.clear();
  m_pending.clear();
}

bool YqUiScene::probe(YqDbObjectId entity, YqUiSpaceIndex::Probed& out) {
  YqDbObjectPointer<YqDbEntity> ent(entity, YqDb::kForRead);
  if (!ent) return false;
  YqDbExtents ext;
  YqUiBox& box = out.box;
  if (ent->getGeomExtents(ext) == Yqx::eOk)
    box = {ext.minPoint().x, ext.minPoint().y, ext.maxPoint().x, ext.maxPoint().y};
  const double b[4] = {box.x0, box.y0, box.x1, box.y1};
  const YqUiColorProbe::Result r = m_probe->probe(ent.get(), b);
  out.rgb = r.rgb;
  out.shape = r.shape;
  if (r.shape == YqUiColorProbe::kSketch) out.sketch = &m_probe->sketch();
  return r.draws;
}

bool YqUiScene::paintPlain(QPainter& p, const YqUiSpaceIndex& idx, uint32_t i, double ppu) {
  const YqUiSpaceIndex::Entry& e = idx.entry(i);
  // Floats are exact to 2^-24 of what they hold: painted from them only
  // while that stays well under a pixel (the box's corners for a line or a
  // circle, the entity's size for a sketch, which is kept relative to it).
  const double far = e.shape == YqUiColorProbe::kSketch
                         ? std::max(e.x1 - e.x0, e.y1 - e.y0)
                         : std::max({std::abs(e.x0), std::abs(e.x1), std::abs(e.y0), std::abs(e.y1)});
  if (far * ppu * 1.2e-7 > 0.1) return false;
  const double w = (e.x1 - e.x0) * ppu, h = (e.y1 - e.y0) * ppu;
  if (e.shape == YqUiColorProbe::kTextOnly && std::min(w, h) >= 1.0) return false;
  const QPointF lo = m_painter.toPixel(YqGePoint3d(e.x0, e.y0, 0.0));
  const QPointF hi = m_painter.toPixel(YqGePoint3d(e.x1, e.y1, 0.0));
  switch (e.shape) {
    case YqUiColorProbe::kLineRising:
      m_batch.colour(p, e.rgb);
      m_batch.line(lo, hi);
      return true;
    case YqUiColorProbe::kLineFalling:
      m_batch.colour(p, e.rgb);
      m_batch.line(QPointF(lo.x(), hi.y()), QPointF(hi.x(), lo.y()));
      return true;
    case YqUiColorProbe::kCircle: {
      const double r = (e.x1 - e.x0) * 0.5;
      m_batch.colour(p, e.rgb);
      m_batch.curve((lo + hi) / 2.0, axis(r, 0.0), axis(0.0, r), 0.0, 2.0 * std::numbers::pi, r * ppu);
      return true;
    }
    case YqUiColorProbe::kTextOnly:  // a bar along the text's long side
      m_batch.colour(p, e.rgb);
      if (w >= h)
        m_batch.line(QPointF(lo.x(), (lo.y() + hi.y()) / 2), QPointF(hi.x(), (lo.y() + hi.y()) / 2));
      else
        m_batch.line(QPointF((lo.x() + hi.x()) / 2, lo.y()), QPointF((lo.x() + hi.x()) / 2, hi.y()));
      return true;
    case YqUiColorProbe::kSketch: {
      const std::span<const float> sketch = idx.sketch(i);
      // Bars stand for texts only while these are too low to read.
      if (!sketch.empty() && static_cast<int>(sketch[0]) == YqUiSketches::kTextHeight &&
          sketch[1] * ppu >= YqUiPainterDraw::kMinTextPx)
        return false;
      m_batch.colour(p, e.rgb);
      paintSketch(sketch, lo, ppu);
      return true;
    }
    default:
      return false;
  }
}

// The pixel vector of a world vector (x, y).
QPointF YqUiScene::axis(double x, double y) const {
  return m_painter.toPixel(YqGePoint3d(x, y, 0.0)) - m_painter.toPixel(YqGePoint3d(0.0, 0.0, 0.0));
}

void YqUiScene::paintSketch(std::span<const float> f, const QPointF& origin, double ppu) {
  const QPointF ux = axis(1.0, 0.0), uy = axis(0.0, 1.0);
  auto at = [&](float x, float y) { return origin + ux * x + uy * y; };
  for (size_t k = 0; k < f.size();) {
    const int kind = static_cast<int>(f[k]);
    if (kind == YqUiSketches::kTextHeight) {
      k += 2;
      continue;
    }
    if (kind == YqUiSketches::kBar) {  // the painter leaves out texts under half a pixel
      if (f[k + 1] * ppu >= 0.5) m_batch.line(at(f[k + 2], f[k + 3]), at(f[k + 4], f[k + 5]));
      k += 6;
      continue;
    }
    if (kind == YqUiSketches::kArc) {
      const double r = f[k + 3];
      m_batch.curve(at(f[k + 1], f[k + 2]), ux * r, uy * r, f[k + 4], f[k + 5], r * ppu);
      k += 6;
      continue;
    }
    const size_t n = static_cast<size_t>(f[k + 1]);
    const float* pts = f.data() + k + 2;
    QPointF first = at(pts[0], pts[1]), prev = first;
    if (n == 1) m_batch.line(first, first + QPointF(0.5, 0.0));  // a dot
    for (size_t v = 1; v < n; ++v) {
      const QPointF next = at(pts[2 * v], pts[2 * v + 1]);
      m_batch.line(prev, next);
      prev = next;
    }
    if (kind == YqUiSketches::kClosed && n > 2) m_batch.line(prev, first);
    k += 2 + 2 * n;
  }
}

YqUiSpaceIndex& YqUiScene::index(YqDbObjectId space) {
  auto& slot = m_indexes[space.stub()];
  if (slot) return *slot;
  slot = std::make_unique<YqUiSpaceIndex>(
      [this](YqDbObjectId id, YqUiSpaceIndex::Probed& out) { return probe(id, out); });
  YqDbObjectPointer<YqDbBlockTableRecord> btr(space, YqDb::kForRead);
  if (btr) {
    const std::vector<YqDbObjectId> ids = btr->entityIds();
    btr->close();
    slot->build(ids);
  }
  return *slot;
}

YqUiBox YqUiScene::extents(YqDbObjectId space) {
  if (!m_db) return {};
  takeChanges();
  return index(space).extents();
}

size_t YqUiScene::memoryBytes() const {
  size_t bytes = m_hits.capacity() * sizeof(uint32_t);
  for (const auto& [stub, idx] : m_indexes) bytes += idx->memoryBytes();
  return bytes;
}

// --- Edits ----------------------------------------------------------------

void YqUiScene::heard(const YqDbObject* obj, bool erased) {
  if (!obj || m_everything) return;
  if (const YqDbEntity* ent = YqDbEntity::cast(obj)) {
    const YqDbObjectId owner = ent->ownerId();
    if (m_indexes.count(owner.stub())) {
      m_pending.push_back({ent->objectId(), owner, erased});
      return;
    }
    // An entity of a block definition (or an attribute) changes every
    // reference to it.
    if (!m_indexes.empty()) m_everything = true;
    return;
  }
  // A space gaining or losing an entity says so through the entity itself.
  if (YqDbBlockTableRecord::cast(obj) && m_indexes.count(obj->objectId().stub())) return;
  // Layers, linetypes, styles, block definitions: what every entity looks
  // like may have changed.
  m_everything = true;
}

YqUiScene::Changes YqUiScene::takeChanges() {
  Changes changes;
  if (m_everything) {
    m_everything = false;
    m_pending.clear();
    m_indexes.clear();
    m_painter.clearCaches();
    m_probe->clearCaches();
    changes.everything = true;
    return changes;
  }
  for (const Pending& p : m_pending) {
    auto it = m_indexes.find(p.space.stub());
    if (it != m_indexes.end()) it->second->update(p.entity, p.erased, &changes.boxes);
  }
  m_pending.clear();
  return changes;
}

// --- Painting -------------------------------------------------------------

void YqUiScene::render(QImage& image, const QRect& rect, YqDbObjectId space,
                       const YqGiViewport& view) {
  m_stats = {};
  const QRect clip = rect & image.rect();
  {
    QPainter p(&image);
    p.fillRect(clip, m_background);
  }
  if (!m_db || clip.isEmpty() || !view.isValid()) return;
  takeChanges();
  drawSpace(image, clip, QPoint(0, 0), space, view, true);
  for (const PaperViewport& vp : paperViewports(space, view)) {
    const QRect inner = vp.pixels & clip;
    if (inner.isEmpty()) continue;
    drawSpace(image, inner, vp.pixels.topLeft(), m_db->modelSpaceId(), vp.view, false);
  }
}

// The viewports of a paper-space layout that show model space (number 1 is
// the sheet itself), with the view of model space each gives.
std::vector<YqUiScene::PaperViewport> YqUiScene::paperViewports(YqDbObjectId space,
                                                                const YqGiViewport& view) {
  std::vector<PaperViewport> out;
  if (space == m_db->modelSpaceId()) return out;
  YqUiSpaceIndex& idx = index(space);
  for (uint32_t i = 0; i < idx.size(); ++i) {
    const YqUiSpaceIndex::Entry& e = idx.entry(i);
    if (e.flags & (YqUiSpaceIndex::kErased | YqUiSpaceIndex::kNoBox)) continue;
    YqDbObjectPointer<YqDbViewport> vp(YqDbObjectId(e.stub), YqDb::kForRead);
    if (!vp || vp->number() == 1 || !vp->isOn() || vp->height() <= 0.0 ||
        vp->viewHeight() <= 0.0 || vp->width() <= 0.0)
      continue;
    YqGePoint2d a, b;
    const YqGePoint3d& c = vp->centerPoint();
    YqGePoint3d lo(c.x - vp->width() / 2, c.y + vp->height() / 2, 0.0);
    YqGePoint3d hi(c.x + vp->width() / 2, c.y - vp->height() / 2, 0.0);
    if (!view.toPixel(lo, a) || !view.toPixel(hi, b)) continue;
    const QRect pixels = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized().toAlignedRect();
    if (pixels.width() < 1 || pixels.height() < 1) continue;
    const double ppu = view.pixelsPerUnit() * vp->height() / vp->viewHeight();
    const YqGePoint2d center(vp->viewTarget().x + vp->viewCenter().x,
                             vp->viewTarget().y + vp->viewCenter().y);
    YqGiViewport model(center, ppu, pixels.width(), pixels.height(), vp->twistAngle());
    model.setViewportId(vp->objectId());
    out.push_back({pixels, model});
  }
  return out;
}

void YqUiScene::drawSpace(QImage& image, const QRect& clip, const QPoint& offset,
                          YqDbObjectId space, const YqGiViewport& view, bool dots) {
  YqUiSpaceIndex& idx = index(space);
  // The world window of the clip rectangle (its bounding box when twisted).
  YqUiBox window;
  const QRect local = clip.translated(-offset);
  for (const QPointF& corner : {QPointF(local.left(), local.top()),
                                QPointF(local.right() + 1, local.top()),
                                QPointF(local.left(), local.bottom() + 1),
                                QPointF(local.right() + 1, local.bottom() + 1)}) {
    YqGePoint3d w;
    if (!view.toWorld(YqGePoint2d(corner.x(), corner.y()), w)) return;
    window.add({w.x, w.y, w.x, w.y});
  }
  idx.query(window, m_hits);
  m_stats.candidates += m_hits.size();

  // Dots go straight into the pixels; taken before the painter holds the image.
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  QPainter p(&image);
  p.setClipRect(clip);
  p.translate(offset);
  m_painter.begin(&p, view);
  m_painter.setGlobalLinetypeScale(m_db ? m_db->ltscale() : 1.0);
  const double ppu = view.pixelsPerUnit();
  const bool rgb32 = image.format() == QImage::Format_RGB32 ||
                     image.format() == QImage::Format_ARGB32_Premultiplied;
  const int left = clip.left(), right = clip.right(), top = clip.top(), bottom = clip.bottom();
  if (rgb32)
    m_batch.setTarget(reinterpret_cast<uint32_t*>(bits), stride / 4, clip & image.rect(), offset);
  for (uint32_t i : m_hits) {
    const YqUiSpaceIndex::Entry& e = idx.entry(i);
    if (e.flags & YqUiSpaceIndex::kInvisible) continue;
    // A dot needs the drawable's own layer visibility, which a viewport's
    // frozen layers can change: inside viewports every entity is drawn.
    if (dots && rgb32 && (e.x1 - e.x0) * ppu < 1.0 && (e.y1 - e.y0) * ppu < 1.0) {
      const QPointF at =
          m_painter.toPixel(YqGePoint3d((e.x0 + e.x1) * 0.5, (e.y0 + e.y1) * 0.5, 0.0)) + offset;
      const int x = static_cast<int>(std::floor(at.x())), y = static_cast<int>(std::floor(at.y()));
      if (x >= left && x <= right && y >= top && y <= bottom) {
        reinterpret_cast<uint32_t*>(bits + y * stride)[x] = 0xFF000000u | e.rgb;
        ++m_stats.dots;
      }
      continue;
    }
    // Inside viewports the layers frozen there decide: every entity draws itself.
    if (dots && e.shape != YqUiColorProbe::kOther && paintPlain(p, idx, i, ppu)) {
      ++m_stats.plain;
      continue;
    }
    m_batch.flush(p);
    m_painter.penChanged();
    m_painter.drawEntity(YqDbObjectId(e.stub));
    ++m_stats.drawn;
  }
  m_batch.flush(p);
  m_batch.setTarget(nullptr, 0, {}, {});
  m_painter.end();
}
