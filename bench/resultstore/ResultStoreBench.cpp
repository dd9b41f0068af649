// Result store figures: indexing throughput (10k, 100k, 1M texts), query
// latency on the 1M table, and the cost of one edited text.
//
// Usage: bench_resultstore [max texts [parts]]
//   max texts  largest drawing (default 1000000; 10k, 100k, 1M up to it)
//   parts      any of "i" indexing (the default insert on the worker), "m"
//              the single-row insert and indexing on the calling thread
//              beside it, "q" queries (through the
//              text copy and by whole-table scans, as before the copy),
//              "n" queries through the text copy only, "l" only its
//              query of 250,000 records, "e" edits
//              (default "imqe")
// Prints figures only; nothing is judged. Times are wall clock; "cpu" is
// the process's processor time over the same span (other load on the
// machine stretches the first, not the second).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "FindResultDb.h"
#include "FindResultManager.h"
#include "FindResultSync.h"
#include "FindResultTableName.h"
#include "StoreBenchDrawing.h"
#include "TextLayerClasses.h"
#include "TextSourceContext.h"
#include "TextSourceVisitor.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbDatabaseReactor.h"
#include "YqDbText.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Nearest-rank percentile of samples (seconds), in milliseconds.
double percentileMs(std::vector<double> s, double p) {
  std::sort(s.begin(), s.end());
  size_t rank = static_cast<size_t>(p / 100.0 * static_cast<double>(s.size()) + 0.999999);
  rank = std::clamp<size_t>(rank, 1, s.size());
  return s[rank - 1] * 1000.0;
}

YqString tableFor(int n) { return FindResultTableName::make(u"bench.dxf", n); }

// The walk alone, without the store.
double walkOnly(const StoreBenchDrawing& d, size_t& hits) {
  const Clock::time_point t0 = Clock::now();
  TextLayerClasses layers;
  TextSourceVisitor visitor(layers);
  std::vector<TextHit> out;
  hits = 0;
  for (YqDbObjectId id : d.topLevel) {
    visitor.visit(id, TextSourceContext::forLayout(u"模型"), out);
    hits += out.size();
    out.clear();
  }
  return secondsSince(t0);
}

struct IndexRun {
  double seconds = 0;
  double cpu = 0;
  size_t rows = 0;
};

IndexRun indexOnce(const StoreBenchDrawing& d, FindResultDb::InsertMode mode, bool worker) {
  FindResultDb store;
  FindResultManager manager(store);
  store.setInsertMode(mode);
  const YqString table = tableFor(1);
  manager.ensureTable(table);
  IndexRun run;
  const double cpu0 = cpuSeconds();
  const Clock::time_point t0 = Clock::now();
  if (worker) {
    manager.startIndexing(table, *d.db);
    manager.waitForIndex(table);
  } else {
    manager.indexDrawing(table, *d.db);
  }
  run.seconds = secondsSince(t0);
  run.cpu = cpuSeconds() - cpu0;
  run.rows = static_cast<size_t>(store.rowCount(table));
  return run;
}

void indexing(size_t texts, StoreBenchDrawing& d, bool compare) {
  size_t walked = 0;
  const double walk = walkOnly(d, walked);
  std::printf("  walk only (no store)            %9.3f s  %10.0f texts/s  (%zu texts)\n", walk,
              static_cast<double>(walked) / walk, walked);
  const int reps = texts >= 1000000 ? 2 : 3;
  for (auto [mode, name] : {std::pair{FindResultDb::InsertMode::kSingleRow, "prepared single-row"},
                            std::pair{FindResultDb::InsertMode::kMultiRow, "multi-row (900 rows)"}}) {
    if (!compare && mode != FindResultDb::InsertMode::kMultiRow) continue;  // the default
    for (bool worker : {true, false}) {
      if (!compare && !worker) continue;
      IndexRun best;
      best.seconds = 1e9;
      for (int r = 0; r < reps; ++r) {
        const IndexRun run = indexOnce(d, mode, worker);
        if (run.seconds < best.seconds) best = run;
      }
      std::printf("  %-22s %-8s %9.3f s  %10.0f texts/s  cpu %6.3f s  (%zu rows, best of %d)\n", name,
                  worker ? "worker" : "caller", best.seconds, static_cast<double>(best.rows) / best.seconds,
                  best.cpu, best.rows, reps);
    }
  }
}

struct QueryCase {
  const char16_t* text;
  const char* label;
};

// Broad queries (thousands of rows) and selective ones (none to a few
// hundred rows: the numbers run from 0 to 62,499, "Q" and "楼" are in no
// text).
constexpr QueryCase kBroad[] = {{u"R", "Latin 1"},        {u"Ro", "Latin 2"},   {u"Roo", "Latin 3"},
                                {u"Room 123", "Latin 8"}, {u"房", "Chinese 1"}, {u"房间", "Chinese 2"},
                                {u"图设计", "Chinese 3"}, {u"施工图设计说明书", "Chinese 8"}};
constexpr QueryCase kSelective[] = {{u"Q", "Latin 1"},         {u"4999", "Latin 4"},  {u"Room 123", "Latin 8"},
                                    {u"楼", "Chinese 1"},      {u"楼梯", "Chinese 2"}, {u"墙体 624", "Chinese 6"},
                                    {u"详图 12345", "Chinese 8"}};

void queryTable(StoreBenchDrawing& d, FindResultManager& manager, const YqString& table, const QueryCase* cases,
                size_t count, const std::vector<uint32_t>& flagSet, int kReps) {
  std::vector<YqDbObjectId> selection;
  for (size_t i = 0; i < d.topLevel.size() && selection.size() < 10000; i += 3) selection.push_back(d.topLevel[i]);
  std::printf("  %-10s %-5s %-9s %9s %9s %9s\n", "text", "flags", "scope", "p50 ms", "p99 ms", "records");
  for (size_t k = 0; k < count; ++k) {
    const QueryCase& c = cases[k];
    for (uint32_t flags : flagSet) {
      for (int scope = 0; scope < 3; ++scope) {
        std::vector<double> samples;
        size_t records = 0;
        for (int r = 0; r < kReps; ++r) {
          std::vector<TextHit> out;
          const Clock::time_point t0 = Clock::now();
          if (scope == 0) manager.queryAll(table, c.text, flags, out);
          else if (scope == 1) manager.queryInLayout(table, u"Layout1", c.text, flags, out);
          else manager.queryInSelection(table, selection, u"模型", c.text, flags, out);
          samples.push_back(secondsSince(t0));
          records = out.size();
        }
        const char* flagName = flags == 0 ? "ci" : flags == 1 ? "cs" : flags == 2 ? "ci ex" : flags == 3 ? "cs ex" : "?";
        std::printf("  %-10s %-5s %-9s %9.1f %9.1f %9zu\n", c.label, flagName,
                    scope == 0 ? "drawing" : scope == 1 ? "layout" : "10k ids", percentileMs(samples, 50),
                    percentileMs(samples, 99), records);
      }
    }
  }
}

// Every query kind, through the store's text copy and by a pass over the
// whole table (how the store worked before the copy), in one run.
// The whole-table scans run 5 times each (p99 = the slowest of 5), the
// narrowed ones 11 times.
void queries(StoreBenchDrawing& d, FindResultManager& manager, const YqString& table, bool before) {
  for (auto [scan, name] : {std::pair{FindResultDb::TextScan::kWholeTable, "whole-table scan (before)"},
                            std::pair{FindResultDb::TextScan::kNarrowed, "narrowed by the text copy"}}) {
    if (!before && scan == FindResultDb::TextScan::kWholeTable) continue;
    const int reps = scan == FindResultDb::TextScan::kWholeTable ? 5 : 11;
    manager.store().setTextScan(scan);
    std::printf("\n-- %s: selective queries (%d runs each)\n", name, reps);
    queryTable(d, manager, table, kSelective, std::size(kSelective), {0u, 1u, 2u, 3u}, reps);
    std::printf("\n-- %s: broad queries (%d runs each)\n", name, reps);
    queryTable(d, manager, table, kBroad, std::size(kBroad), {0u, 1u}, reps);
  }
}

// A query of 250,000 records: the whole list, and its first page of 1,000
// rows and every page joined.
void largeResult(FindResultManager& manager, const YqString& table, bool before) {
  for (auto [scan, name] : {std::pair{FindResultDb::TextScan::kWholeTable, "whole-table scan (before)"},
                            std::pair{FindResultDb::TextScan::kNarrowed, "narrowed by the text copy"}}) {
    if (!before && scan == FindResultDb::TextScan::kWholeTable) continue;
    manager.store().setTextScan(scan);
    std::vector<double> whole, first, all;
    size_t records = 0, firstRecords = 0, pages = 0, paged = 0;
    for (int r = 0; r < 5; ++r) {
      std::vector<TextHit> out;
      Clock::time_point t0 = Clock::now();
      manager.queryAll(table, u"R", 0, out);
      whole.push_back(secondsSince(t0));
      records = out.size();
      FindResultPageKey key, next;
      // The store keeps the last query's candidates for its next page: a
      // page of another text first, so this first page finds them anew.
      manager.queryPage(table, u"o", 0, {}, nullptr, key, 1, out, next);
      t0 = Clock::now();
      manager.queryPage(table, u"R", 0, {}, nullptr, key, 1000, out, next);
      first.push_back(secondsSince(t0));
      firstRecords = out.size();
      if (scan == FindResultDb::TextScan::kWholeTable) continue;  // each page scans the table
      t0 = Clock::now();
      pages = paged = 0;
      for (key = {};; key = next) {
        manager.queryPage(table, u"R", 0, {}, nullptr, key, 1000, out, next);
        if (out.empty()) break;
        ++pages;
        paged += out.size();
      }
      all.push_back(secondsSince(t0));
    }
    std::printf("  %-26s whole list p50 %7.1f ms (%zu records)   first page p50 %6.1f ms (%zu records)", name,
                percentileMs(whole, 50), records, percentileMs(first, 50), firstRecords);
    if (!all.empty()) std::printf("   all %zu pages p50 %7.1f ms (%zu records)", pages, percentileMs(all, 50), paged);
    std::printf("\n");
  }
}

// The same scans through SQLite's own LIKE (case-sensitive, escaped) for
// comparison with the match function.
void likeComparison(FindResultDb& store, const YqString& table) {
  const std::string name = yq::toUtf8(table);
  const struct {
    const char* label;
    std::string sql;
  } variants[] = {
      {"LIKE '%房间%' (cs)", "SELECT COUNT(*) FROM " + name + " WHERE m_strTextForDis LIKE '%房间%' ESCAPE '\\';"},
      {"match '房间' (cs)", "SELECT COUNT(*) FROM " + name + " WHERE yqfind_match(m_strTextForDis, '房间', 1);"},
      {"match '房间' (ci)", "SELECT COUNT(*) FROM " + name + " WHERE yqfind_match(m_strTextForDis, '房间', 0);"},
      {"LIKE '%Room 123%' (cs)",
       "SELECT COUNT(*) FROM " + name + " WHERE m_strTextForDis LIKE '%Room 123%' ESCAPE '\\';"},
      {"match 'Room 123' (cs)",
       "SELECT COUNT(*) FROM " + name + " WHERE yqfind_match(m_strTextForDis, 'Room 123', 1);"},
      {"match 'Room 123' (ci)",
       "SELECT COUNT(*) FROM " + name + " WHERE yqfind_match(m_strTextForDis, 'Room 123', 0);"},
  };
  store.execute("PRAGMA case_sensitive_like = 1;");
  for (const auto& v : variants) {
    std::vector<double> samples;
    std::string count;
    for (int r = 0; r < 7; ++r) {
      const Clock::time_point t0 = Clock::now();
      store.queryScalar(v.sql, count);
      samples.push_back(secondsSince(t0));
    }
    std::printf("  %-26s p50 %7.1f ms  (%s rows)\n", v.label, percentileMs(samples, 50), count.c_str());
  }
}

// Forwards text edits to the synchronisation, as the reactor does.
class EditReactor : public YqDbDatabaseReactor {
 public:
  EditReactor(FindResultSync& sync, YqString table) : m_sync(sync), m_table(std::move(table)) {}
  void objectModified(const YqDbDatabase*, const YqDbObject* obj) override {
    if (const auto* ent = YqDbEntity::cast(obj); ent && FindResultSync::isTextBearing(ent))
      m_sync.entityModified(m_table, *ent);
  }

 private:
  FindResultSync& m_sync;
  YqString m_table;
};

void editCost(StoreBenchDrawing& d, FindResultManager& manager, const YqString& table, const char* label) {
  FindResultSync sync(manager);
  EditReactor reactor(sync, table);
  d.db->addReactor(&reactor);
  std::vector<double> samples;
  for (int i = 0; i < 15; ++i) {
    const YqDbObjectId id = d.topTexts[(static_cast<size_t>(i) * 7919) % d.topTexts.size()];
    const Clock::time_point t0 = Clock::now();
    {
      YqDbObjectPointer<YqDbText> t(id, YqDb::kForWrite);
      t->setTextString(u"edited " + yq::fromUtf8(std::to_string(i)));
    }
    samples.push_back(secondsSince(t0));
  }
  std::printf("  %-44s p50 %8.1f ms  p99 %8.1f ms  (15 edits)\n", label, percentileMs(samples, 50),
              percentileMs(samples, 99));
  samples.clear();
  for (int i = 0; i < 15; ++i) {
    const YqDbObjectId id = d.topTexts[(static_cast<size_t>(i) * 104729) % d.topTexts.size()];
    YqDbObjectPointer<YqDbText> t(id, YqDb::kForRead);
    const Clock::time_point t0 = Clock::now();
    sync.entityModified(table, *t.get());
    samples.push_back(secondsSince(t0));
  }
  std::printf("  %-44s p50 %8.1f ms  p99 %8.1f ms\n", "  the synchronisation alone", percentileMs(samples, 50),
              percentileMs(samples, 99));
  samples.clear();
  for (int i = 0; i < 15; ++i) {
    const YqDbObjectId id = d.topTexts[(static_cast<size_t>(i) * 104729) % d.topTexts.size()];
    const Clock::time_point t0 = Clock::now();
    manager.store().countHits(table, id);
    samples.push_back(secondsSince(t0));
  }
  std::printf("  %-44s p50 %8.1f ms\n", "  one countHits", percentileMs(samples, 50));
  samples.clear();
  for (int i = 0; i < 2; ++i) {
    const Clock::time_point t0 = Clock::now();
    {
      YqDbObjectPointer<YqDbText> t(d.doorText, YqDb::kForWrite);
      t->setTextString(i ? u"门 door" : u"门 door 2");
    }
    samples.push_back(secondsSince(t0));
  }
  std::printf("  %-44s p50 %8.1f ms  (a text in a block with %zu references)\n", "  text of block \"Door\"",
              percentileMs(samples, 50), d.topTexts.size() * 3);
  d.db->removeReactor(&reactor);
}

}  // namespace

int main(int argc, char** argv) {
  const size_t maxTexts = argc > 1 ? static_cast<size_t>(std::atoll(argv[1])) : 1000000;
  const std::string parts = argc > 2 ? argv[2] : "imqe";
  std::printf("result store benchmark\n");
  StoreBenchDrawing big;
  for (size_t texts : {size_t{10000}, size_t{100000}, size_t{1000000}}) {
    if (texts > maxTexts) break;
    const bool last = texts * 10 > maxTexts;
    if (parts.find('i') == std::string::npos && !last) continue;
    const Clock::time_point t0 = Clock::now();
    StoreBenchDrawing d = StoreBenchDrawing::make(texts);
    std::printf("\n== indexing %zu texts (drawing built in %.2f s)\n", texts, secondsSince(t0));
    if (parts.find('i') != std::string::npos) indexing(texts, d, parts.find('m') != std::string::npos);
    big = std::move(d);
  }
  if (parts.find_first_of("qnle") == std::string::npos) return 0;

  FindResultDb store;
  FindResultManager manager(store);
  const YqString table = tableFor(2);
  manager.ensureTable(table);
  // As the palette indexes: on the worker, which then makes the lookup
  // indexes while the table is already searched.
  Clock::time_point t0 = Clock::now();
  manager.startIndexing(table, *big.db);
  manager.waitForIndex(table);
  const FindResultIndexer::Result r = *manager.indexResult(table);
  std::printf("\n== the %zu-row table indexed on the worker in %.2f s\n", r.rows, secondsSince(t0));
  if (parts.find('e') != std::string::npos) {
    t0 = Clock::now();
    FindResultSync sync(manager);
    YqDbObjectPointer<YqDbText> t(big.topTexts[1], YqDb::kForWrite);
    t->setTextString(u"Room 1");  // as it was: the queries below find what they did
    sync.entityModified(table, *t.get());
    std::printf("  first edit at once                %8.1f ms (waits for the lookup index being made)\n",
                secondsSince(t0) * 1000.0);
  }
  t0 = Clock::now();
  store.ensureLookupIndexes(table);
  std::printf("  lookup indexes ready              %8.1f ms later\n", secondsSince(t0) * 1000.0);
  const bool before = parts.find('q') != std::string::npos;
  if (before || parts.find('n') != std::string::npos) {
    std::printf("\n== queries on the %zu-row table (p99 = the slowest run)\n", r.rows);
    queries(big, manager, table, before);
  }
  if (before || parts.find_first_of("nl") != std::string::npos) {
    std::printf("\n== a query of every \"R\" (case-insensitive; p50 of 5)\n");
    largeResult(manager, table, before);
    if (before) {
      std::printf("\n== LIKE against the match function (whole table, p50 of 7)\n");
      likeComparison(store, table);
    }
  }
  if (parts.find('e') == std::string::npos) return 0;

  std::printf("\n== one edited text on the %zu-row table (edit + synchronisation)\n", r.rows);
  manager.store().setTextScan(FindResultDb::TextScan::kNarrowed);
  editCost(big, manager, table, "top-level text, later edits");
  return 0;
}
