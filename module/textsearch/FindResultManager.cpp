// FindResultManager: tables, indexer jobs and reset. The text queries are in
// FindResultManagerQuery.cpp.
#include "FindResultManager.h"

#include <algorithm>

#include "FindResultDb.h"
#include "FindResultTableName.h"
#include "YqApDocument.h"
#include "YqEdMainThread.h"
#include "YqFindRes.h"

// One indexer run. state and written are guarded by mutex; cancel is read
// by the walk between batches.
struct FindResultManager::Job {
  YqString table;
  // Runs the indexer. stopJob joins it, except from the thread itself.
  std::thread thread;
  std::atomic<bool> cancel{false};
  std::mutex mutex;
  std::condition_variable cv;
  IndexState state = IndexState::kRunning;
  FindResultIndexer::Result result;
  // Holds ids in the asOldId form, the form the skip query looks up.
  std::unordered_set<int64_t> written;  // ids whose rows the synchronisation wrote
};

// The store is opened as soon as the manager exists.
FindResultManager::FindResultManager(FindResultDb& store) : m_store(store) { m_store.open(); }

FindResultManager::~FindResultManager() { stopAllJobs(); }

// The jobs are taken out under the state lock and stopped after it is released, so joining their
// threads never holds m_stateLock.
void FindResultManager::stopAllJobs() {
  std::map<YqString, std::shared_ptr<Job>> jobs;
  {
    std::lock_guard state(m_stateLock);
    jobs.swap(m_jobs);
  }
  for (auto& [name, j] : jobs) stopJob(j);
  // The joined threads posted their last news; none of it may run now.
  yqedCancelPostedWork(this);
}

namespace {
std::atomic<FindResultManager*> g_instance{nullptr};
}

FindResultManager* FindResultManager::existingInstance() { return g_instance.load(); }

// The store and manager are function statics, and every call publishes the manager.
// existingInstance is therefore null until instance() first runs. The localized model name is set
// once, on the first call.
FindResultManager& FindResultManager::instance() {
  static FindResultDb store;
  static FindResultManager manager(store);
  g_instance.store(&manager);
  static const bool named = [] {
    FindResultIndexer::Settings settings = manager.indexerSettings();
    settings.modelName = modelLayoutName();
    manager.setIndexerSettings(std::move(settings));
    return true;
  }();
  (void)named;
  return manager;
}

YqString FindResultManager::modelLayoutName() { return findResText(YqFindText::ModelLayout); }

// ---- tables -----------------------------------------------------------------

YqString FindResultManager::tableNameForDocument(const YqApDocument* doc) {
  if (!doc) return {};
  const int64_t identity = FindResultTableName::identityOf(doc);
  std::lock_guard state(m_stateLock);
  auto it = m_names.find(identity);
  // The name is cached per document identity, so a document keeps the same table name until it is
  // forgotten.
  if (it == m_names.end()) it = m_names.emplace(identity, FindResultTableName::forDocument(doc)).first;
  return it->second;
}

YqString FindResultManager::tableNameForCurrentDocument() { return tableNameForDocument(curDoc()); }

bool FindResultManager::ensureTable(const YqString& table) {
  // Invalid names are refused before the store is touched.
  if (!FindResultTableName::isValid(table)) return false;
  std::lock_guard state(m_stateLock);
  if (std::find(m_tables.begin(), m_tables.end(), table) != m_tables.end()) return true;
  // open is called for each new table, so tables can be created again after reset closes the
  // store.
  if (!m_store.open() || !m_store.createTable(table)) return false;
  m_tables.push_back(table);
  return true;
}

void FindResultManager::removeTable(const YqString& table) {
  // The job leaves the map first, so no later lookup finds it. It is stopped before the drop, so
  // its walk cannot write into a dropped table.
  std::shared_ptr<Job> j;
  {
    std::lock_guard state(m_stateLock);
    auto it = m_jobs.find(table);
    if (it != m_jobs.end()) {
      j = it->second;
      m_jobs.erase(it);
    }
  }
  stopJob(j);
  m_store.dropTable(table);
  std::lock_guard state(m_stateLock);
  m_tables.erase(std::remove(m_tables.begin(), m_tables.end(), table), m_tables.end());
}

bool FindResultManager::hasTable(const YqString& table) const {
  std::lock_guard state(m_stateLock);
  return std::find(m_tables.begin(), m_tables.end(), table) != m_tables.end();
}

std::vector<YqString> FindResultManager::tables() const {
  std::lock_guard state(m_stateLock);
  return m_tables;
}

void FindResultManager::forgetDocument(const YqApDocument* doc) {
  if (!doc) return;
  const YqString table = tableNameForDocument(doc);
  removeTable(table);
  std::lock_guard state(m_stateLock);
  m_names.erase(FindResultTableName::identityOf(doc));
}

void FindResultManager::forgetTable(const YqString& table) {
  removeTable(table);
  std::lock_guard state(m_stateLock);
  // Every identity mapped to this table name is erased, not just the first one.
  for (auto it = m_names.begin(); it != m_names.end();)
    it = it->second == table ? m_names.erase(it) : std::next(it);
}

// Jobs stop before the store closes. The result is always true.
bool FindResultManager::reset() {
  stopAllJobs();
  std::lock_guard state(m_stateLock);
  m_store.close();
  m_tables.clear();
  m_names.clear();
  return true;
}

// ---- indexing ---------------------------------------------------------------

void FindResultManager::setIndexerSettings(FindResultIndexer::Settings settings) {
  std::lock_guard state(m_stateLock);
  m_settings = std::move(settings);
}

FindResultIndexer::Settings FindResultManager::indexerSettings() const {
  std::lock_guard state(m_stateLock);
  return m_settings;
}

std::shared_ptr<FindResultManager::Job> FindResultManager::job(const YqString& table) const {
  std::lock_guard state(m_stateLock);
  auto it = m_jobs.find(table);
  return it == m_jobs.end() ? nullptr : it->second;
}

void FindResultManager::stopJob(const std::shared_ptr<Job>& j) {
  if (!j) return;
  j->cancel.store(true);
  // A job stopped from its own thread, for example from its done callback, is only cancelled:
  // joining itself would throw.
  if (j->thread.joinable() && j->thread.get_id() != std::this_thread::get_id()) j->thread.join();
}

bool FindResultManager::prepareDocument(YqApDocument* doc, IndexDone done) {
  if (!doc || !doc->database()) return false;
  const YqString table = tableNameForDocument(doc);
  // A document that already has a table is not indexed again until it is forgotten.
  if (hasTable(table) || !ensureTable(table)) return false;
  return startIndexing(table, *doc->database(), std::move(done));
}

bool FindResultManager::startIndexing(const YqString& table, const YqDbDatabase& drawing, IndexDone done) {
  auto j = std::make_shared<Job>();
  j->table = table;
  FindResultIndexer::Settings settings;
  {
    std::lock_guard state(m_stateLock);
    // Indexing starts only for an ensured table with no job, running or finished, still in the
    // map.
    if (std::find(m_tables.begin(), m_tables.end(), table) == m_tables.end()) return false;
    if (m_jobs.count(table)) return false;
    m_jobs.emplace(table, j);
    settings = m_settings;
  }
  settings.progress = [this, table](size_t done, size_t total) { postProgress(table, done, total); };
  // Capturing j keeps the Job alive after removeTable drops it from the map. drawing is captured
  // by reference.
  j->thread = std::thread([this, j, &drawing, settings = std::move(settings), done = std::move(done)] {
    FindResultIndexer::Result result;
    {
      // m_lock lets only one indexer run use the store at a time, including indexDrawing.
      std::lock_guard manager(m_lock);
      FindResultIndexer indexer(m_store, j->table, drawing, settings);
      result = indexer.run(j->cancel, [&j](YqDbObjectId id) {
        std::lock_guard guard(j->mutex);
        return j->written.count(id.asOldId()) > 0;
      });
    }
    {
      std::lock_guard guard(j->mutex);
      j->result = result;
      // The state is set under the job mutex before the notify, so waiters see the final state.
      j->state = result.ok ? IndexState::kDone : IndexState::kFailed;
    }
    j->cv.notify_all();
    // Listeners and done are called only after the state is final.
    postFinished(j->table, result);
    if (done) done(j->table, result);
    // So that the first edit does not wait for them; queries go on meanwhile.
    if (result.ok) m_store.ensureLookupIndexes(j->table, &j->cancel);
  });
  return true;
}

void FindResultManager::setIndexListener(IndexListener listener) { m_listener = std::move(listener); }

// Work is posted with this as its key, so stopAllJobs can cancel what is still queued.
void FindResultManager::postProgress(const YqString& table, size_t done, size_t total) {
  yqedPostToMainThread(
      [this, table, done, total] {
        if (m_listener.progress) m_listener.progress(table, done, total);
      },
      this);
}

void FindResultManager::postFinished(const YqString& table, const FindResultIndexer::Result& result) {
  yqedPostToMainThread(
      [this, table, result] {
        if (m_listener.finished) m_listener.finished(table, result);
      },
      this);
}

FindResultIndexer::Result FindResultManager::indexDrawing(const YqString& table, const YqDbDatabase& drawing) {
  const FindResultIndexer::Settings settings = indexerSettings();
  std::lock_guard manager(m_lock);
  // Runs synchronously on the caller's thread and cannot be cancelled.
  std::atomic<bool> never{false};
  return FindResultIndexer(m_store, table, drawing, settings).run(never);
}

FindResultIndexer::Result FindResultManager::indexCurrentDrawing() {
  YqApDocument* doc = curDoc();
  if (!doc || !doc->database()) return {};
  const YqString table = tableNameForDocument(doc);
  if (!ensureTable(table)) return {};
  return indexDrawing(table, *doc->database());
}

FindResultManager::IndexState FindResultManager::indexState(const YqString& table) const {
  const std::shared_ptr<Job> j = job(table);
  if (!j) return IndexState::kNone;
  std::lock_guard guard(j->mutex);
  return j->state;
}

std::optional<FindResultIndexer::Result> FindResultManager::indexResult(const YqString& table) const {
  const std::shared_ptr<Job> j = job(table);
  if (!j) return std::nullopt;
  std::lock_guard guard(j->mutex);
  // A running job has no result yet.
  if (j->state == IndexState::kRunning) return std::nullopt;
  return j->result;
}

bool FindResultManager::isIndexing(const YqString& table) const {
  return indexState(table) == IndexState::kRunning;
}

// A table without a job counts as ready. On the main thread, yqedWaitOnMainThread checks the state
// under the mutex before the condition-variable wait, which both threads then go through. The
// answer is true only when the job is kDone.
bool FindResultManager::waitForIndex(const YqString& table) {
  const std::shared_ptr<Job> j = job(table);
  if (!j) return true;
  auto ended = [&j] { return j->state != IndexState::kRunning; };
  if (yqedIsMainThread()) {
    yqedWaitOnMainThread([&] {
      std::lock_guard guard(j->mutex);
      return ended();
    });
  }
  std::unique_lock guard(j->mutex);
  j->cv.wait(guard, ended);
  return j->state == IndexState::kDone;
}

void FindResultManager::noteWrittenDuringIndex(const YqString& table, YqDbObjectId id) {
  const std::shared_ptr<Job> j = job(table);
  if (!j) return;
  std::lock_guard guard(j->mutex);
  // Ids are recorded only while the walk runs, because the skip query is used only then.
  if (j->state == IndexState::kRunning) j->written.insert(id.asOldId());
}
