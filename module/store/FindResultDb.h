#pragma once
// FindResultDb: the result store's SQLite connection and every statement
// run on it.
//
// State:
//   closed --open()--> open --close()--> closed
//   open() makes a new private folder (FindResultFolder) and an empty file
//   in it, opens it (read-write, create, no-mutex, private cache), sets the
//   pragmas of a throw-away index (no fsync, journal in memory), registers
//   the match function (FindResultMatch) and makes the in-memory table
//   temp.yqfind_selection(id) that a selection query fills. close() closes the
//   connection and removes the folder with the file: nothing survives a
//   close, and the next open starts empty.
//
// Invariants:
//   1. m_db != null exactly while open; the folder exists while open.
//   2. Every SQLite call happens under m_lock (the database lock); SQLite's
//      own locking is off, so this lock is the only serialisation. The lock
//      is never held while calling back into other code. The one exception
//      to "under m_lock" is the second half of a large query: it runs on a
//      thread of its own through the reader connection (FindResultReader)
//      while the caller holds m_lock and waits for it, with no transaction
//      open on m_db.
//   3. Lock order where both are taken: the manager lock
//      (FindResultManager) first, then m_lock.
//   4. Every value from a drawing or a user is a bound parameter. Table
//      names are pasted only when FindResultTableName::isValid; any other
//      name fails the operation.
//   5. Every write of several rows runs in one transaction; a failed step
//      rolls the transaction back.
//   6. Each table made by createTable (or queried) has a narrow in-memory
//      copy (FindResultTextIndex) that text queries narrow their reads
//      with. SQLite's update hook drops deleted rows from it; every insert
//      and text update is recorded in it with the values written; a write
//      that cannot be paired with its values, a rollback or a failed
//      statement invalidates it, and it is read again from the table
//      before its next use.
//
// Failures are reported only by results (false, 0, -1); nothing is shown.
// Every operation on a closed store fails (countHits answers -1).
// Threads: any; operations are serialised by the database lock.
#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "FindResultPageKey.h"
#include "FindResultTextIndex.h"
#include "TextHit.h"
#include "TextQueryOptions.h"

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;
class FindResultFolder;
class FindResultReader;
class FindResultStatement;

class FindResultDb {
 public:
  // How insertHits writes rows: one prepared single-row statement run per
  // row, or (the default, measured faster) statements of kRowsPerStatement
  // rows with the remainder row by row. Both bind every value, run inside
  // one transaction per call and keep their prepared statements.
  enum class InsertMode { kSingleRow, kMultiRow };
  static constexpr int kRowsPerStatement = 900;  // 35 values each, under SQLite's limit
  // How a text query finds its rows: through the table's text copy
  // (default), or by running the match function over every row of the
  // table, the way the store worked before it had the copy (kept for
  // comparisons). Both give the same rows.
  enum class TextScan { kNarrowed, kWholeTable };

  FindResultDb();
  ~FindResultDb();  // closes
  FindResultDb(const FindResultDb&) = delete;
  FindResultDb& operator=(const FindResultDb&) = delete;

  // ---- connection and tables
  bool open();  // true when open (also when it already was)
  // Why the last open failed (the folder or SQLite's message); empty after
  // a successful one.
  std::string openError() const;
  void close();
  bool isOpen() const;
  // The store file's path (empty while closed).
  std::string path() const;

  bool createTable(const YqString& table);
  bool dropTable(const YqString& table);
  // Number of tables of that name (0 or 1); 0 for an empty or invalid name.
  int tableExists(const YqString& table);
  // Indexes on m_id, m_idBelong and m_idOutermostBlk, made once per table:
  // the row operations of the synchronisation find an object's rows through
  // them instead of scanning the table (on 1M rows: well under a
  // millisecond instead of about 100 ms per edit). Kept up while rows are
  // inserted they would double the indexer's time, so the manager makes
  // them on the indexer's thread once its walk has ended, and the first
  // edit makes what is still missing. One index per hold of the database
  // lock: a query or edit meanwhile waits for one index at most. With
  // cancel, stops between indexes once it is true (false). Not while a
  // batch is open on another thread (false).
  bool ensureLookupIndexes(const YqString& table, const std::atomic<bool>* cancel = nullptr);
  // Runs statement text (built only from constants and valid table names).
  bool execute(const std::string& sql);
  // Runs a query; true when it ran to its end; out is the first column of
  // the last row.
  bool queryScalar(const std::string& sql, std::string& out);

  // ---- rows
  // Writes the hits (with a non-null filter only those whose m_idBelong is
  // the filter) in one transaction. True when every row was written (also
  // when nothing was left to write).
  bool insertHits(const YqString& table, const std::vector<TextHit>& hits,
                  YqDbObjectId filter = YqDbObjectId());
  void setInsertMode(InsertMode mode);
  // Deletes the rows of the object, of everything reached through it, and
  // of everything that has it as outermost container.
  bool deleteObjectHits(const YqString& table, YqDbObjectId id);
  // Rewrites every column but m_id of the row(s) of object id whose
  // m_nIndex, m_idBelong, m_idOutermostBlk, m_entType, m_nTextType and
  // m_nTextSort equal the hit's.
  bool updateHit(const YqString& table, YqDbObjectId id, const TextHit& hit);
  // Deletes every row of object id (m_id) and writes hits in their place,
  // in one transaction.
  bool replaceObjectHits(const YqString& table, YqDbObjectId id, const std::vector<TextHit>& hits);
  // Deletes the rows made by visiting the entity top that lies directly in
  // a layout (its own rows and every row with it as outermost container)
  // and writes hits in their place, in one transaction.
  bool replaceTopLevelHits(const YqString& table, YqDbObjectId top, const std::vector<TextHit>& hits);
  // replaceTopLevelHits for many entities at once: every row made by
  // visiting each of tops goes, hits (the visits of all of them) are
  // written, in one transaction.
  bool replaceTopLevelHitsOf(const YqString& table, const std::vector<YqDbObjectId>& tops,
                             const std::vector<TextHit>& hits);
  // Rows of the object; -1 when closed or the name is invalid.
  int countHits(const YqString& table, YqDbObjectId id);
  // Every row; -1 when closed or the name is invalid.
  int64_t rowCount(const YqString& table);

  // Where a row of an object was reached and which of the object's texts it
  // holds (selectRowPaths).
  struct RowPath {
    int64_t rowId = 0;
    YqDbObjectId belong;
    YqDbObjectId outermost;
    int64_t index = 0;  // m_nIndex
    int32_t kind = 0;   // m_entType
    int32_t textType = 0;
    int32_t textSort = 0;
    int32_t hidden = 0;  // m_FilteredInvisible
  };
  // Those of the object's rows, in row order; true when the statement
  // finished cleanly.
  bool selectRowPaths(const YqString& table, YqDbObjectId id, std::vector<RowPath>& out);
  // The object's rows get the texts of hits in place, in one transaction:
  // every row whose m_nIndex, m_entType, m_nTextType and m_nTextSort equal a
  // hit's takes its columns other than the layout, containers, transform
  // and hidden marks. written receives the path of every row written (as
  // it stands), objectRows the number of the object's rows, written or
  // not. For an object reached through many references whose rows keep
  // their paths: no row moves, no lookup index changes.
  bool retextObjectHits(const YqString& table, YqDbObjectId id, const std::vector<TextHit>& hits,
                        std::vector<RowPath>& written, int64_t& objectRows);
  // Each (row number, marks) sets that row's hidden marks, in one
  // transaction.
  bool setRowMarks(const YqString& table, const std::vector<std::pair<int64_t, int32_t>>& marks);
  // Rows of the object in m_id order; true when at least one was read.
  bool selectById(const YqString& table, YqDbObjectId id, std::vector<TextHit>& out);
  // Rows whose text matches (FindResultMatch) in the options' layout (all
  // layouts when empty), in m_id order; appended to out. With ids, only
  // rows whose m_id, m_idBelong or m_idOutermostBlk is one of them (null
  // ids select nothing). True when the statement finished cleanly.
  bool selectByText(const YqString& table, YqStringView text, const TextQueryOptions& options,
                    std::vector<TextHit>& out, const std::vector<YqDbObjectId>* ids = nullptr);
  // selectByText from after on, at most limit rows (the rows in the same
  // order the whole query gives them); next is where the page ends (after
  // when none was read). True when the statement finished cleanly.
  bool selectPageByText(const YqString& table, YqStringView text, const TextQueryOptions& options,
                        const FindResultPageKey& after, size_t limit, std::vector<TextHit>& out, FindResultPageKey& next,
                        const std::vector<YqDbObjectId>* ids = nullptr);
  void setTextScan(TextScan scan);
  bool selectByLayer(const YqString& table, YqDbObjectId layerId, std::vector<TextHit>& out);
  // Every row, in row order (tests and checks).
  bool selectAll(const YqString& table, std::vector<TextHit>& out);
  // m_idOutermostBlk of the rows whose m_idBelong is container (the last
  // row wins); true when at least one row was read.
  bool selectOutermostBlock(const YqString& table, YqDbObjectId container, YqDbObjectId& out);

  // The distinct outermost containers (not null) of the rows whose m_id or
  // m_idBelong is container (of every row for a null container), in
  // ascending order; true when the statement finished cleanly.
  bool selectOutermostBlocks(const YqString& table, YqDbObjectId container, std::vector<YqDbObjectId>& out);
  // The distinct objects (m_id) of the rows of text kind kind, in ascending
  // order; true when the statement finished cleanly.
  bool selectIdsOfKind(const YqString& table, int32_t kind, std::vector<YqDbObjectId>& out);

  // Hidden mark 4 of every row on the layer set (hidden) or cleared,
  // keeping the other marks; only rows that differ are written; one
  // transaction.
  bool setLayerHidden(const YqString& table, YqDbObjectId layerId, bool hidden);
  // Per object id: (wanted, stored) value of m_FilteredInvisible. Reads the
  // stored values (entries are added for ids found), then sets every row of
  // each id whose stored value differs to the wanted one, in one
  // transaction that is rolled back when a step fails. True when nothing
  // was to be written or everything was.
  bool syncFilteredInvisible(const YqString& table,
                             std::map<YqDbObjectId, std::pair<int32_t, int32_t>>& values);

  // A batch: the writes until endBatch share one transaction, each call's
  // own transaction a savepoint in it, so many small writes commit once.
  // Main thread; batches do not nest (false when one is open or the store
  // is closed). endBatch commits (false, rolled back, when that fails).
  bool beginBatch();
  bool endBatch();

 private:
  bool openLocked();
  void closeLocked();
  bool execLocked(const char* sql);
  // A call's transaction: its own, or a savepoint of the open batch.
  // REQUIRES: m_lock held.
  bool beginLocked();
  bool commitLocked();
  void rollbackLocked();
  bool insertLocked(const std::string& table, const std::vector<TextHit>& hits, YqDbObjectId filter);
  // The selection's ids in temp.yqfind_selection. REQUIRES: m_lock held.
  bool fillSelectionLocked(const std::vector<YqDbObjectId>& ids);
  // The table's text copy, read from the table when it is not valid; null
  // when it cannot narrow (given up, or it could not be read).
  // REQUIRES: m_lock held.
  FindResultTextIndex* textIndexLocked(const std::string& table);
  // The text copy when it can narrow this query (the scan is narrowed, the
  // query's folded text narrows, the copy is usable), with the folded text
  // in folded; null otherwise. REQUIRES: m_lock held.
  FindResultTextIndex* narrowingIndexLocked(const std::string& table, YqStringView text,
                                            const TextQueryOptions& options, std::string& folded);
  // The rows that can match, in page order (object, then row number),
  // kept for the next page of the same query while the copy is unchanged;
  // null when the copy cannot narrow the query (the caller scans the
  // table). REQUIRES: m_lock held.
  const std::vector<FindResultTextIndex::Candidate>* pageCandidatesLocked(const std::string& table, YqStringView text,
                                                                          const TextQueryOptions& options);
  // Appends the matching rows of the candidates [from, to) (in page order)
  // in that order, until limit rows were read; rowIds receives each one's
  // row number. REQUIRES: m_lock held.
  bool readInPageOrderLocked(const std::string& table, YqStringView text, const TextQueryOptions& options,
                             bool selection, const FindResultTextIndex::Candidate* from,
                             const FindResultTextIndex::Candidate* to, size_t limit, std::vector<TextHit>& out,
                             std::vector<int64_t>& rowIds);
  // readInPageOrderLocked of a large query (no selection) as two halves,
  // the second read through m_reader on another thread; false (nothing
  // appended that counts) when it does not apply or a read failed.
  // REQUIRES: m_lock held.
  bool readInPageOrderTwiceLocked(const std::string& table, YqStringView text, const TextQueryOptions& options,
                                  const FindResultTextIndex::Candidate* from,
                                  const FindResultTextIndex::Candidate* to, std::vector<TextHit>& out,
                                  std::vector<int64_t>& rowIds);
  // Records the rows the last statement inserted or updated in their
  // table's copy: the i-th written row holds rows[i]; anything else
  // invalidates the copy. REQUIRES: m_lock held.
  void recordWrittenLocked(const TextHit* const* rows, size_t count, const YqDbObjectId* objectId = nullptr);
  // Invalidates the copies of rows written and not recorded.
  void settleWrittenLocked();
  void invalidateTextIndexesLocked();
  static void onRowChange(void* self, int op, const char* database, const char* table, long long rowId);
  // SQL function kNotePathFunction(id, belong, outermost, marks): answers
  // marks, and appends the row's path to m_notedPaths when it is set.
  static constexpr const char* kNotePathFunction = "yqfind_note_path";
  static void notePath(sqlite3_context* ctx, int argc, sqlite3_value** argv);
  bool selectHits(const std::string& sql, const std::vector<std::pair<int, int64_t>>& intArgs,
                  std::vector<TextHit>& out);
  // The prepared statement for sql, made on first use and kept until the
  // store closes or a table is dropped; null when it cannot be prepared.
  FindResultStatement* cachedStatement(const std::string& sql);
  // Runs the cached statement for sql with id as ?1 to its end, then
  // resets it. REQUIRES: m_lock held.
  bool runCachedWithId(const std::string& sql, YqDbObjectId id);

  mutable std::mutex m_lock;  // the database lock
  sqlite3* m_db = nullptr;
  std::string m_openError;
  std::map<std::string, std::unique_ptr<FindResultStatement>> m_statements;  // under m_lock
  std::set<YqString> m_indexed;  // tables with lookup indexes; under m_lock
  // Text copies by table name, and the rows the running statement inserted
  // or updated in a table with a copy (with that copy); under m_lock.
  std::map<std::string, std::unique_ptr<FindResultTextIndex>, std::less<>> m_textIndexes;
  std::vector<std::pair<FindResultTextIndex*, int64_t>> m_written;
  std::vector<RowPath>* m_notedPaths = nullptr;  // under m_lock
  TextScan m_textScan = TextScan::kNarrowed;
  struct PageCandidates {
    bool valid = false;
    std::string table;
    std::string folded;
    bool exact = false;
    YqString layout;
    uint64_t generation = 0;
    std::vector<FindResultTextIndex::Candidate> sorted;
  };
  PageCandidates m_pageCandidates;  // under m_lock
  // What temp.yqfind_selection holds; under m_lock.
  std::vector<YqDbObjectId> m_selection;
  bool m_selectionFilled = false;
  std::unique_ptr<FindResultFolder> m_folder;
  // Below this many candidates one connection reads them alone.
  static constexpr size_t kTwoReaderRows = 16384;
  std::unique_ptr<FindResultReader> m_reader;  // opened on first use; under m_lock
  InsertMode m_insertMode = InsertMode::kMultiRow;
  bool m_batch = false;  // a batch transaction is open; under m_lock
};
