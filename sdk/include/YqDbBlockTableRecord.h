#pragma once
// YqDbBlockTableRecord: a block definition, a space ("*Model_Space",
// "*Paper_Space...") or an external reference, owning an ordered list of
// entities. Flags (DXF 70 of BLOCK): 1 anonymous, 2 has attribute
// definitions, 4 external reference, 8 overlaid reference, 16 dependent.
//
// The entity list only grows: erased entities keep their place (callers skip
// them), and undo of an append erases the entity. Copies share the list
// (each copy sees its own length of it), so recording a block's state for
// undo does not copy its entities.
#include <memory>
#include <vector>

#include "YqDbBlockTableRecordIterator.h"
#include "YqDbSymbolTableRecord.h"
#include "YqGePoint3d.h"

class YqDbDatabase;
class YqDbEntity;

class YqDbBlockTableRecord : public YqDbSymbolTableRecord {
  YQRX_DECLARE_MEMBERS(YqDbBlockTableRecord)
 public:
  YqDbBlockTableRecord();
  ~YqDbBlockTableRecord() override;

  YqGePoint3d origin() const { return m_origin; }  // base point (DXF 10)
  Yqx::ErrorStatus setOrigin(const YqGePoint3d& p);
  const YqString& comments() const { return m_comments; }  // description (DXF 4)
  Yqx::ErrorStatus setComments(YqStringView text);
  const YqString& pathName() const { return m_pathName; }  // external reference file (DXF 1)
  Yqx::ErrorStatus setPathName(YqStringView path);

  // A space of a layout: model space or a paper space.
  bool isLayout() const { return !m_layoutId.isNull(); }
  YqDbObjectId getLayoutId() const { return m_layoutId; }
  Yqx::ErrorStatus setLayoutId(YqDbObjectId layout);

  // Name starting with '*' (other than the model and paper spaces), or flag 1.
  bool isAnonymous() const;
  bool hasAttributeDefinitions() const { return flags() & 2; }
  bool isFromExternalReference() const { return flags() & (4 | 8); }
  bool isFromOverlayReference() const { return flags() & 8; }
  bool isModelSpace() const;  // named "*Model_Space"
  bool isPaperSpace() const;  // named "*Paper_Space" followed by nothing or digits

  // An external reference's drawing is read when the host drawing opens
  // (path in pathName()). Resolved, the block lists after its own entities
  // the model-space entities of xrefDatabase(), a read-only database the
  // host drawing keeps: walked, measured and read like the block's own, they
  // are never written with the host drawing nor opened for write. Set by the
  // DXF reader only; kXrefNone for a block that is no external reference.
  enum XrefStatus {
    kXrefNone,          // not an external reference
    kXrefUnloaded,      // not looked for (opened without references; an overlay met in a reference)
    kXrefResolved,      // loaded
    kXrefFileNotFound,  // no file at any place looked at
    kXrefNotLoadable,   // a DWG name, or a file that is no DXF drawing that could be read
    kXrefCycle,         // its file is a drawing that refers to it on the way here
  };
  XrefStatus xrefStatus() const;
  const YqDbDatabase* xrefDatabase() const { return m_xrefDatabase; }

  // Adds a new entity to the database with this block as owner, at the end
  // of the list; the entity is left open for write, to be closed by the
  // caller. An entity already in this database without an owner is taken as
  // it is. REQUIRES: this record open for write, or for read when the entity
  // lives only in memory (YqDbObject.h, rule 10: listing it changes nothing
  // of the drawing). Errors: eNullObjectPointer, eNotOpenForWrite,
  // eNotInDatabase, eAlreadyInDb, eHandleInUse.
  Yqx::ErrorStatus appendYqDbEntity(YqDbObjectId& id, YqDbEntity* entity,
                                    YqDbHandle handle = YqDbHandle());
  Yqx::ErrorStatus appendYqDbEntity(YqDbEntity* entity);

  // Entity ids in order, erased ones included.
  std::vector<YqDbObjectId> entityIds() const;
  // The same in draw order: as the block's draw order table says
  // (YqDbSortentsTable, "ACAD_SORTENTS" in the extension dictionary), if it
  // has one.
  std::vector<YqDbObjectId> entityIdsInDrawOrder() const;
  size_t entityCount() const { return m_entityCount; }
  // The iterator keeps its own view of the list: entities appended after it
  // was made are not visited.
  std::unique_ptr<YqDbBlockTableRecordIterator> newIterator(bool atBeginning = true,
                                                            bool skipErased = true) const;

  YqDbBlockTableRecord* clone() const override { return new YqDbBlockTableRecord(*this); }

 protected:
  YqDbBlockTableRecord(const YqDbBlockTableRecord&) = default;
  YqDbBlockTableRecord& operator=(const YqDbBlockTableRecord&) = default;

 private:
  std::shared_ptr<std::vector<YqDbObjectId>> m_entities;  // shared by copies
  size_t m_entityCount = 0;  // this copy's length of *m_entities
  YqDbObjectId m_layoutId;
  YqGePoint3d m_origin;
  YqString m_comments;
  YqString m_pathName;
  const YqDbDatabase* m_xrefDatabase = nullptr;  // kept by the host drawing
  XrefStatus m_xrefStatus = kXrefUnloaded;

  friend struct YqDbXrefAccess;  // the DXF reader's filing hook
  friend struct YqDbUndoBlockAccess;  // undo keeps the entities living only in memory
};
