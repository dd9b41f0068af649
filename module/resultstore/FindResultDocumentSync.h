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

 private:
  FindResultDocumentSync() = default;
  std::map<const YqApDocument*, std::unique_ptr<YqFindThreadDbReactor>> m_reactors;
};
