#pragma once
// YqDbSymbolTable: an ordered set of named records (layers, blocks, text
// styles ...), owned by the table. Names compare case-insensitively (Unicode
// case folding, as DXF names do); a record keeps its name as written.
// Erased records stay in the table (and keep their place) but are not found
// by name unless asked for.
#include <memory>
#include <vector>

#include "YqDbObject.h"

class YqDbSymbolTableRecord;
struct YqDbNameIndex;

class YqDbSymbolTable : public YqDbObject {
  YQRX_DECLARE_MEMBERS(YqDbSymbolTable)
 public:
  YqDbSymbolTable();
  ~YqDbSymbolTable() override;

  // eKeyNotFound when no record has that name.
  Yqx::ErrorStatus getAt(YqStringView name, YqDbObjectId& id, bool getErased = false) const;
  // Opens the record of that name; eNotThatKindOfClass (nothing left open)
  // when it is not a T.
  template <class T>
  Yqx::ErrorStatus getAt(YqStringView name, T*& record, YqDb::OpenMode mode,
                         bool openErased = false) const {
    record = nullptr;
    YqDbObjectId id;
    Yqx::ErrorStatus es = getAt(name, id, openErased);
    return es != Yqx::eOk ? es : yqdbOpenObject(record, id, mode, openErased);
  }
  bool has(YqStringView name) const;  // a record that is not erased
  bool has(YqDbObjectId id) const;

  // Adds a new record (or one already in this database without an owner):
  // the table becomes its owner and the record is left open for write, to be
  // closed by the caller. A null handle takes the database's next one.
  // REQUIRES: the table open for write. Errors: eNotOpenForWrite,
  // eNotInDatabase (table), eNotThatKindOfClass (wrong record class),
  // eInvalidInput (empty name), eDuplicateKey (name taken), eAlreadyInDb.
  Yqx::ErrorStatus add(YqDbObjectId& id, YqDbSymbolTableRecord* record,
                       YqDbHandle handle = YqDbHandle());
  Yqx::ErrorStatus add(YqDbSymbolTableRecord* record);

  // Record ids in table order.
  std::vector<YqDbObjectId> recordIds(bool includeErased = false) const;
  size_t numRecords(bool includeErased = false) const;

  YqDbSymbolTable* clone() const override { return new YqDbSymbolTable(*this); }

 protected:
  YqDbSymbolTable(const YqDbSymbolTable& other);
  YqDbSymbolTable& operator=(const YqDbSymbolTable& other);
  // The class every record of this table must derive from.
  virtual YqRxClass* recordClass() const;

 private:
  friend struct YqDbSymbolTableAccess;  // renames and undo keep the index right

  std::vector<YqDbObjectId> m_records;
  std::unique_ptr<YqDbNameIndex> m_index;  // folded name -> record
};
