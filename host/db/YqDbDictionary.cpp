/*
 * Maps names to object ids. m_entries keeps name/id pairs in insertion order with their original
 * spelling, and m_index maps each name's yqdbNameKey to its id for lookups by name. setAt, remove
 * and setName update both structures together, so each index key matches one entry; rebuildIndex
 * recomputes the index from the entries. Lookups by id scan the entries linearly. Every mutator
 * first requires assertWriteEnabled to succeed.
 */
#include "YqDbDictionary.h"

#include "YqDbDatabase.h"
#include "YqDbNameIndex.h"

YQRX_DEFINE_MEMBERS(YqDbDictionary, YqDbObject, "DICTIONARY")

YqDbDictionary::YqDbDictionary() : m_index(std::make_unique<YqDbNameIndex>()) {}

// Defined here, where YqDbNameIndex is complete, so the unique_ptr can destroy it.
YqDbDictionary::~YqDbDictionary() = default;

// The index is deep-copied so the copy never shares lookup state with the source, and it stays
// consistent with the copied entries.
YqDbDictionary::YqDbDictionary(const YqDbDictionary& other)
    : YqDbObject(other),
      m_entries(other.m_entries),
      m_index(std::make_unique<YqDbNameIndex>(*other.m_index)),
      m_mergeStyle(other.m_mergeStyle),
      m_hardOwner(other.m_hardOwner) {}

// The self-assignment guard skips copying onto itself. The index is assigned into the existing
// YqDbNameIndex rather than replaced, so m_index keeps its allocation.
YqDbDictionary& YqDbDictionary::operator=(const YqDbDictionary& other) {
  if (this != &other) {
    YqDbObject::operator=(other);
    m_entries = other.m_entries;
    *m_index = *other.m_index;
    m_mergeStyle = other.m_mergeStyle;
    m_hardOwner = other.m_hardOwner;
  }
  return *this;
}

// emplace does not overwrite, so if two entries ever give the same key, the earlier entry's id
// wins. Empty entries leave an empty index.
void YqDbDictionary::rebuildIndex() {
  m_index->byKey.clear();
  for (const YqDbDictionaryEntry& e : m_entries) m_index->byKey.emplace(yqdbNameKey(e.name), e.id);
}

// Finds the id by normalised key. On a miss, id is reset to null so the caller never keeps a stale
// value.
Yqx::ErrorStatus YqDbDictionary::getAt(YqStringView name, YqDbObjectId& id) const {
  auto it = m_index->byKey.find(yqdbNameKey(name));
  if (it == m_index->byKey.end()) {
    id = YqDbObjectId();
    return Yqx::eKeyNotFound;
  }
  id = it->second;
  return Yqx::eOk;
}

// Linear scan that returns the first entry holding the id. On a miss, name is left untouched.
Yqx::ErrorStatus YqDbDictionary::nameAt(YqDbObjectId id, YqString& name) const {
  for (const YqDbDictionaryEntry& e : m_entries) {
    if (e.id == id) {
      name = e.name;
      return Yqx::eOk;
    }
  }
  return Yqx::eKeyNotFound;
}

bool YqDbDictionary::has(YqStringView name) const {
  return m_index->byKey.count(yqdbNameKey(name)) != 0;
}

bool YqDbDictionary::has(YqDbObjectId id) const {
  // A null id is rejected before scanning, even if an entry held a null id.
  if (id.isNull()) return false;
  for (const YqDbDictionaryEntry& e : m_entries)
    if (e.id == id) return true;
  return false;
}

// id is reset first, so every early failure returns a null id. The checks run in this order: value
// present, dictionary in a database, write mode, non-empty name, not itself, and not from another
// database.
Yqx::ErrorStatus YqDbDictionary::setAt(YqStringView name, YqDbObject* value, YqDbObjectId& id) {
  id = YqDbObjectId();
  if (!value) return Yqx::eNullObjectPointer;
  YqDbDatabase* db = database();
  if (!db) return Yqx::eNotInDatabase;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (name.empty()) return Yqx::eInvalidInput;
  if (value == this) return Yqx::eInvalidInput;
  if (value->database() && value->database() != db) return Yqx::eWrongDatabase;

  YqString key = yqdbNameKey(name);
  YqDbObjectId previous;
  if (auto it = m_index->byKey.find(key); it != m_index->byKey.end()) previous = it->second;
  // The same object already under this name is a no-op that returns its id.
  if (!previous.isNull() && previous == value->objectId()) {
    id = previous;
    return Yqx::eOk;
  }

  // By the check above, a value already in a database is in this one, so it keeps its id.
  // Otherwise the database adds it with this dictionary as owner, and a failure there returns
  // before the entries or index change.
  if (value->database()) {
    id = value->objectId();
  } else {
    Yqx::ErrorStatus es = db->addYqDbObject(id, value, objectId());
    if (es != Yqx::eOk) return es;
  }

  // A new name appends an entry that keeps the caller's spelling of the name.
  if (previous.isNull()) {
    m_entries.push_back({YqString(name), id});
  } else {
    // Replacement repoints the single entry matching both the previous id and the key. The stored
    // spelling stays as it was.
    for (YqDbDictionaryEntry& e : m_entries) {
      if (e.id == previous && yqdbNameKey(e.name) == key) {
        e.id = id;
        break;
      }
    }
    // The replaced object goes with its entry when this dictionary owned it.
    YqDbObject* old = nullptr;
    // The replaced object is erased only when this dictionary owns it. If it cannot be opened for
    // write, it is left as it is.
    if (yqdbOpenObject(old, previous, YqDb::kForWrite) == Yqx::eOk) {
      if (old->ownerId() == objectId()) old->erase();
      old->close();
    }
  }
  // operator[] overwrites the previous id or inserts the new key.
  m_index->byKey[std::move(key)] = id;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbDictionary::remove(YqStringView name) {
  YqDbObjectId id;
  return remove(name, id);
}

// Drops the index key first, then the matching entry. The object itself is not erased; its id is
// handed back through removedId.
Yqx::ErrorStatus YqDbDictionary::remove(YqStringView name, YqDbObjectId& removedId) {
  removedId = YqDbObjectId();
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  YqString key = yqdbNameKey(name);
  auto it = m_index->byKey.find(key);
  if (it == m_index->byKey.end()) return Yqx::eKeyNotFound;
  removedId = it->second;
  m_index->byKey.erase(it);
  for (auto e = m_entries.begin(); e != m_entries.end(); ++e) {
    if (e->id == removedId && yqdbNameKey(e->name) == key) {
      m_entries.erase(e);
      break;
    }
  }
  return Yqx::eOk;
}

// Removes by the first name found for the id. If the id sits under several names, only that one
// entry goes.
Yqx::ErrorStatus YqDbDictionary::remove(YqDbObjectId id) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  YqString name;
  if (nameAt(id, name) != Yqx::eOk) return Yqx::eKeyNotFound;
  return remove(name);
}

Yqx::ErrorStatus YqDbDictionary::setName(YqStringView oldName, YqStringView newName) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (newName.empty()) return Yqx::eInvalidInput;
  YqString oldKey = yqdbNameKey(oldName), newKey = yqdbNameKey(newName);
  auto it = m_index->byKey.find(oldKey);
  if (it == m_index->byKey.end()) return Yqx::eKeyNotFound;
  // When both names give the same key, no duplicate check is needed and only the stored spelling
  // changes.
  if (oldKey != newKey && m_index->byKey.count(newKey)) return Yqx::eDuplicateKey;
  YqDbObjectId id = it->second;
  for (YqDbDictionaryEntry& e : m_entries) {
    if (e.id == id && yqdbNameKey(e.name) == oldKey) {
      e.name = YqString(newName);
      break;
    }
  }
  // Erase must come before emplace: with equal keys, emplace would find the old key still present
  // and insert nothing.
  m_index->byKey.erase(it);
  m_index->byKey.emplace(std::move(newKey), id);
  return Yqx::eOk;
}

std::unique_ptr<YqDbDictionaryIterator> YqDbDictionary::newIterator() const {
  return std::make_unique<YqDbDictionaryIterator>(m_entries);
}

Yqx::ErrorStatus YqDbDictionary::setTreatElementsAsHard(bool hard) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_hardOwner = hard;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbDictionary::setMergeStyle(int style) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Accepts 0 to 7 inclusive. An out-of-range value leaves the style unchanged.
  if (style < 0 || style > 7) return Yqx::eOutOfRange;
  m_mergeStyle = static_cast<int16_t>(style);
  return Yqx::eOk;
}
