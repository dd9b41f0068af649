#pragma once
// YqDbDatabase: one drawing in memory.
//
// Ownership: the database owns every object added to it and every stub; ids
// stay valid (erased or not) until the database is destroyed. Objects are
// never deleted while the database lives: erasing only marks them.
//
// Thread rule: the main thread is the thread that created the database. It
// alone opens objects for write and adds objects; while any object is open
// for write (and during addYqDbObject, erase and undo) it holds rwLock()
// exclusively. Any other thread may only open objects for read, and only while
// it holds rwLock() shared (take YqDbReadLock); opening for write from another
// thread answers eLockViolation. The main thread reads without the lock.
//
// Undo: changes made through the open/close protocol (append, modify, erase,
// unerase) are recorded while recording is on. startUndoGroup/endUndoGroup
// bracket one step (a command); outside a group, everything done while any
// object is open for write forms one step. Undo of an append erases the
// object (objectErased, then objectUnAppended); undo of a modify restores the
// state recorded at the object's first write-open in the step and sends
// modified/objectModified; undo of an erase unerases. Recording starts on
// for a database built with the default drawing and off for an empty one (a
// file reader turns it on when the drawing is loaded).
//
// Modified: whether the drawing changed since it was read or last saved.
// Every change undo records (or would record: one made with recording off)
// makes it modified; undo back to the state last saved makes it unmodified
// again, and redo away from it modified. A change made with recording off
// counts until the next save, whatever is undone. Objects living only in
// memory never count (YqDbObject.h, rule 10), nor do the current layer,
// style, space and the other settings undo does not record. The database
// starts unmodified (a built default drawing; a file reader marks what it
// read as saved).
//
// Read-only: a drawing read as another drawing's external reference is kept
// by that drawing and made read-only before any other thread can reach it.
// Every write then answers eReadOnlyDatabase (open for write, upgradeOpen,
// adding an object, making a forward reference), so nothing changes it any
// more, and any thread may open its objects for read without its lock.
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "YqDbObjectId.h"
#include "YqErrorStatus.h"
#include "YqGeUcs.h"
#include "YqString.h"

class YqDbObject;
class YqDbDatabaseReactor;

// Kept file data of a drawing (DXF sections, header variables and per-object
// tags). Defined by the DXF layer; the database only owns it.
class YqDbFilerStore {
 public:
  virtual ~YqDbFilerStore() = default;
};

class YqDbDatabase {
 public:
  enum RootObject {
    kBlockTable, kLayerTable, kTextStyleTable, kLinetypeTable, kViewTable, kUcsTable,
    kViewportTable, kRegAppTable, kDimStyleTable, kNamedObjectsDictionary, kRootObjectCount
  };

  // With buildDefaultDrawing, the new drawing holds what every drawing has:
  // the nine symbol tables, layer "0", text style "Standard", linetypes
  // "ByBlock", "ByLayer", "Continuous", application "ACAD", block records
  // "*Model_Space" and "*Paper_Space" with their layouts "Model" and "Layout1"
  // (dictionary "ACAD_LAYOUT" in the named-objects dictionary), model space
  // current. Without it the database is empty (a file reader fills it).
  explicit YqDbDatabase(bool buildDefaultDrawing = true);
  ~YqDbDatabase();  // sends goodbye to database and object reactors first
  YqDbDatabase(const YqDbDatabase&) = delete;
  YqDbDatabase& operator=(const YqDbDatabase&) = delete;

  // Takes ownership of obj and gives it an id; obj is left open for write
  // and the caller closes it. A null handle takes the next free one; a given
  // handle must be unused (eHandleInUse). An entity without a layer gets
  // layer "0". Sends objectAppended and records an undo entry. Entities go
  // into a block table record with YqDbBlockTableRecord::appendYqDbEntity,
  // which calls this. Errors: eNullObjectPointer, eAlreadyInDb,
  // eWrongDatabase (owner), eLockViolation (not the main thread).
  Yqx::ErrorStatus addYqDbObject(YqDbObjectId& id, YqDbObject* obj,
                                 YqDbObjectId ownerId = YqDbObjectId(),
                                 YqDbHandle handle = YqDbHandle());
  // Looks a handle up (eKeyNotFound when absent, eInvalidInput for the null
  // handle). With createIfNotFound an id without an object is made (a
  // forward reference while a file is read; main thread only); addYqDbObject
  // with that handle later fills it.
  Yqx::ErrorStatus getYqDbObjectId(YqDbObjectId& id, bool createIfNotFound, YqDbHandle handle);
  // The id of the object with that handle, or null (also for a forward
  // reference not filled yet).
  YqDbObjectId objectIdFromHandle(YqDbHandle handle) const;
  // The id whose asOldId() is oldId, or null when no object of this database
  // has that identity.
  YqDbObjectId objectIdFromOldId(int64_t oldId) const;
  // Every id with an object, in the order the objects were added.
  std::vector<YqDbObjectId> objectIds() const;
  size_t objectCount() const;
  // The handle the next object without one starts from ($HANDSEED); handles
  // in use are skipped when it is taken.
  YqDbHandle handseed() const;
  void setHandseed(YqDbHandle next);

  YqDbObjectId rootId(RootObject which) const;
  void setRootId(RootObject which, YqDbObjectId id);
  YqDbObjectId blockTableId() const { return rootId(kBlockTable); }
  YqDbObjectId layerTableId() const { return rootId(kLayerTable); }
  YqDbObjectId textStyleTableId() const { return rootId(kTextStyleTable); }
  YqDbObjectId linetypeTableId() const { return rootId(kLinetypeTable); }
  YqDbObjectId regAppTableId() const { return rootId(kRegAppTable); }
  YqDbObjectId dimStyleTableId() const { return rootId(kDimStyleTable); }
  YqDbObjectId namedObjectsDictionaryId() const { return rootId(kNamedObjectsDictionary); }
  // The "ACAD_LAYOUT" dictionary of the named-objects dictionary, or null.
  YqDbObjectId layoutDictionaryId() const;

  YqDbObjectId modelSpaceId() const;   // "*Model_Space"
  YqDbObjectId paperSpaceId() const;   // the active "*Paper_Space"
  // The space new entities go to: model space when tilemode is on, else the
  // current layout's block.
  YqDbObjectId currentSpaceId() const;
  // Model space turns tilemode on; a paper-space layout block turns it off
  // and becomes the current layout. eNotThatKindOfClass for a non-block,
  // eInvalidInput for a block that is no layout.
  Yqx::ErrorStatus setCurrentSpaceId(YqDbObjectId blockTableRecord);
  bool tilemode() const;
  void setTilemode(bool on);
  // With tilemode off: true while the user works in model space through a
  // viewport of the current layout (CVPORT above 1); currentSpaceId then
  // answers model space. Ignored while tilemode is on.
  bool modelSpaceInViewport() const;
  void setModelSpaceInViewport(bool on);
  YqDbObjectId clayer() const;
  Yqx::ErrorStatus setClayer(YqDbObjectId layer);
  YqDbObjectId textstyle() const;
  Yqx::ErrorStatus setTextstyle(YqDbObjectId style);
  // LTSCALE: the drawing's scale of every linetype's dashes (1 by default);
  // eInvalidInput unless positive and finite.
  double ltscale() const;
  Yqx::ErrorStatus setLtscale(double scale);
  // The current UCS of model space ($UCSORG, $UCSXDIR, $UCSYDIR), in WCS;
  // the world by default. setUcs keeps the axes orthonormal (X normalized,
  // Y = Z x X) and answers eInvalidInput when they are unusable
  // (ucsAxesAreValid) or a value is not finite, eReadOnlyDatabase for a
  // read-only one. A change joins the open undo
  // step, else is a step of its own.
  const YqGeUcsFrame& ucs() const;
  Yqx::ErrorStatus setUcs(const YqGeUcsFrame& ucs);

  // File facts kept for saving and shown in summaries.
  const std::string& dxfVersion() const;  // "$ACADVER", e.g. "AC1032"; empty if none
  void setDxfVersion(std::string v);
  const std::string& codePage() const;  // "$DWGCODEPAGE", e.g. "ANSI_936"
  void setCodePage(std::string cp);
  const YqString& fileName() const;
  void setFileName(YqString name);

  // Reactors (not owned).
  void addReactor(YqDbDatabaseReactor* reactor);
  void removeReactor(YqDbDatabaseReactor* reactor);

  // Undo. undo() answers eWasOpenForWrite while an object is open for write,
  // eWasOpenForRead when an object it would restore is open, eNotApplicable
  // inside a group.
  void startUndoGroup();
  void endUndoGroup();
  Yqx::ErrorStatus undo();  // eNothingToUndo when there is no step
  int undoStepCount() const;
  // Redo of the step undone last (the same refusals as undo;
  // eNothingToRedo when none). A new change forgets the undone steps.
  Yqx::ErrorStatus redo();
  int redoStepCount() const;
  void clearUndo();
  void setUndoRecording(bool on);
  bool undoRecording() const;

  // See "Modified" above. markSaved: the drawing as it stands is its file's
  // (a save wrote it, or a reader read it).
  bool isModified() const;
  void markSaved();

  // See "Read-only" above. Set only by the DXF reader (host/db/filing).
  bool isReadOnly() const;

  // Threads.
  std::shared_mutex& rwLock() const;
  bool isMainThread() const;

  void setFilerStore(std::unique_ptr<YqDbFilerStore> store);
  YqDbFilerStore* filerStore() const;

  struct Impl;
  Impl* impl() const { return m_impl.get(); }

 private:
  std::unique_ptr<Impl> m_impl;
};

// Holds a database's lock shared for a reader on another thread; nests per
// thread. On the main thread it does nothing (the main thread reads without
// the lock).
class YqDbReadLock {
 public:
  explicit YqDbReadLock(const YqDbDatabase* db);
  ~YqDbReadLock();
  YqDbReadLock(const YqDbReadLock&) = delete;
  YqDbReadLock& operator=(const YqDbReadLock&) = delete;

 private:
  const YqDbDatabase* m_db;
};
