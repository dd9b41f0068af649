#pragma once
// FindResultManager: the result store as the search windows, the -FIND
// command and the synchronisation see it: the tables of the documents, the
// drawing indexer on a worker thread, the three text queries and the reset.
//
// Locks (in this order when several are taken):
//   1. the manager lock: held by an indexer for its whole walk and by each
//      text query for its whole run, so a query waits for a walk;
//   2. the state lock: the list of tables, the name cache and the indexer
//      jobs; held only briefly, never around a walk or a query;
//   3. the database lock of the store (FindResultDb).
// A query of a table whose indexer was started also waits until that
// indexer has finished (it may not have taken the manager lock yet).
//
// Threads: everything but the indexer runs on the main thread. REQUIRES
// for the queries, waitForIndex, removeTable, forgetDocument and reset: the
// main thread holds no object of an indexed drawing open for write (an
// indexer may be waiting for that drawing's read lock). What a window shows
// of an indexer (progress, the end) reaches it on the main thread through
// the main-thread queue (YqEdMainThread.h): see IndexListener. A wait on
// the main thread (waitForIndex, a query waiting for its table) runs that
// queue meanwhile, so progress is shown while a command waits.
//
// Lifecycle of a document's table: prepareDocument (or ensureTable then
// startIndexing) creates it once and starts its indexer once; the
// synchronisation keeps it current; removeTable or forgetDocument drops it;
// reset() drops everything and deletes the store file (the next use opens
// a new, empty one).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

#include "FindResultIndexer.h"
#include "FindResultPageKey.h"
#include "TextHit.h"
#include "YqTextSpan.h"

class FindResultDb;
class YqApDocument;
class YqDbDatabase;

class FindResultManager {
 public:
  enum class IndexState { kNone, kRunning, kDone, kFailed };
  // Called on the indexer's thread when its walk has ended (rows
  // committed); post to the main thread from there.
  using IndexDone = std::function<void(const YqString& table, const FindResultIndexer::Result& result)>;

  // Told on the main thread how indexers advance: a progress bar, the
  // refresh when a table is complete. Each call is posted by the indexer's
  // thread and runs in the order posted; the listener in place when it runs
  // is called (none: nothing).
  struct IndexListener {
    std::function<void(const YqString& table, size_t done, size_t total)> progress;
    std::function<void(const YqString& table, const FindResultIndexer::Result& result)> finished;
  };

  // Uses store (not owned) and opens it.
  explicit FindResultManager(FindResultDb& store);
  // Stops and joins running indexers and withdraws what they posted.
  ~FindResultManager();
  FindResultManager(const FindResultManager&) = delete;
  FindResultManager& operator=(const FindResultManager&) = delete;

  // The process-wide manager with its own store, made on first use.
  static FindResultManager& instance();
  // That manager when it has been made, else null (makes nothing).
  static FindResultManager* existingInstance();

  FindResultDb& store() { return m_store; }

  // ---- tables
  // The table name of doc (FindResultTableName), computed once per
  // document identity; empty for null.
  YqString tableNameForDocument(const YqApDocument* doc);
  YqString tableNameForCurrentDocument();
  // Opens the store when needed and creates the table unless this manager
  // created it already. True when the table is listed afterwards.
  bool ensureTable(const YqString& table);
  // Stops the table's indexer, drops the table and unlists it.
  void removeTable(const YqString& table);
  bool hasTable(const YqString& table) const;
  std::vector<YqString> tables() const;  // in order of creation
  // The document goes away: its table as removeTable, and its name is
  // forgotten (a later document at the same address gets its own).
  void forgetDocument(const YqApDocument* doc);
  // Drops table and forgets every document name that maps to it (for a
  // document that is already being destroyed and cannot be read).
  void forgetTable(const YqString& table);

  // ---- indexing
  // Creates doc's table and starts its indexer, once per table. True when
  // an indexer was started by this call.
  bool prepareDocument(YqApDocument* doc, IndexDone done = {});
  // Starts a worker thread that indexes drawing into table (which must be
  // listed); false when one was started for the table before.
  bool startIndexing(const YqString& table, const YqDbDatabase& drawing, IndexDone done = {});
  // Indexes on the calling thread (holding the manager lock).
  FindResultIndexer::Result indexDrawing(const YqString& table, const YqDbDatabase& drawing);
  // The same for the current document into its table (made when needed).
  FindResultIndexer::Result indexCurrentDrawing();
  IndexState indexState(const YqString& table) const;
  // What the table's indexer reported once it has ended (what it cut, say);
  // nothing while it runs or when none was started.
  std::optional<FindResultIndexer::Result> indexResult(const YqString& table) const;
  bool isIndexing(const YqString& table) const;
  // Blocks until the table's indexer has ended (on the main thread: runs
  // posted work meanwhile); true when it succeeded or none was started.
  bool waitForIndex(const YqString& table);
  // Main thread only.
  void setIndexListener(IndexListener listener);
  // Settings given to later indexers (model name, batch size, constraint
  // query).
  void setIndexerSettings(FindResultIndexer::Settings settings);
  FindResultIndexer::Settings indexerSettings() const;

  // Synchronisation while a table is being indexed: an entity whose rows
  // were written by the synchronisation is left out by the indexer.
  void noteWrittenDuringIndex(const YqString& table, YqDbObjectId id);

  // ---- text queries
  // Store query flags: bit 1 case-sensitive, bit 2 exact whole text.
  // Results are in m_id order, one record per occurrence (occurrence
  // expansion: a row whose text holds the search text n times is followed
  // by n - 1 copies numbered 1 .. n - 1 in m_nTextNumber). True when the
  // query ran (an empty search text gives no rows and true).
  bool queryAll(const YqString& table, YqStringView text, uint32_t flags, std::vector<TextHit>& out);
  bool queryInLayout(const YqString& table, YqStringView layoutName, YqStringView text, uint32_t flags,
                     std::vector<TextHit>& out);
  // Rows of the layout whose m_id, else m_idBelong, else m_idOutermostBlk
  // is one of ids. With no ids, out is left untouched.
  bool queryInSelection(const YqString& table, const std::vector<YqDbObjectId>& ids,
                        YqStringView layoutName, YqStringView text, uint32_t flags,
                        std::vector<TextHit>& out);
  // One page of a query: the rows after `after` in the order of the whole
  // query (queryAll without layoutName and ids, queryInLayout with
  // layoutName, queryInSelection with ids), at most limit rows, each
  // expanded into its occurrences; next is where the page ends (after when
  // it is empty). Reading pages from a default key on, each after the last
  // one's next, until one is empty, gives the whole query's list. For the
  // first hits of a query that matches many rows without reading them all.
  bool queryPage(const YqString& table, YqStringView text, uint32_t flags, YqStringView layoutName,
                 const std::vector<YqDbObjectId>* ids, const FindResultPageKey& after, size_t limit,
                 std::vector<TextHit>& out, FindResultPageKey& next);
  // The expansion step on its own.
  static void expandOccurrences(YqStringView text, uint32_t flags, std::vector<TextHit>& hits);
  // Where the occurrences that expansion counts lie in hitText (a record's
  // m_strTextForDis), in order: record k of a text is occurrence k.
  static std::vector<YqTextSpan> occurrenceSpans(YqStringView text, uint32_t flags, YqStringView hitText);

  // Stops every indexer, withdraws what they posted, closes the store (its
  // file goes), forgets every table. True.
  bool reset();

  // The localised name of the model layout (the text ModelLayout, "模型").
  static YqString modelLayoutName();

 private:
  struct Job;
  bool query(const YqString& table, YqStringView text, uint32_t flags, YqStringView layoutName,
             std::vector<TextHit>& out, const std::vector<YqDbObjectId>* ids = nullptr);
  std::shared_ptr<Job> job(const YqString& table) const;
  void stopJob(const std::shared_ptr<Job>& job);
  void stopAllJobs();
  // Posts to the listener from an indexer's thread.
  void postProgress(const YqString& table, size_t done, size_t total);
  void postFinished(const YqString& table, const FindResultIndexer::Result& result);

  FindResultDb& m_store;
  std::mutex m_lock;  // the manager lock

  mutable std::mutex m_stateLock;
  std::vector<YqString> m_tables;
  std::map<int64_t, YqString> m_names;  // document identity -> table name
  std::map<YqString, std::shared_ptr<Job>> m_jobs;
  FindResultIndexer::Settings m_settings;
  IndexListener m_listener;  // main thread only
};
