#pragma once
// YqFindThreadDbReactor: keeps a document's table of the result store
// current while its drawing is edited. Attached to the database of the
// document it was made for; acts only while that database is the current
// document's and its table exists (the drawing has been indexed).
//   objectAppended:  a text-bearing entity added to the current space gets
//                    its rows (unless it has some);
//   objectModified:  a text-bearing entity is visited again and its rows
//                    rewritten; a layer record moves hidden mark 4 of its
//                    rows, only when it was switched off, on, frozen or
//                    thawed (locking and unlocking, as a replacement on a
//                    locked layer does for every text, changes no row);
//                    nothing while the host boolean
//                    "Find_Disabled_DbReactor" is true;
//   objectErased:    erasing drops the entity's rows, unerasing is an
//                    append;
//   goodbye:         the table of this reactor's document is dropped.
// While deferring (a batch of many edits, such as Replace All), the
// text-bearing entities modified are only noted; flushPending() writes
// their rows together, in one store transaction.
// Main thread only (the database's notifications).
#include <map>
#include <vector>

#include "YqDbDatabaseReactor.h"
#include "YqDbObjectId.h"
#include "YqString.h"

class FindResultManager;
class YqApDocument;

class YqFindThreadDbReactor : public YqDbDatabaseReactor {
 public:
  // The table name is taken now, while the document can be read.
  YqFindThreadDbReactor(FindResultManager& manager, const YqApDocument* doc);

  bool isForDocument(const YqApDocument* doc) const { return doc == m_doc; }
  void setDeferring(bool on) { m_deferring = on; }
  // Writes the rows of the entities noted while deferring; true when all
  // were written (or none was noted).
  bool flushPending();

  void objectAppended(const YqDbDatabase* db, const YqDbObject* obj) override;
  void objectModified(const YqDbDatabase* db, const YqDbObject* obj) override;
  void objectErased(const YqDbDatabase* db, const YqDbObject* obj, bool erased) override;
  void goodbye(const YqDbDatabase* db) override;

 private:
  // The current document's table when db is its database and the table
  // exists; empty otherwise.
  YqString activeTable(const YqDbDatabase* db) const;
  // Whether the layer's hidden state (off or frozen) differs from the one
  // last seen (a layer made since differs); objectModified remembers the
  // new one when it writes the rows.
  bool layerVisibilityDiffers(YqDbObjectId layer, bool hidden) const;

  FindResultManager& m_manager;
  const YqApDocument* m_doc;
  YqString m_table;
  std::map<YqDbObjectId, bool> m_layerHidden;  // as last seen
  bool m_deferring = false;
  const YqDbDatabase* m_pendingDb = nullptr;
  std::vector<YqDbObjectId> m_pending;  // as modified, repeats included
};
