#pragma once
// YqUiScene: what the view draws of one database, and how fast. It keeps a
// spatial index (YqUiSpaceIndex) of every space it has drawn, built the
// first time the space is drawn and kept up to date through the database's
// reactor, and paints any pixel rectangle of an image through the Qt
// painter:
//  - only the entities whose boxes meet the rectangle are drawn;
//  - an entity smaller than a pixel is a dot of its colour, written straight
//    into the image without opening the entity (level of detail);
//  - a plain line or circle (YqUiColorProbe) is painted from its box
//    without opening the entity; a text-only entity lower than a pixel is a
//    one-pixel bar along its box; an entity the probe sketched (a bulged
//    polyline, an arc) is painted from its sketch; all of these in runs of
//    one colour (YqUiLineBatch);
//  - a paper-space layout draws its own entities, then model space inside
//    every viewport that is on, clipped to the viewport, at its scale, with
//    the layers frozen in it left out.
// Edits are collected as the reactor hears them and applied by
// takeChanges(), which answers the world boxes that need painting again (or
// that everything does, when a layer, a linetype or a block definition
// changed).
//
// Threads: the GUI thread only (the reactor is called where the database is
// written, which is the main thread).
#include <QColor>
#include <QImage>
#include <QRect>
#include <memory>
#include <unordered_map>
#include <vector>

#include "YqDbDatabaseReactor.h"
#include "YqDbObjectId.h"
#include "YqGiViewport.h"
#include "YqUiLineBatch.h"
#include "YqUiPainterDraw.h"
#include "YqUiSpaceIndex.h"

class QPainter;
class YqDbDatabase;

class YqUiScene : private YqDbDatabaseReactor {
 public:
  struct Stats {
    size_t candidates = 0;  // entities whose boxes met the rectangle
    size_t drawn = 0;       // drawn through the painter
    size_t dots = 0;        // drawn as a dot
    size_t plain = 0;       // lines and circles painted from the index
  };
  struct Changes {
    bool everything = false;
    std::vector<YqUiBox> boxes;  // world boxes in the space they were edited in
  };

  explicit YqUiScene(YqDbDatabase* db);  // not owned; the scene hears its goodbye
  ~YqUiScene() override;
  YqUiScene(const YqUiScene&) = delete;
  YqUiScene& operator=(const YqUiScene&) = delete;

  YqDbDatabase* database() const { return m_db; }
  QColor background() const { return m_background; }

  // The box of everything a space draws (invalid when it draws nothing).
  YqUiBox extents(YqDbObjectId space);
  // Paints rect of image with space as view shows it (view's pixel (0, 0) is
  // the image's). Stats of this call in lastStats().
  void render(QImage& image, const QRect& rect, YqDbObjectId space, const YqGiViewport& view);
  const Stats& lastStats() const { return m_stats; }
  // Applies the edits heard since the last call to the indexes.
  Changes takeChanges();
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
  void drawSpace(QImage& image, const QRect& clip, const QPoint& offset, YqDbObjectId space,
                 const YqGiViewport& view, bool dots);
  std::vector<PaperViewport> paperViewports(YqDbObjectId space, const YqGiViewport& view);
  bool probe(YqDbObjectId entity, YqUiSpaceIndex::Probed& out);
  // Paints a plain shape or a sketch from index entry i (into the line
  // batch); false when floats are too coarse for the zoom (the entity is
  // drawn itself then).
  bool paintPlain(QPainter& p, const YqUiSpaceIndex& idx, uint32_t i, double ppu);
  void paintSketch(std::span<const float> sketch, const QPointF& origin, double ppu);
  QPointF axis(double x, double y) const;
  void heard(const YqDbObject* obj, bool erased);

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
  YqUiPainterDraw m_painter;
  YqUiLineBatch m_batch;
  std::unique_ptr<class YqUiColorProbe> m_probe;
  std::vector<uint32_t> m_hits;
  Stats m_stats;
};
