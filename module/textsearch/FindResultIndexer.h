#pragma once
// FindResultIndexer: the drawing indexer. Walks every layout block of a
// drawing in the database's order, visits each entity that is not erased
// with the text sources (TextSourceVisitor, in the context of its layout)
// and writes the hits into one table of the store.
//
// Layout names: YqFindLayoutNames::ofBlock with the localised model name
// given in the settings; blocks without one are not walked.
//
// Batches: the walk holds the drawing's read lock (YqDbReadLock) for at most
// batchEntities top-level entities at a time. Its rows are written on a
// writer thread (FindResultRowWriter) while the walk goes on, rowsPerWrite
// at a time, and all of them before the lock is released. So whenever
// the main thread can write to the drawing, the table holds exactly the
// rows of the entities visited so far, and the row operations of the
// synchronisation (FindResultSync) stay right while a drawing is indexed.
// The layer classes are read again after every release.
//
// Limits: one drawing gives at most Settings::maxRows rows (kMaxRows by
// default): a text reached through many block references is one row per
// path, and a few kilobytes of nested blocks can reach billions of paths.
// Result says when it was cut, and how many references were too deep to
// enter.
//
// Threads: run() may run on any thread; on the main thread the read lock
// is a no-op and edits cannot interleave. The drawing must outlive run().
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "TextSourceVisitor.h"
#include "YqString.h"

class FindResultDb;
class YqDbBlockTableRecord;
class YqDbDatabase;

class FindResultIndexer {
 public:
  static constexpr size_t kMaxRows = 2'000'000;  // twice the texts of the largest drawings we aim at

  struct Settings {
    // Out of line: GCC 12 reports a false out-of-bounds read when it inlines
    // the copy of the default model name into a caller.
    Settings();
    YqString modelName;            // the model layout's localised name
    size_t batchEntities = 8192;   // top-level entities per read-lock hold
    // Rows handed to the writer thread at a time while a batch is walked;
    // 0: a multi-row statement's worth (FindResultDb::kRowsPerStatement).
    size_t rowsPerWrite = 0;
    TextSourceVisitor::ConstraintQuery constraintQuery;
    // Called on the walking thread after each batch's rows are written, with
    // the top-level entities passed so far and the number in all layouts
    // when the walk began (entities appended meanwhile are not walked).
    std::function<void(size_t done, size_t total)> progress;
    size_t maxRows = kMaxRows;
  };
  struct Result {
    bool ok = false;         // every row written, not cancelled
    bool cancelled = false;
    size_t entities = 0;     // top-level entities visited
    size_t rows = 0;         // rows written
    size_t layouts = 0;
    bool rowsCut = false;            // kMaxRows reached: later texts are missing
    size_t referencesTooDeep = 0;    // not entered (YqDbBlockReference::kMaxNesting)
  };
  // Whether a top-level entity must be left out (its rows were written by
  // the synchronisation while the walk ran).
  using SkipQuery = std::function<bool(YqDbObjectId)>;

  FindResultIndexer(FindResultDb& store, YqString table, const YqDbDatabase& drawing, Settings settings);

  // Walks the drawing; stops between batches when cancel becomes true.
  Result run(const std::atomic<bool>& cancel, const SkipQuery& skip = {});

 private:
  static constexpr size_t kSpillRows = 65536;
  // Entities of the layout blocks among blocks. REQUIRES: read lock held.
  size_t layoutEntityCount(const std::vector<YqDbObjectId>& blocks) const;

  FindResultDb& m_store;
  YqString m_table;
  const YqDbDatabase& m_drawing;
  Settings m_settings;
};
