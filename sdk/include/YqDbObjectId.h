#pragma once
// YqDbObjectId names one object of an open drawing. It is a thin pointer to
// the object's stub, which the database keeps for as long as it lives, so an
// id stays valid (and keeps answering isErased) after the object is erased,
// but must not be used after its database is destroyed.
//
// The in-memory identity (asOldId) is a signed 64-bit value, unique in the
// process while the drawing is open; YqDbDatabase::objectIdFromOldId turns it
// back into an id and rejects values that name no object of that database.
#include <cstdint>
#include <functional>

#include "YqDbHandle.h"

struct YqDbStub;
class YqDbDatabase;

class YqDbObjectId {
 public:
  constexpr YqDbObjectId() = default;
  static const YqDbObjectId kNull;

  bool isNull() const { return m_stub == nullptr; }
  // Non-null and naming a live stub.
  bool isValid() const;
  bool isErased() const;
  YqDbHandle handle() const;
  YqDbDatabase* database() const;

  int64_t asOldId() const { return static_cast<int64_t>(reinterpret_cast<intptr_t>(m_stub)); }
  // Unchecked, as the host API has it; prefer YqDbDatabase::objectIdFromOldId.
  YqDbObjectId& setFromOldId(int64_t oldId);

  friend bool operator==(YqDbObjectId a, YqDbObjectId b) { return a.m_stub == b.m_stub; }
  friend bool operator!=(YqDbObjectId a, YqDbObjectId b) { return a.m_stub != b.m_stub; }
  friend bool operator<(YqDbObjectId a, YqDbObjectId b) { return a.asOldId() < b.asOldId(); }

  // For the database implementation.
  explicit YqDbObjectId(YqDbStub* stub) : m_stub(stub) {}
  YqDbStub* stub() const { return m_stub; }

 private:
  YqDbStub* m_stub = nullptr;
};

template <>
struct std::hash<YqDbObjectId> {
  size_t operator()(YqDbObjectId id) const noexcept { return std::hash<int64_t>()(id.asOldId()); }
};
