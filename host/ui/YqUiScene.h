#pragma once
// YqUiScene: what the view draws of one database, and how fast. It keeps a
// spatial index (YqUiSpaceIndex) of every space it has drawn, built the
// first time the space is drawn and kept up to date through the database's
// reactor, and paints any pixel rectangle of an image through the Qt
// painter, in two layers: the drawing, and over it what the view draws at a
// size in pixels (a search's marks), so that an edit of one need not paint
// the other again:
//  - only the entities whose boxes meet the rectangle are drawn, by
//    YqUiSpacePainter (dots, shapes from the index, or the entity itself);
//  - a large picture of many entities is painted in two bands at once;
//  - a paper-space layout draws its own entities, then model space inside
//    every viewport that is on, clipped to the viewport, at its scale, with
//    the layers frozen in it left out.
// Edits are collected as the reactor hears them, whoever makes them (a
// command, a palette, undo), and onEdited tells the view. They reach the
// indexes before anything is painted or measured; takeChanges() answers the
// world boxes that need painting again since its last call (or that
// everything does, when a layer, a linetype or a block definition changed),
// so a paint in between loses none of them.
//
// Threads: the GUI thread only (the reactor is called where the database is
// written, which is the main thread). renderDrawing() paints the lower band of a
// large picture, and an index build probes the second half of a long space,
// on a second thread, which holds the database's read lock and is joined
// before they return.
#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "YqDbDatabaseReactor.h"
#include "YqDbObjectId.h"
#include "YqGiViewport.h"
#include "YqUiSpaceIndex.h"
#include "YqUiSpacePainter.h"

class QPainter;
class YqDbDatabase;

class YqUiScene : private YqDbDatabaseReactor {
 public:
  // Bands are painted at once from this size on.
  static constexpr int kMinBandRows = 128;
  static constexpr size_t kMinBandEntities = 20000;

  // Summed over the bands (an entity crossing both counts twice).
  using Stats = YqUiPaintStats;
  struct Changes {
    bool everything = false;
    std::vector<YqUiBox> boxes;  // world boxes in the space they were edited in
    // The boxes of entities drawn by the view: what they painted reaches
    // YqUiSpacePainter::kViewMarginPx pixels beyond them.
    std::vector<YqUiBox> viewBoxes;
  };

  explicit YqUiScene(YqDbDatabase* db);  // not owned; the scene hears its goodbye
  ~YqUiScene() override;
  YqUiScene(const YqUiScene&) = delete;
  YqUiScene& operator=(const YqUiScene&) = delete;

  YqDbDatabase* database() const { return m_db; }
  QColor background() const { return m_background; }

  // The box of everything a space draws (invalid when it draws nothing).
  YqUiBox extents(YqDbObjectId space);
  // Paints rect of image with space as view shows it, both layers (view's
  // pixel (0, 0) is the image's). Stats of this call in lastStats().
  void render(QImage& image, const QRect& rect, YqDbObjectId space, const YqGiViewport& view) {
    render(image, std::span<const QRect>(&rect, 1), space, view);
  }
  void render(QImage& image, std::span<const QRect> rects, YqDbObjectId space,
              const YqGiViewport& view);
  // The layers apart, in one pass over several rectangles (they may
  // overlap): the drawing into an opaque image, each rectangle filled with
  // the background first; what the view draws at a size in pixels into an
  // image of yqui::kOverFormat, each rectangle made transparent first, each
  // entity drawn once. yqui::composeOver lays the second on the first.
  void renderDrawing(QImage& drawing, std::span<const QRect> rects, YqDbObjectId space,
                     const YqGiViewport& view);
  void renderOver(QImage& over, std::span<const QRect> rects, YqDbObjectId space,
                  const YqGiViewport& view);
  const Stats& lastStats() const { return m_stats; }
  // What the edits heard since the last call changed (applied to the
  // indexes now, if not yet).
  Changes takeChanges();
  // Told when an edit is heard and none was since the last takeChanges().
  std::function<void()> onEdited;
  // The entity a pick at aperture (a world box) takes: of those whose
  // boxes meet it and hold its centre within it, the smallest box, the one
  // drawn later on a tie; null when none. What is drawn at a size in pixels
  // (kViewDependent) is never taken.
  YqDbObjectId pickAt(YqDbObjectId space, const YqUiBox& aperture);
  // Builds the index of a space now (else the first render does).
  void prepare(YqDbObjectId space) { index(space); }
  // Bytes of the indexes and caches.
  size_t memoryBytes() const;

 private:
  struct Pending {
    YqDbObjectId entity;
    YqDbObjectId space;
    bool erased;
  };
  struct PaperViewport {
    QRect pixels;  // the viewport's rectangle on the image
    YqGiViewport view;
  };

  YqUiSpaceIndex& index(YqDbObjectId space);
  std::vector<PaperViewport> paperViewports(YqDbObjectId space, const YqGiViewport& view);
  bool probe(class YqUiColorProbe& prober, YqDbObjectId entity, YqUiSpaceIndex::Probed& out);
  // The drawing layer of a space's own entities in clips (inside image).
  void paintShown(QImage& image, std::span<const QRect> clips, const YqUiSpaceIndex& idx,
                  const YqGiViewport& view);
  // A layer of model space inside a layout's viewports, in m_clips.
  void paintViewports(QImage& image, YqDbObjectId space, const YqGiViewport& view, YqUiLayer layer);
  void heard(const YqDbObject* obj, bool erased);
  // The edits heard so far into the indexes; their boxes kept for takeChanges().
  void applyPending();

  // YqDbDatabaseReactor.
  void objectAppended(const YqDbDatabase*, const YqDbObject* obj) override { heard(obj, false); }
  void objectUnAppended(const YqDbDatabase*, const YqDbObject* obj) override { heard(obj, true); }
  void objectReAppended(const YqDbDatabase*, const YqDbObject* obj) override { heard(obj, false); }
  void objectModified(const YqDbDatabase*, const YqDbObject* obj) override { heard(obj, false); }
  void objectErased(const YqDbDatabase*, const YqDbObject* obj, bool erased) override {
    heard(obj, erased);
  }
  void goodbye(const YqDbDatabase*) override;

  YqDbDatabase* m_db;
  QColor m_background{33, 40, 48};
  std::unordered_map<YqDbStub*, std::unique_ptr<YqUiSpaceIndex>> m_indexes;
  std::vector<Pending> m_pending;
  bool m_everything = false;
  Changes m_applied;  // applied to the indexes, not taken yet
  bool m_told = false;  // onEdited called since the last takeChanges()
  std::vector<QRect> m_clips;  // the rectangles of a render, inside its image
  YqUiSpacePainter m_bands[2];
  std::unique_ptr<class YqUiColorProbe> m_probes[2];  // one per thread of an index build
  static const bool kTwoCores;
  Stats m_stats;
};
