// Full redraw of the drawing view (off screen, 1920 x 1080) at zoom extents
// and zoomed into 1% of the area (a tenth of the width and of the height,
// about the middle), on generated drawings of 100k and 1M entities and on the
// largest real drawing. Counters: the view's memory per entity (index and
// caches), the time to build the index once, entities drawn, painted as
// plain shapes from the index and dotted.
//   build/release/bin/bench_view_redraw [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "../BenchDrawing.h"
#include "DxfError.h"
#include "DxfReader.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqUiDrawingView.h"
#include "YqUiEnvironment.h"

namespace {

namespace fs = std::filesystem;

// The largest drawing of the real drawings of tests/realdxf.
std::string largestRealDrawing() {
  std::string best;
  uintmax_t size = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(YQ_REALDXF_DIR, ec)) {
    if (e.path().extension() != ".dxf") continue;
    if (e.file_size() > size) {
      size = e.file_size();
      best = e.path().string();
    }
  }
  return best;
}

struct Loaded {
  std::unique_ptr<YqDbDatabase> db;
  size_t entities = 0;
  double indexSeconds = 0.0;
  std::unique_ptr<YqUiDrawingView> view;
};

// One loaded drawing and its view per file, kept across benchmarks.
Loaded* loaded(const std::string& path, benchmark::State& state) {
  static std::map<std::string, std::unique_ptr<Loaded>> cache;
  auto& slot = cache[path];
  if (slot) return slot.get();
  yqdxf::DxfError err;
  auto db = yqdxf::readDxfFile(path, &err);
  if (!db) {
    state.SkipWithError(err.describe().c_str());
    return nullptr;
  }
  slot = std::make_unique<Loaded>();
  slot->db = std::move(db);
  slot->view = std::make_unique<YqUiDrawingView>();
  slot->view->resize(1920, 1080);
  const auto t0 = std::chrono::steady_clock::now();
  slot->view->setDatabase(slot->db.get());  // builds the model-space index (zoom extents)
  slot->indexSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  slot->view->image();
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(slot->db->modelSpaceId(), YqDb::kForRead);
    if (ms) slot->entities = ms->entityIds().size();
  }
  return slot.get();
}

void redraw(benchmark::State& state, const std::string& path, bool zoomed) {
  Loaded* d = loaded(path, state);
  if (!d) return;
  YqUiDrawingView& view = *d->view;
  view.zoomExtents();
  YqGePoint3d a, b;
  view.viewport().toWorld({0, 1080}, a);
  view.viewport().toWorld({1920, 0}, b);
  const YqGePoint2d c((a.x + b.x) / 2, (a.y + b.y) / 2);
  const double w = (b.x - a.x) / 20, h = (b.y - a.y) / 20;  // a tenth of each side
  for (auto _ : state) {
    if (zoomed)
      view.zoomWindow({c.x - w, c.y - h}, {c.x + w, c.y + h});
    else
      view.zoomExtents();
    benchmark::DoNotOptimize(view.image().constBits());
  }
  const YqUiPaintStats& s = view.lastRepaint();
  state.counters["entities"] = static_cast<double>(d->entities);
  state.counters["drawn"] = static_cast<double>(s.drawn);
  state.counters["dots"] = static_cast<double>(s.dots);
  state.counters["plain"] = static_cast<double>(s.plain);
  state.counters["view_bytes_per_entity"] =
      d->entities ? static_cast<double>(view.scene()->memoryBytes()) / d->entities : 0.0;
  state.counters["index_build_s"] = d->indexSeconds;
}

void BM_Generated(benchmark::State& state, bool zoomed) {
  redraw(state, yqbench::drawingFile(static_cast<size_t>(state.range(0)), yqbench::EntityMix::Mixed),
         zoomed);
}

void BM_RealDrawing(benchmark::State& state, bool zoomed) {
  const std::string path = largestRealDrawing();
  if (path.empty()) return state.SkipWithError("no real drawings");
  state.SetLabel(fs::path(path).filename().string());
  redraw(state, path, zoomed);
}

BENCHMARK_CAPTURE(BM_Generated, zoom_extents, false)
    ->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_Generated, zoomed_1pct, true)
    ->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_RealDrawing, zoom_extents, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RealDrawing, zoomed_1pct, true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  yquiPrepareEnvironment(true);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
