#pragma once
// FindEntHostServices: the host services the figure search needs beyond the
// database, each with a plain default so that the engine runs on a bare
// drawing (tests, batch work). The statistics panel hands in a subclass that
// reaches the host's editor, message boxes, resources and display.
//
// Defaults:
//  - text: the module's built-in text (findResBuiltIn);
//  - showMessage: keeps the text (lastMessage), shows nothing;
//  - tileMode: the database's TILEMODE;
//  - wcsToUcs: the identity (the current UCS is the WCS);
//  - currentLayoutId: the layout of the database's current space;
//  - addToCurrentSpace: appends to the database's current space (opened for
//    read for an entity living only in memory);
//  - unhighlight: nothing (no display).
// Thread rule: main thread only.
#include <memory>

#include "YqDbObjectId.h"
#include "YqErrorStatus.h"
#include "YqFindText.h"
#include "YqGeMatrix3d.h"
#include "YqString.h"

class YqDbDatabase;
class YqDbEntity;

class FindEntHostServices {
 public:
  explicit FindEntHostServices(YqDbDatabase& db) : m_db(db) {}
  virtual ~FindEntHostServices() = default;

  // The working database.
  YqDbDatabase& database() const { return m_db; }

  // The text with that name.
  virtual YqString text(YqFindText id) const;
  // A message box without title.
  virtual void showMessage(YqStringView text);
  // The system variable TILEMODE; false when it cannot be read.
  virtual bool tileMode(bool& on) const;
  // WCS to the current UCS.
  virtual YqGeMatrix3d wcsToUcs() const;
  // The current layout as the layout manager reports it.
  virtual YqDbObjectId currentLayoutId() const;
  // Adds ent to the current space and closes it; ent is deleted when that
  // fails.
  virtual Yqx::ErrorStatus addToCurrentSpace(std::unique_ptr<YqDbEntity> ent, YqDbObjectId& id);
  // Ends the highlighting of an entity.
  virtual void unhighlight(YqDbObjectId id);

  const YqString& lastMessage() const { return m_lastMessage; }

 private:
  YqDbDatabase& m_db;
  YqString m_lastMessage;
};
