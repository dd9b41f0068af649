#pragma once
// YqDbDictionary: named objects in insertion order. Lookup is case-insensitive
// (Unicode case folding); names are kept as written. A dictionary owns the
// objects it adds with setAt.
#include <memory>
#include <vector>

#include "YqDbDictionaryIterator.h"
#include "YqDbObject.h"

struct YqDbNameIndex;

class YqDbDictionary : public YqDbObject {
  YQRX_DECLARE_MEMBERS(YqDbDictionary)
 public:
  YqDbDictionary();
  ~YqDbDictionary() override;

  // eKeyNotFound when no entry has that name.
  Yqx::ErrorStatus getAt(YqStringView name, YqDbObjectId& id) const;
  // Opens the object of that name; eNotThatKindOfClass (nothing left open)
  // when it is not a T.
  template <class T>
  Yqx::ErrorStatus getAt(YqStringView name, T*& obj, YqDb::OpenMode mode) const {
    obj = nullptr;
    YqDbObjectId id;
    Yqx::ErrorStatus es = getAt(name, id);
    return es != Yqx::eOk ? es : yqdbOpenObject(obj, id, mode);
  }
  // The name of the entry holding id; eKeyNotFound when none.
  Yqx::ErrorStatus nameAt(YqDbObjectId id, YqString& name) const;
  bool has(YqStringView name) const;
  bool has(YqDbObjectId id) const;
  size_t numEntries() const { return m_entries.size(); }

  // Sets the entry of that name to value. A new object is added to the
  // database with the dictionary as owner and left open for write (the
  // caller closes it); an object already in this database is entered as it
  // is. An entry of the same name is replaced, and the object it named is
  // erased when this dictionary owned it. REQUIRES: open for write.
  // Errors: eNotOpenForWrite, eNotInDatabase (dictionary), eInvalidInput
  // (empty name), eNullObjectPointer, eWrongDatabase.
  Yqx::ErrorStatus setAt(YqStringView name, YqDbObject* value, YqDbObjectId& id);
  // Removes an entry (the object stays in the database). REQUIRES: open for write.
  Yqx::ErrorStatus remove(YqStringView name);
  Yqx::ErrorStatus remove(YqStringView name, YqDbObjectId& removedId);
  Yqx::ErrorStatus remove(YqDbObjectId id);
  // Renames an entry; eDuplicateKey when newName is taken by another entry.
  Yqx::ErrorStatus setName(YqStringView oldName, YqStringView newName);

  std::unique_ptr<YqDbDictionaryIterator> newIterator() const;
  const std::vector<YqDbDictionaryEntry>& entries() const { return m_entries; }

  // DXF 280: entries are owned hard; DXF 281: cloning merge style.
  bool isTreatElementsAsHard() const { return m_hardOwner; }
  Yqx::ErrorStatus setTreatElementsAsHard(bool hard);
  int mergeStyle() const { return m_mergeStyle; }
  Yqx::ErrorStatus setMergeStyle(int style);

  YqDbDictionary* clone() const override { return new YqDbDictionary(*this); }

 protected:
  YqDbDictionary(const YqDbDictionary& other);
  YqDbDictionary& operator=(const YqDbDictionary& other);

 private:
  void rebuildIndex();
  std::vector<YqDbDictionaryEntry> m_entries;
  std::unique_ptr<YqDbNameIndex> m_index;  // folded name -> id
  int16_t m_mergeStyle = 1;
  bool m_hardOwner = false;
};
