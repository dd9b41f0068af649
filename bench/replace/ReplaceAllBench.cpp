// Replace All figures: 10k and 100k hits of mixed kinds (ReplaceBenchDrawing.h),
// a tenth of them on locked layers, on the road -FIND takes: the drawing is
// written once as DXF and read back by our reader into a document, indexed
// into the result store, followed by the synchronisation reactor; then
// timed one after another: the query, Replace All (one undo group; the
// locked layers kept locked, the answer 0), the save (our DXF writer, to a
// temporary file) and the undo of the whole Replace All; then hits on
// locked layers against hits on open ones, per hit.
//
// Usage: bench_replace_all [HITS...]   (default: 10000 100000)
// Prints figures only; nothing is judged. Times are wall clock; "cpu" is the
// process's processor time over the same span (the indexer's thread
// included). The counts after each step show the store followed the edits.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "DxfReader.h"
#include "DxfWriter.h"
#include "FindResultDocumentSync.h"
#include "FindResultManager.h"
#include "ReplaceBenchDrawing.h"
#include "SearchOptions.h"
#include "TextHit.h"
#include "TextKindNames.h"
#include "TextReplaceRun.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqResource.h"
#include "YqResourceLibrary.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr YqStringView kReplace = u"2500";

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Wall and processor time of one step.
class Span {
 public:
  Span() : m_t0(Clock::now()), m_cpu0(cpuSeconds()) {}
  double seconds() const { return std::chrono::duration<double>(Clock::now() - m_t0).count(); }
  double cpu() const { return cpuSeconds() - m_cpu0; }

 private:
  Clock::time_point m_t0;
  double m_cpu0;
};

void row(const char* step, const Span& s, size_t hits, const std::string& note = {}) {
  const double sec = s.seconds();
  std::printf("  %-26s %9.1f ms  cpu %9.1f ms  %10.0f hits/s  %s\n", step, sec * 1000.0, s.cpu() * 1000.0,
              static_cast<double>(hits) / sec, note.c_str());
}

// The answers of the user who replaces everywhere and keeps locked layers
// locked; counts the questions.
class ReplaceEverywhere : public TextReplaceQuestions {
 public:
  int lockedLayer() override {
    ++lockedAsked;
    return 0;
  }
  int block(YqStringView) override {
    ++blockAsked;
    return 0;
  }
  void externalReference(YqStringView) override {}
  int lockedAsked = 0;
  int blockAsked = 0;
};

size_t lockedLayers(const YqDbDatabase& db) {
  YqDbObjectPointer<YqDbLayerTable> table(db.layerTableId(), YqDb::kForRead);
  size_t n = 0;
  for (YqDbObjectId id : table->recordIds()) {
    YqDbObjectPointer<YqDbLayerTableRecord> layer(id, YqDb::kForRead);
    n += layer && layer->isLocked();
  }
  return n;
}

class Store {
 public:
  explicit Store(const YqString& table) : m_table(table) {}
  // -FIND's query: the whole drawing, hidden hits dropped.
  std::vector<TextHit> query(YqStringView text) const {
    std::vector<TextHit> hits;
    if (!FindResultManager::instance().queryAll(m_table, text, kFlags, hits))
      throw std::runtime_error("query failed");
    TextKindNames::dropHidden(hits);
    return hits;
  }
  std::string counts() const {
    return std::to_string(query(ReplaceBenchDrawing::kFind).size()) + " \"" + yq::toUtf8(ReplaceBenchDrawing::kFind) +
           "\", " + std::to_string(query(kReplace).size()) + " \"" + yq::toUtf8(kReplace) + "\" in the store";
  }
  static inline const uint32_t kFlags = SearchOptions::forPalette(false, false).queryFlags();

 private:
  YqString m_table;
};

// Hits on locked layers against hits on open ones (up to 1000 of each,
// from a new query), each set replaced in an undo group of its own and
// undone again: a locked hit unlocks and relocks its layer, which must
// cost no pass over the store.
void lockedAgainstOpen(YqDbDatabase& db, const Store& store, const TextReplaceRequest& request) {
  std::vector<TextHit> locked, open;
  for (const TextHit& h : store.query(ReplaceBenchDrawing::kFind)) {
    std::vector<TextHit>& to = h.m_bLayerLock ? locked : open;
    if (to.size() < 1000) to.push_back(h);
  }
  for (const auto& [name, set] : {std::pair{"  of them on locked layers", &locked}, {"  of them on open layers", &open}}) {
    ReplaceEverywhere ask;
    TextReplaceState state;
    const Span s;
    db.startUndoGroup();
    {
      const FindResultSyncBatch batch;  // as -FIND All runs it
      TextReplaceRun(state, ask, request).replaceAll(*set);
    }
    db.endUndoGroup();
    char note[80];
    const double n = static_cast<double>(set->size());
    std::snprintf(note, sizeof note, "%.1f us a hit, cpu %.1f us (%zu hits)", s.seconds() * 1e6 / n,
                  s.cpu() * 1e6 / n, set->size());
    row(name, s, set->size(), note);
    if (db.undo() != Yqx::eOk) throw std::runtime_error("undo failed");
  }
}

void run(size_t wanted, const fs::path& dir) {
  const size_t expected = ReplaceBenchDrawing::hitsFor(wanted);
  std::printf("\n== Replace All of %zu hits (%zu on locked layers)\n", expected,
              expected / ReplaceBenchDrawing::kHitsPerUnit);
  const std::string file = (dir / ("replace_" + std::to_string(expected) + ".dxf")).string();
  std::string err;
  {
    const Span s;
    const std::unique_ptr<YqDbDatabase> made = ReplaceBenchDrawing::make(wanted);
    if (yqdxf::writeDxfFile(*made, file, &err) != Yqx::eOk) throw std::runtime_error("write: " + err);
    std::printf("  drawing made and written in %.2f s (%.1f MB)\n", s.seconds(),
                static_cast<double>(fs::file_size(file)) / 1e6);
  }

  YqApDocument* doc = nullptr;
  {
    const Span s;
    yqdxf::DxfError dxfErr;
    std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(file, &dxfErr);
    if (!db) throw std::runtime_error("read failed: " + file);
    doc = yqDocManagerPtr()->adoptDocument(std::move(db), yq::fromUtf8(file));
    row("read (our DXF reader)", s, expected);
  }
  YqDbDatabase& db = *doc->database();
  FindResultManager& manager = FindResultManager::instance();
  const YqString table = manager.tableNameForDocument(doc);
  {
    const Span s;
    if (!manager.prepareDocument(doc) || !manager.waitForIndex(table)) throw std::runtime_error("index failed");
    FindResultDocumentSync::instance().follow(doc);
    row("index into the store", s, expected);
  }
  const Store store(table);

  std::vector<TextHit> hits;
  {
    const Span s;
    hits = store.query(ReplaceBenchDrawing::kFind);
    row("query", s, hits.size(), std::to_string(hits.size()) + " hits (" + std::to_string(expected) + " made)");
  }

  ReplaceEverywhere ask;
  TextReplaceState state;
  TextReplaceRequest request;
  request.find = ReplaceBenchDrawing::kFind;
  request.replace = kReplace;
  request.optionWord = SearchOptions::forPalette(false, false).matchOptionWord();
  const size_t lockedBefore = lockedLayers(db);
  {
    const Span s;
    db.startUndoGroup();
    {
      const FindResultSyncBatch batch;  // as -FIND All runs it
      TextReplaceRun(state, ask, request).replaceAll(hits);
    }
    db.endUndoGroup();
    row("Replace All", s, hits.size(),
        std::to_string(state.changedObjects) + " objects changed; asked " + std::to_string(ask.lockedAsked) +
            " locked, " + std::to_string(ask.blockAsked) + " block; locked layers " +
            std::to_string(lockedBefore) + " -> " + std::to_string(lockedLayers(db)));
  }
  std::printf("  %-26s %s\n", "", store.counts().c_str());

  {
    const fs::path saved = dir / ("replaced_" + std::to_string(expected) + ".dxf");
    const Span s;
    if (yqdxf::writeDxfFile(db, saved.string(), &err) != Yqx::eOk) throw std::runtime_error("save: " + err);
    char size[32];
    std::snprintf(size, sizeof size, "%.1f MB", static_cast<double>(fs::file_size(saved)) / 1e6);
    row("save (our DXF writer)", s, hits.size(), size);
  }

  {
    const Span s;
    if (db.undo() != Yqx::eOk) throw std::runtime_error("undo failed");
    row("undo of Replace All", s, hits.size());
  }
  std::printf("  %-26s %s\n", "", store.counts().c_str());
  std::printf("  Replace All again, in two parts:\n");
  lockedAgainstOpen(db, store, request);
  yqDocManagerPtr()->closeDocument(doc);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<size_t>(std::atoll(argv[i])));
  if (sizes.empty()) sizes = {10000, 100000};
  yqutSetResourceLanguage(kYqResChinese);
  char dirTemplate[] = "/tmp/yq_replace_bench_XXXXXX";
  const char* tmp = mkdtemp(dirTemplate);
  if (!tmp) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path dir(tmp);
  int status = 0;
  std::printf("Replace All benchmark (find \"%s\", replace \"%s\"; files in %s)\n",
              yq::toUtf8(ReplaceBenchDrawing::kFind).c_str(), yq::toUtf8(kReplace).c_str(), tmp);
  try {
    for (size_t hits : sizes) run(std::max<size_t>(hits, 1), dir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_replace_all: %s\n", e.what());
    status = 1;
  }
  FindResultDocumentSync::instance().releaseAll();
  yqDocManagerPtr()->closeAll();
  FindResultManager::instance().reset();
  fs::remove_all(dir);
  return status;
}
