/*
 * Keeps one YqFindThreadDbReactor attached to the database of each followed document, and stays
 * registered with the document manager only while at least one reactor exists. follow adds a
 * reactor, while documentToBeDestroyed and releaseAll detach them. beginBatch and endBatch switch
 * one reactor to deferring its rows and then flush them.
 */
#include "FindResultDocumentSync.h"

#include "FindResultManager.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqFindThreadDbReactor.h"

FindResultDocumentSync& FindResultDocumentSync::instance() {
  static FindResultDocumentSync sync;
  return sync;
}

FindResultDocumentSync::~FindResultDocumentSync() = default;

// Null documents, documents without a database and documents already followed are ignored. The
// first reactor also registers this object with the document manager.
void FindResultDocumentSync::follow(YqApDocument* doc) {
  if (!doc || !doc->database() || follows(doc)) return;
  if (m_reactors.empty()) yqDocManagerPtr()->addReactor(this);
  auto reactor = std::make_unique<YqFindThreadDbReactor>(FindResultManager::instance(), doc);
  doc->database()->addReactor(reactor.get());
  m_reactors.emplace(doc, std::move(reactor));
}

void FindResultDocumentSync::releaseAll() {
  // A reactor is detached only if its document is still in the manager's list. Others are just
  // destroyed by the clear.
  for (auto& [doc, reactor] : m_reactors)
    for (YqApDocument* open : yqDocManagerPtr()->documents())
      if (open == doc) open->database()->removeReactor(reactor.get());
  m_reactors.clear();
  yqDocManagerPtr()->removeReactor(this);
}

void FindResultDocumentSync::documentToBeDestroyed(YqApDocument* doc) {
  auto it = m_reactors.find(doc);
  if (it == m_reactors.end()) return;
  // The reactor says goodbye while it is still attached, and only then is it removed and
  // destroyed.
  it->second->goodbye(doc->database());
  doc->database()->removeReactor(it->second.get());
  m_reactors.erase(it);
  if (m_reactors.empty()) yqDocManagerPtr()->removeReactor(this);
}

void FindResultDocumentSync::beginBatch(const YqApDocument* doc) {
  auto it = m_reactors.find(doc);
  if (it != m_reactors.end()) it->second->setDeferring(true);
}

bool FindResultDocumentSync::endBatch(const YqApDocument* doc) {
  auto it = m_reactors.find(doc);
  // A document with no reactor has nothing deferred, so its batch counts as fully written.
  if (it == m_reactors.end()) return true;
  it->second->setDeferring(false);
  return it->second->flushPending();
}

// The document is captured once, so the end always pairs with the same document as the begin. The
// destructor discards endBatch's answer.
FindResultSyncBatch::FindResultSyncBatch() : m_doc(curDoc()) { FindResultDocumentSync::instance().beginBatch(m_doc); }

FindResultSyncBatch::~FindResultSyncBatch() { FindResultDocumentSync::instance().endBatch(m_doc); }
