// DXF load and save throughput, and resident memory per entity beyond the
// file text, on generated drawings of 10k, 100k and 1M entities; then the
// load of the 1M mixed drawing as a whole process (read the file, build the
// database, free it, exit), timed from outside.
//   build/release/bin/bench_dxf_load [--benchmark_filter=...]
//   build/release/bin/bench_dxf_load --load FILE [THREADS]   (one load, for outside timers)
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Resident memory of the process: the file's bytes and the objects' arena
// are mapped apart from the heap, so the heap's own figures miss them.
size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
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
  bool first = true;
  for (auto _ : state) {
    const size_t before = residentBytes();
    auto db = load(path, state);
    if (!db) return;
    // Memory held by the open drawing, less the kept file text; the first
    // load's (later ones reuse what the heap kept of the earlier ones).
    if (first)
      bytesPerEntity = (static_cast<double>(residentBytes() - before) - static_cast<double>(fileSize)) /
                       static_cast<double>(count);
    first = false;
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileSize));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
  state.counters["MB"] = static_cast<double>(fileSize) / 1e6;
  state.counters["resident_B_per_entity_beyond_file"] = bytesPerEntity;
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

int loadOnce(const std::string& path, const char* threads) {
  yqdxf::DxfReadOptions options;
  if (threads) options.threads = static_cast<unsigned>(std::max(1, std::atoi(threads)));
  yqdxf::DxfError err;
  auto db = yqdxf::readDxfFile(path, &err, nullptr, {}, options);
  if (!db) {
    std::fprintf(stderr, "%s\n", err.describe().c_str());
    return 1;
  }
  return 0;
}

struct ProcessRun {
  double seconds = 0;
  long peakKb = 0;
  bool ok = false;
};

ProcessRun runProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ProcessRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) return run;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKb = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// Whole-process loads of the 1M mixed drawing on one thread and on two, in
// turn (so that a change of the machine's load touches both); the medians of
// five each.
void wholeProcessFigures() {
  const size_t count = 1'000'000;
  const std::string path = yqbench::drawingFile(count, EntityMix::Mixed);
  const double mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  const char* threads[] = {"1", "2"};
  std::vector<ProcessRun> runs[2];
  for (int i = 0; i < 5; ++i) {
    for (int t = 0; t < 2; ++t) {
      ProcessRun r = runProcess({"bench_dxf_load", "--load", path, threads[t]});
      if (!r.ok) {
        std::printf("whole-process load of %s failed\n", path.c_str());
        return;
      }
      runs[t].push_back(r);
    }
  }
  double median[2];
  for (int t = 0; t < 2; ++t) {
    std::sort(runs[t].begin(), runs[t].end(),
              [](const ProcessRun& a, const ProcessRun& b) { return a.seconds < b.seconds; });
    const ProcessRun& m = runs[t][runs[t].size() / 2];
    median[t] = m.seconds;
    std::printf("whole process, load of %s (%.1f MB, %zu entities) on %s thread%s: %.2f s, %.1f MB/s, "
                "peak RSS %.0f B/entity\n",
                std::filesystem::path(path).filename().c_str(), mb, count, threads[t], t ? "s" : "", m.seconds,
                mb / m.seconds, static_cast<double>(m.peakKb) * 1024.0 / static_cast<double>(count));
  }
  std::printf("whole process, two threads against one: %.2fx\n", median[0] / median[1]);
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "--load")
    return loadOnce(argv[2], argc == 4 ? argv[3] : nullptr);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wholeProcessFigures();
  return 0;
}
