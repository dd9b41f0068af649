/*
 * Each query on an object id goes through its stub. A null stub answers null, false or an empty
 * handle, and validity also needs the stub's object filled in.
 */
#include "YqDbObjectId.h"

#include "YqDbStub.h"

const YqDbObjectId YqDbObjectId::kNull;

bool YqDbObjectId::isValid() const { return m_stub && m_stub->object; }

bool YqDbObjectId::isErased() const { return m_stub && m_stub->erased(); }

YqDbHandle YqDbObjectId::handle() const { return m_stub ? m_stub->handle : YqDbHandle(); }

YqDbDatabase* YqDbObjectId::database() const { return m_stub ? m_stub->db : nullptr; }

YqDbObjectId& YqDbObjectId::setFromOldId(int64_t oldId) {
  m_stub = reinterpret_cast<YqDbStub*>(static_cast<intptr_t>(oldId));
  return *this;
}
