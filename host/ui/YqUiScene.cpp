/*
 * Keeps one spatial index per space, built on first use by probing each entity, and paints views
 * of a space from it. As a database reactor it turns edit notices into queued entity updates or a
 * rebuild-everything flag. applyPending carries these out before extents or painting, and
 * takeChanges hands over the changed boxes and re-arms the single onEdited call. render paints a
 * drawing layer and an over layer and composes them per rectangle. Model space seen through a
 * layout's viewports is painted from the model-space index, and a large paint is split into two
 * bands on two threads.
 */
#include "YqUiScene.h"

#include <QPainter>
#include <thread>
#include <utility>

#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqDbViewport.h"
#include "YqUiColorProbe.h"
#include "YqUiLayers.h"

// This is read once; with fewer than two hardware threads, or an unknown count reported as 0, no
// second thread is used.
const bool YqUiScene::kTwoCores = std::thread::hardware_concurrency() >= 2;

YqUiScene::YqUiScene(YqDbDatabase* db)
    : m_db(db), m_probes{std::make_unique<YqUiColorProbe>(), std::make_unique<YqUiColorProbe>()} {
  if (m_db) m_db->addReactor(this);
}

YqUiScene::~YqUiScene() {
  // After goodbye, m_db is null and removeReactor is not called.
  if (m_db) m_db->removeReactor(this);
}

void YqUiScene::goodbye(const YqDbDatabase*) {
  // With m_db null, extents and both render calls return early.
  m_db = nullptr;
  m_indexes.clear();
  m_pending.clear();
  m_applied = {};
}

bool YqUiScene::probe(YqUiColorProbe& prober, YqDbObjectId entity, YqUiSpaceIndex::Probed& out) {
  YqDbObjectPointer<YqDbEntity> ent(entity, YqDb::kForRead);
  if (!ent) return false;
  YqDbExtents ext;
  YqUiBox& box = out.box;
  // If the extents cannot be read, box keeps the value it already had in out.
  if (ent->getGeomExtents(ext) == Yqx::eOk)
    box = {ext.minPoint().x, ext.minPoint().y, ext.maxPoint().x, ext.maxPoint().y};
  const double b[4] = {box.x0, box.y0, box.x1, box.y1};
  const YqUiColorProbe::Result r = prober.probe(ent.get(), b);
  out.rgb = r.rgb;
  out.shape = r.shape;
  out.viewDependent = r.viewDependent;
  // sketch points into the prober's own state, which is why each thread uses its own prober.
  if (r.shape == YqUiColorProbe::kSketch) out.sketch = &prober.sketch();
  return r.draws;
}

YqUiSpaceIndex& YqUiScene::index(YqDbObjectId space) {
  auto& slot = m_indexes[space.stub()];
  // An index is built once and kept until applyPending or goodbye clears the map.
  if (slot) return *slot;
  slot = std::make_unique<YqUiSpaceIndex>([this](YqDbObjectId id, YqUiSpaceIndex::Probed& out) {
    return probe(*m_probes[0], id, out);
  });
  // A second probe reads on the index's second thread, under the read lock.
  const YqUiSpaceIndex::Probe second = [this](YqDbObjectId id, YqUiSpaceIndex::Probed& out) {
    YqDbReadLock lock(m_db);
    return probe(*m_probes[1], id, out);
  };
  YqDbObjectPointer<YqDbBlockTableRecord> btr(space, YqDb::kForRead);
  if (btr) {
    const std::vector<YqDbObjectId> ids = btr->entityIdsInDrawOrder();
    // The ids are copied first, so the record is closed before any entity is probed.
    btr->close();
    // second is a local, so build can use it only during this call. A record that fails to open
    // leaves an empty index, which is kept.
    slot->build(ids, kTwoCores ? &second : nullptr);
  }
  return *slot;
}

YqUiBox YqUiScene::extents(YqDbObjectId space) {
  if (!m_db) return {};
  // Pending edits are applied first so that the extents include them.
  applyPending();
  return index(space).extents();
}

size_t YqUiScene::memoryBytes() const {
  size_t bytes = 0;
  for (const YqUiSpacePainter& band : m_bands) bytes += band.memoryBytes();
  for (const auto& [stub, idx] : m_indexes) bytes += idx->memoryBytes();
  return bytes;
}

// --- Edits ----------------------------------------------------------------

void YqUiScene::heard(const YqDbObject* obj, bool erased) {
  // While a full rebuild is due, a single notice adds nothing.
  if (!obj || m_everything) return;
  if (const YqDbEntity* ent = YqDbEntity::cast(obj)) {
    const YqDbObjectId owner = ent->ownerId();
    if (m_indexes.count(owner.stub())) {
      // An entity of an indexed space is queued for that index alone.
      m_pending.push_back({ent->objectId(), owner, erased});
    } else {
      // An entity of a block definition (or an attribute) changes every
      // reference to it.
      if (m_indexes.empty()) return;
      m_everything = true;
    }
  } else {
    // A space gaining or losing an entity says so through the entity itself.
    if (YqDbBlockTableRecord::cast(obj) && m_indexes.count(obj->objectId().stub())) return;
    // Layers, linetypes, styles, block definitions: what every entity looks
    // like may have changed.
    m_everything = true;
  }
  // Many notices (a Replace All) tell the view once.
  if (m_told) return;
  m_told = true;
  // onEdited fires at most once until takeChanges clears m_told.
  if (onEdited) onEdited();
}

void YqUiScene::applyPending() {
  // A full rebuild drops every index, to be rebuilt lazily by index(), along with the bands' and
  // probers' caches; queued edits become moot.
  if (m_everything) {
    m_everything = false;
    m_pending.clear();
    m_indexes.clear();
    for (YqUiSpacePainter& band : m_bands) band.clearCaches();
    for (auto& prober : m_probes) prober->clearCaches();
    m_applied = {};
    m_applied.everything = true;
    return;
  }
  // Once everything is painted again, the boxes do not matter.
  std::vector<YqUiBox>* boxes = m_applied.everything ? nullptr : &m_applied.boxes;
  std::vector<YqUiBox>* viewBoxes = m_applied.everything ? nullptr : &m_applied.viewBoxes;
  for (const Pending& p : m_pending) {
    auto it = m_indexes.find(p.space.stub());
    // Edits for a space whose index is gone are dropped, since that index is rebuilt from the
    // database.
    if (it != m_indexes.end()) it->second->update(p.entity, p.erased, boxes, viewBoxes);
  }
  if (!m_pending.empty())
    for (auto& [stub, idx] : m_indexes) idx->settle();
  m_pending.clear();
}

YqUiScene::Changes YqUiScene::takeChanges() {
  applyPending();
  // Clearing m_told lets the next edit call onEdited again.
  m_told = false;
  return std::exchange(m_applied, Changes{});
}

// --- Painting -------------------------------------------------------------

void YqUiScene::render(QImage& image, std::span<const QRect> rects, YqDbObjectId space,
                       const YqGiViewport& view) {
  renderDrawing(image, rects, space, view);
  // renderOver resets m_stats, so the drawing's stats are kept aside and added back afterwards.
  const Stats drawing = m_stats;
  // Only the rectangles of the layer are written.
  QImage over(image.size(), yqui::kOverFormat);
  renderOver(over, rects, space, view);
  m_stats.add(drawing);
  for (const QRect& rect : rects) yqui::composeOver(image, image, over, rect);
}

void YqUiScene::renderDrawing(QImage& drawing, std::span<const QRect> rects, YqDbObjectId space,
                              const YqGiViewport& view) {
  m_stats = {};
  m_clips.clear();
  {
    // The painter lives only in this block, so it has ended before the bands paint the same image.
    QPainter p(&drawing);
    for (const QRect& rect : rects) {
      const QRect clip = rect & drawing.rect();
      if (clip.isEmpty()) continue;
      // The background is filled even when nothing else can be drawn, so every rectangle is
      // cleared.
      p.fillRect(clip, m_background);
      m_clips.push_back(clip);
    }
  }
  if (!m_db || !view.isValid() || m_clips.empty()) return;
  applyPending();
  paintShown(drawing, m_clips, index(space), view);
  paintViewports(drawing, space, view, YqUiLayer::kDrawing);
}

void YqUiScene::renderOver(QImage& over, std::span<const QRect> rects, YqDbObjectId space,
                           const YqGiViewport& view) {
  m_stats = {};
  m_clips.clear();
  {
    QPainter p(&over);
    // Source mode makes the transparent fill replace the old pixels, which the default mode would
    // leave unchanged.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : rects) {
      const QRect clip = rect & over.rect();
      if (clip.isEmpty()) continue;
      p.fillRect(clip, Qt::transparent);
      m_clips.push_back(clip);
    }
  }
  if (!m_db || !view.isValid() || m_clips.empty()) return;
  applyPending();
  m_bands[0].paint(over, m_clips, QPoint(0, 0), index(space), view, true, m_db, YqUiLayer::kOver);
  m_stats.add(m_bands[0].stats());
  paintViewports(over, space, view, YqUiLayer::kOver);
}

// Inside a layout's viewports the layers frozen there decide: every entity
// draws itself.
void YqUiScene::paintViewports(QImage& image, YqDbObjectId space, const YqGiViewport& view,
                               YqUiLayer layer) {
  std::vector<QRect> inner;
  for (const PaperViewport& vp : paperViewports(space, view)) {
    inner.clear();
    for (const QRect& clip : m_clips)
      if (const QRect r = vp.pixels & clip; !r.isEmpty()) inner.push_back(r);
    if (inner.empty()) continue;
    // The model-space index is drawn through the viewport's view, and pixel (0,0) of that view
    // lands on the viewport's top-left corner.
    m_bands[0].paint(image, inner, vp.pixels.topLeft(), index(m_db->modelSpaceId()), vp.view, false,
                     m_db, layer);
    m_stats.add(m_bands[0].stats());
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
    // Entities that do not open as a viewport are skipped, and so are the sheet, viewports turned
    // off and viewports with no size or view height.
    if (!vp || vp->number() == 1 || !vp->isOn() || vp->height() <= 0.0 ||
        vp->viewHeight() <= 0.0 || vp->width() <= 0.0)
      continue;
    YqGePoint2d a, b;
    const YqGePoint3d& c = vp->centerPoint();
    // lo is the top-left corner and hi the bottom-right on paper, where y points up; normalized
    // orders them for the pixel rectangle.
    YqGePoint3d lo(c.x - vp->width() / 2, c.y + vp->height() / 2, 0.0);
    YqGePoint3d hi(c.x + vp->width() / 2, c.y - vp->height() / 2, 0.0);
    if (!view.toPixel(lo, a) || !view.toPixel(hi, b)) continue;
    const QRect pixels = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized().toAlignedRect();
    if (pixels.width() < 1 || pixels.height() < 1) continue;
    // For example, at 4 px per paper unit, a viewport 100 high showing 500 model units gives 4 ×
    // 100 / 500 = 0.8 px per model unit.
    const double ppu = view.pixelsPerUnit() * vp->height() / vp->viewHeight();
    const YqGePoint2d center(vp->viewTarget().x + vp->viewCenter().x,
                             vp->viewTarget().y + vp->viewCenter().y);
    YqGiViewport model(center, ppu, pixels.width(), pixels.height(), vp->twistAngle());
    model.setViewportId(vp->objectId());
    out.push_back({pixels, model});
  }
  return out;
}

// A large picture of many entities is painted in two bands at once, the
// lower one on a second thread.
void YqUiScene::paintShown(QImage& image, std::span<const QRect> clips, const YqUiSpaceIndex& idx,
                           const YqGiViewport& view) {
  QRect all;
  for (const QRect& clip : clips) all |= clip;
  // One band is enough without a second core, when the union of the clips has fewer than 2 ×
  // kMinBandRows rows, or when the index has fewer than kMinBandEntities entries.
  if (!kTwoCores || all.height() < 2 * kMinBandRows || idx.size() < kMinBandEntities) {
    m_bands[0].paint(image, clips, QPoint(0, 0), idx, view, true, m_db, YqUiLayer::kDrawing);
    m_stats.add(m_bands[0].stats());
    return;
  }
  // Each band paints its own rows through an image on them.
  const int mid = all.top() + all.height() / 2;
  const qsizetype bpl = image.bytesPerLine();
  uchar* bits = image.bits();
  // Both images wrap image's own bits without copying, so their writes land in image; lower's row
  // 0 is image's row mid.
  QImage upper(bits, image.width(), mid, bpl, image.format());
  QImage lower(bits + mid * bpl, image.width(), image.height() - mid, bpl, image.format());
  std::vector<QRect> upperClips, lowerClips;
  for (const QRect& clip : clips) {
    if (const QRect r = clip & upper.rect(); !r.isEmpty()) upperClips.push_back(r);
    // Lower's clips and its band's offset are shifted up by mid into lower's coordinates.
    if (const QRect r = clip.translated(0, -mid) & lower.rect(); !r.isEmpty()) lowerClips.push_back(r);
  }
  std::thread second([&] {
    // The second thread reads the database under the read lock and touches only m_bands[1].
    YqDbReadLock lock(m_db);
    m_bands[1].paint(lower, lowerClips, QPoint(0, -mid), idx, view, true, m_db, YqUiLayer::kDrawing);
  });
  m_bands[0].paint(upper, upperClips, QPoint(0, 0), idx, view, true, m_db, YqUiLayer::kDrawing);
  // join happens before either band's stats are read and before the locals the thread uses go out
  // of scope.
  second.join();
  m_stats.add(m_bands[0].stats());
  m_stats.add(m_bands[1].stats());
}

YqDbObjectId YqUiScene::pickAt(YqDbObjectId space, const YqUiBox& aperture) {
  const YqUiSpaceIndex& idx = index(space);
  std::vector<uint32_t> hits;
  idx.query(aperture, hits);
  YqDbObjectId best;
  double bestArea = 0;
  for (uint32_t i : hits) {
    const YqUiSpaceIndex::Entry& e = idx.entry(i);
    // Nor what is drawn at a size in pixels (a search's mark): it stands on
    // another object, which the click means.
    if (e.flags & (YqUiSpaceIndex::kErased | YqUiSpaceIndex::kInvisible | YqUiSpaceIndex::kNoBox |
                   YqUiSpaceIndex::kViewDependent))
      continue;
    // The entity with the smallest box wins, so a small entity lying on a large one is picked.
    const double area = (double(e.x1) - e.x0) * (double(e.y1) - e.y0);
    if (best.isNull() || area <= bestArea) {  // later in drawing order wins a tie
      best = YqDbObjectId(e.stub);
      bestArea = area;
    }
  }
  // The id stays null when no eligible entry is hit.
  return best;
}
