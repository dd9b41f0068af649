#pragma once
// FindResultDocumentSync: the synchronisation reactors of documents indexed
// by the command-line search: one YqFindThreadDbReactor per followed
// document, attached to its database; when the document is about to be
// destroyed its reactor says goodbye (its table goes) and is removed.
// Main thread only.
#include <map>
#include <memory>

#include "YqApDocManagerReactor.h"

class YqFindThreadDbReactor;

class FindResultDocumentSync : public YqApDocManagerReactor {
 public:
  static FindResultDocumentSync& instance();
  ~FindResultDocumentSync() override;

  // Keeps doc's table current from now on (once per document).
  void follow(YqApDocument* doc);
  bool follows(const YqApDocument* doc) const { return m_reactors.count(doc) != 0; }
  // Removes every reactor (the module unloads).
  void releaseAll();

  void documentToBeDestroyed(YqApDocument* doc) override;

  // A batch of many edits of doc (Replace All): the rows of the texts
  // edited are written together when it ends. Batches do not nest. end
  // answers whether every row was written.
  void beginBatch(const YqApDocument* doc);
  bool endBatch(const YqApDocument* doc);

 private:
  FindResultDocumentSync() = default;
  std::map<const YqApDocument*, std::unique_ptr<YqFindThreadDbReactor>> m_reactors;
};

// A batch of FindResultDocumentSync for the current document, for the life
// of this object.
class FindResultSyncBatch {
 public:
  FindResultSyncBatch();
  ~FindResultSyncBatch();
  FindResultSyncBatch(const FindResultSyncBatch&) = delete;
  FindResultSyncBatch& operator=(const FindResultSyncBatch&) = delete;

 private:
  const YqApDocument* m_doc;
};
