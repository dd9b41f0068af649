// DXF load and save throughput, and memory per entity beyond the file text,
// on generated drawings of 10k, 100k and 1M entities.
//   build/release/bin/bench_dxf_load [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchDrawing.h"
#include "DxfError.h"
#include "DxfReader.h"
#include "DxfWriter.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbMText.h"
#include "YqDbText.h"

namespace {

using yqbench::EntityMix;

size_t heapInUse() {
  struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}

std::unique_ptr<YqDbDatabase> load(const std::string& path, benchmark::State& state) {
  yqdxf::DxfError err;
  auto db = yqdxf::readDxfFile(path, &err);
  if (!db) state.SkipWithError(err.describe().c_str());
  return db;
}

void BM_Load(benchmark::State& state, EntityMix mix) {
  const size_t count = static_cast<size_t>(state.range(0));
  const std::string path = yqbench::drawingFile(count, mix);
  const auto fileSize = std::filesystem::file_size(path);
  double bytesPerEntity = 0;
  for (auto _ : state) {
    const size_t before = heapInUse();
    auto db = load(path, state);
    if (!db) return;
    // Heap held by the open drawing, less the kept file text.
    bytesPerEntity = (static_cast<double>(heapInUse() - before) - static_cast<double>(fileSize)) /
                     static_cast<double>(count);
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileSize));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
  state.counters["MB"] = static_cast<double>(fileSize) / 1e6;
  state.counters["heap_B_per_entity_beyond_file"] = bytesPerEntity;
}

void BM_SaveUnchanged(benchmark::State& state, EntityMix mix) {
  const size_t count = static_cast<size_t>(state.range(0));
  const std::string path = yqbench::drawingFile(count, mix);
  auto db = load(path, state);
  if (!db) return;
  std::string out;
  for (auto _ : state) {
    out.clear();
    std::string err;
    if (yqdxf::writeDxfBuffer(*db, out, &err) != Yqx::eOk) {
      state.SkipWithError(err.c_str());
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}

// Every text of model space changed: each is patched tag by tag on writing.
void BM_SaveAllTextsEdited(benchmark::State& state, EntityMix mix) {
  const size_t count = static_cast<size_t>(state.range(0));
  auto db = load(yqbench::drawingFile(count, mix), state);
  if (!db) return;
  size_t edited = 0;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForRead);
    for (YqDbObjectId id : ms->entityIds()) {
      YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForWrite);
      if (auto* t = YqDbText::cast(ent.get())) {
        t->setTextString(t->textString() + u" 已改");
        ++edited;
      } else if (auto* m = YqDbMText::cast(ent.get())) {
        m->setContents(m->contents() + u"\\P已改");
        ++edited;
      }
    }
  }
  std::string out;
  for (auto _ : state) {
    out.clear();
    std::string err;
    if (yqdxf::writeDxfBuffer(*db, out, &err) != Yqx::eOk) {
      state.SkipWithError(err.c_str());
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
  state.counters["edited_texts"] = static_cast<double>(edited);
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK_CAPTURE(BM_Load, lines, EntityMix::Lines)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Load, mixed, EntityMix::Mixed)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SaveUnchanged, mixed, EntityMix::Mixed)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SaveAllTextsEdited, mixed, EntityMix::Mixed)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
