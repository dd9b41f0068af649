// Figure search time on generated drawings of 10k, 100k and 1M entities.
//
// Each drawing holds copies of one 6-entity figure (two lines, two arcs, a
// circle and a polyline of a line and an arc segment) at random turns and
// places, making up a tenth of the entities; the rest are loose entities of
// the same shapes (the figure's own entities turned and placed at random),
// so every loose line of the key's length is an anchor the search must
// reject. The density is the same at every size.
//
// Besides Google Benchmark's table it prints, from the fastest repetition of
// each case, the time ratio between consecutive sizes and the growth per
// doubling it implies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "FindEntDatabaseSource.h"
#include "YqDbArc.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbCircle.h"
#include "YqDbDatabase.h"
#include "YqDbLine.h"
#include "YqDbPolyline.h"
#include "FindEntEngine.h"
#include "FindEntHit.h"
#include "FindEntHostServices.h"
#include "FindEntMatchOptions.h"

namespace {

constexpr double kPi = 3.141592653589793;

// The figure, around (0, 0).
std::vector<std::unique_ptr<YqDbEntity>> figure() {
  std::vector<std::unique_ptr<YqDbEntity>> f;
  f.emplace_back(new YqDbLine(YqGePoint3d(0, 0, 0), YqGePoint3d(12, 0, 0)));
  f.emplace_back(new YqDbLine(YqGePoint3d(0, 0, 0), YqGePoint3d(0, 5, 0)));
  f.emplace_back(new YqDbArc(YqGePoint3d(0, 0, 0), YqGeVector3d::kZAxis, 12, 0.0, 0.4 * kPi));
  f.emplace_back(new YqDbArc(YqGePoint3d(6, 8, 0), YqGeVector3d::kZAxis, 2, 1.0, 3.5));
  f.emplace_back(new YqDbCircle(YqGePoint3d(4, 3, 0), YqGeVector3d::kZAxis, 1.5));
  auto* pl = new YqDbPolyline();
  pl->addVertexAt(0, YqGePoint2d(-2, 1), 0.0);
  pl->addVertexAt(1, YqGePoint2d(-2, 7), 0.5);
  pl->addVertexAt(2, YqGePoint2d(-5, 9), 0.0);
  f.emplace_back(pl);
  return f;
}

struct Drawing {
  std::unique_ptr<YqDbDatabase> db;
  std::vector<YqDbObjectId> samples;
  size_t copies = 0;
};

Drawing makeDrawing(size_t entities) {
  Drawing d;
  d.db = std::make_unique<YqDbDatabase>(true);
  d.db->setUndoRecording(false);
  std::mt19937_64 rng(entities);
  std::uniform_real_distribution<double> turn(0.0, 2.0 * kPi);
  const double side = std::sqrt(static_cast<double>(entities)) * 30.0;
  std::uniform_real_distribution<double> where(0.0, side);
  const auto f = figure();

  YqDbBlockTableRecord* ms = nullptr;
  yqdbOpenObject(ms, d.db->modelSpaceId(), YqDb::kForWrite);
  const auto put = [&](const YqDbEntity& e, double angle, double x, double y) {
    YqDbEntity* copy = e.clone();
    copy->transformBy(YqGeMatrix3d::rotation(angle, YqGeVector3d::kZAxis));
    copy->transformBy(YqGeMatrix3d::translation(YqGeVector3d(x, y, 0)));
    YqDbObjectId id;
    ms->appendYqDbEntity(id, copy);
    copy->close();
    return id;
  };
  d.copies = entities / 60;
  size_t added = 0;
  for (size_t c = 0; c < d.copies; ++c) {
    const double a = turn(rng), x = where(rng), y = where(rng);
    for (const auto& e : f) {
      const YqDbObjectId id = put(*e, a, x, y);
      if (c == 0) d.samples.push_back(id);
      ++added;
    }
  }
  std::uniform_int_distribution<size_t> which(0, f.size() - 1);
  for (; added < entities; ++added) put(*f[which(rng)], turn(rng), where(rng), where(rng));
  ms->close();
  return d;
}

Drawing& drawing(size_t entities) {
  static std::map<size_t, Drawing> cache;
  auto it = cache.find(entities);
  if (it == cache.end()) it = cache.emplace(entities, makeDrawing(entities)).first;
  return it->second;
}

std::map<std::pair<bool, size_t>, double>& secondsPerSearch() {
  static std::map<std::pair<bool, size_t>, double> t;
  return t;
}

void BM_FigureSearch(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const bool excludeCounted = state.range(1) != 0;
  Drawing& d = drawing(n);
  FindEntDatabaseSource source(*d.db);
  FindEntHostServices host(*d.db);
  FindEntMatchOptions options;
  options.ExcludeCounted = excludeCounted;
  FindEntEngine engine(source, host, options);
  engine.setSamples(d.samples);
  std::vector<FindEntHit> hits;
  double total = 0.0;
  int64_t runs = 0;
  for (auto _ : state) {
    hits.clear();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ran = engine.run(&hits, FindEntEngine::kWholeDrawing, {}, {}, {});
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++runs;
    benchmark::DoNotOptimize(ran);
  }
  // The fastest repetition: the figure least disturbed by other work.
  const double mean = total / static_cast<double>(runs);
  auto [it, added] = secondsPerSearch().try_emplace({excludeCounted, n}, mean);
  if (!added) it->second = std::min(it->second, mean);
  state.counters["entities"] = static_cast<double>(n);
  state.counters["hits"] = static_cast<double>(hits.size());
  state.counters["copies"] = static_cast<double>(d.copies);
}

BENCHMARK(BM_FigureSearch)
    ->ArgNames({"entities", "exclude_counted"})
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void printRatios() {
  std::printf("\nFigure search, seconds per search and growth:\n");
  for (bool exclude : {false, true}) {
    const auto& t = secondsPerSearch();
    size_t previous = 0;
    for (const auto& [key, seconds] : t) {
      if (key.first != exclude) continue;
      std::printf("  ExcludeCounted=%d  %8zu entities  %9.4f s", exclude ? 1 : 0, key.second,
                  seconds);
      if (previous != 0) {
        const double ratio = seconds / t.at({exclude, previous});
        const double sizeRatio = static_cast<double>(key.second) / static_cast<double>(previous);
        const double perDoubling = std::pow(2.0, std::log(ratio) / std::log(sizeRatio));
        std::printf("  x%.2f for x%.0f entities (x%.2f per doubling)", ratio, sizeRatio,
                    perDoubling);
      }
      std::printf("\n");
      previous = key.second;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printRatios();
  return 0;
}
