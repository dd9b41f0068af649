// Edits painted by the drawing view (off screen, 1920 x 1080, zoomed to the
// extents) on the generated plan of 200,000 entities read by our reader:
// 4,440 of its single-line texts, each with a find mark of the plug-in on it
// (bound to its text, labelled with its number, as a search leaves them),
// are changed as a Replace All writes them (opened for write, the text set,
// closed); then the view applies the edits and paints them, in one pass:
// first with the marks staying where they are, then as in the window, whose
// view is active, each mark following its text (the plug-in's bind reactor
// moves it), so the layer of marks is painted again too. For comparison the
// road before, one paint per changed box (each drawing again every mark
// within reach of it), timed on its first boxes and scaled to all of them.
//
// Usage: bench_view_edits [ROUNDS]   (default 5)
// Prints figures only; nothing is judged. Times are wall clock; "cpu" is the
// process's processor time over the same span (both bands of a picture).
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../BenchDrawing.h"
#include "CPtSystem.h"
#include "DxfError.h"
#include "DxfReader.h"
#include "FindMarkAnchor.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbFindMark.h"
#include "YqDbText.h"
#include "YqUiDrawingView.h"
#include "YqUiEnvironment.h"

namespace {

constexpr size_t kEntities = 200000;
constexpr size_t kHits = 4440;
constexpr size_t kOldRoadBoxes = 20;  // boxes the old road is timed on

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// kHits single-line texts spread over the plan: every n-th one.
std::vector<YqDbObjectId> chooseTexts(YqDbDatabase* db) {
  std::vector<YqDbObjectId> all;
  YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForRead);
  for (YqDbObjectId id : ms->entityIdsInDrawOrder()) {
    YqDbObjectPointer<YqDbText> t(id, YqDb::kForRead);
    if (t && t->isA() == YqDbText::desc()) all.push_back(id);
  }
  std::vector<YqDbObjectId> chosen;
  if (all.size() < kHits) return chosen;
  const size_t step = all.size() / kHits;
  for (size_t i = 0; i < kHits; ++i) chosen.push_back(all[i * step]);
  return chosen;
}

// A find mark on the text's first two characters (where a search of them
// finds it), bound to it, numbered.
void markText(YqDbDatabase* db, YqDbObjectId text, size_t number) {
  constexpr int kMatchLength = 2;
  auto* mark = new YqDbFindMark();
  {
    YqDbObjectPointer<YqDbText> t(text, YqDb::kForRead);
    mark->setAnchor(FindMarkAnchor::of(*t.get(), YqGeMatrix3d(), 0, kMatchLength));
    mark->setFoundText(t->textStringConst().substr(0, kMatchLength));
  }
  mark->setMatchStart(0);
  mark->setMatchLength(kMatchLength);
  mark->setLabelStyle(db->textstyle());
  mark->setLabelText(yq::fromUtf8(std::to_string(number)));
  mark->setColorIndex(1);
  YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForWrite);
  if (ms->appendYqDbEntity(mark) != Yqx::eOk) return;
  mark->bindObject(text, YqDbObjectId(), false);  // appended open for write
  mark->close();
}

// As a Replace All writes each hit: what follows the first two characters
// (the marked ones) replaced by tail.
double replaceAll(const std::vector<YqDbObjectId>& texts, std::string_view tail) {
  const YqString with = yq::fromUtf8(tail);
  const auto t0 = Clock::now();
  for (YqDbObjectId id : texts) {
    YqDbObjectPointer<YqDbText> t(id, YqDb::kForWrite);
    t->setTextString(t->textStringConst().substr(0, 2) + with);
  }
  return msSince(t0);
}

// The road before: each changed box painted on its own (its pixel rectangle
// with the margin of what the view draws at a size in pixels), as many as
// kOldRoadBoxes of them, the rest estimated from them.
void oldRoad(YqUiDrawingView& view) {
  YqUiScene& scene = *view.scene();
  const YqUiScene::Changes changes = scene.takeChanges();
  QImage image = view.image().copy();
  const YqGiViewport& v = view.viewport();
  auto pixels = [&v](const YqUiBox& box, int margin) {
    YqGePoint2d a, b;
    v.toPixel(YqGePoint3d(box.x0, box.y1, 0.0), a);
    v.toPixel(YqGePoint3d(box.x1, box.y0, 0.0), b);
    return QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized().toAlignedRect().adjusted(-margin, -margin,
                                                                                            margin, margin);
  };
  const size_t n = std::min(kOldRoadBoxes, changes.boxes.size());
  const auto t0 = Clock::now();
  for (size_t i = 0; i < n; ++i) scene.render(image, pixels(changes.boxes[i], 2), view.space(), v);
  const double ms = msSince(t0);
  const size_t all = changes.boxes.size() + changes.viewBoxes.size();
  const double perBox = n ? ms / static_cast<double>(n) : 0.0;
  std::printf("old road (a paint per changed box): %zu boxes; %zu painted one by one in %.1f ms (%zu marks drawn "
              "by the last): %.1f ms a box, about %.0f s for all\n",
              all, n, ms, scene.lastStats().viewDrawn, perBox, perBox * static_cast<double>(all) / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  yquiPrepareEnvironment(true);
  QApplication app(argc, argv);
  const std::string path = yqbench::drawingFile(kEntities, yqbench::EntityMix::Mixed);
  yqdxf::DxfError err;
  auto db = yqdxf::readDxfFile(path, &err);
  if (!db) {
    std::fprintf(stderr, "bench_view_edits: %s\n", err.describe().c_str());
    return 1;
  }
  db->setUndoRecording(false);  // as the Replace All benchmark: the view's cost alone
  const std::vector<YqDbObjectId> texts = chooseTexts(db.get());
  if (texts.size() != kHits) {
    std::fprintf(stderr, "bench_view_edits: the plan has too few texts\n");
    return 1;
  }
  YqUiDrawingView view;
  view.resize(1920, 1080);
  view.setDatabase(db.get());  // zoomed to the extents
  view.image();
  std::printf("%s: %zu entities, %zu texts replaced, %zu marks, view 1920 x 1080 at the extents\n",
              path.c_str(), kEntities, texts.size(), texts.size());
  auto fullRedraw = [&view](const char* what) {
    const auto t0 = Clock::now();
    view.zoomExtents();
    view.image();
    std::printf("  full redraw %s: %.1f ms (%zu marks drawn)\n", what, msSince(t0), view.lastRepaint().viewDrawn);
  };
  fullRedraw("without marks");
  for (size_t i = 0; i < texts.size(); ++i) markText(db.get(), texts[i], i + 1);
  view.applyEdits();
  fullRedraw("with the marks");

  // The marks stay where they are; then, as in the window (whose view is
  // active), each follows its text to the matched characters.
  for (const bool follow : {false, true}) {
    CPtSystem::instance()->setViewActive(follow);
    std::printf(follow ? "the marks following their texts (the view active, as in the window):\n"
                       : "the marks staying where they are:\n");
    std::vector<double> paint;
    for (int r = 0; r < rounds; ++r) {
      const double edits = replaceAll(texts, r % 2 ? " C2" : " C5");
      const size_t repaints = view.repaints();
      const std::clock_t c0 = std::clock();
      const auto t0 = Clock::now();
      view.scene()->extents(view.space());  // the edits into the index, apart
      const double index = msSince(t0);
      QCoreApplication::processEvents();  // the view's one apply and paint
      view.image();
      paint.push_back(msSince(t0));
      const double cpu = 1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
      const YqUiPaintStats& s = view.lastRepaint();
      std::printf("  round %d: Replace All %.1f ms; apply + repaint %.1f ms (cpu %.1f ms, the index %.1f ms) in "
                  "%zu repaint(s): %zu entities drawn, %zu plain, %zu dots, %zu marks drawn\n",
                  r + 1, edits, paint.back(), cpu, index, view.repaints() - repaints, s.drawn, s.plain, s.dots,
                  s.viewDrawn);
    }
    std::sort(paint.begin(), paint.end());
    std::printf("  apply + repaint of %zu changed texts: median %.1f ms, best %.1f ms\n", texts.size(),
                paint[paint.size() / 2], paint.front());
  }
  CPtSystem::instance()->setViewActive(false);

  replaceAll(texts, " C9");
  oldRoad(view);
  return 0;
}
