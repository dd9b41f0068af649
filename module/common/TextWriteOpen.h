#pragma once
// TextWriteOpen: an entity opened for writing the way a replacement opens
// it. On a locked layer (eOnLockedLayer) the entity is opened for read, its
// layer unlocked and the entity upgraded to write; when that fails the
// layer is locked again and nothing is open. close() closes the entity,
// locks the layer again unless told to keep it unlocked (the answer 1 to the
// locked-layer question), and redraws the entity. The destructor closes as
// close() does, relocking.
//
// Threads: main thread only.
#include <functional>

#include "YqDbObjectId.h"
#include "YqErrorStatus.h"

class YqDbEntity;

class TextWriteOpen {
 public:
  explicit TextWriteOpen(YqDbObjectId id, const std::function<bool()>& mayUnlock = {});
  ~TextWriteOpen();
  TextWriteOpen(const TextWriteOpen&) = delete;
  TextWriteOpen& operator=(const TextWriteOpen&) = delete;

  // The entity open for write, or null (status() says why).
  YqDbEntity* entity() const { return m_entity; }
  Yqx::ErrorStatus status() const { return m_status; }
  // Whether its layer was unlocked to open it.
  bool unlockedLayer() const { return !m_unlocked.isNull(); }
  void close(bool keepUnlocked = false);

 private:
  YqDbEntity* m_entity = nullptr;
  Yqx::ErrorStatus m_status = Yqx::eOk;
  YqDbObjectId m_unlocked;  // the layer unlocked for this write
};
