#pragma once
// TextLayerClasses: the layers met by one walk, each classified once when
// first met: hidden (off or frozen; also entered in one of the other two
// lists), locked, unlocked. A layer that cannot be read counts as visible
// and unlocked.
//
// Threads: one object per walk; on a reader thread, use it only while
// holding the database's read lock, and clear() it whenever the lock was
// released (a layer may have changed meanwhile).
#include <unordered_map>
#include <vector>

#include "YqDbObjectId.h"

class TextLayerClasses {
 public:
  struct Class {
    bool hidden = false;
    bool locked = false;
  };
  Class classify(YqDbObjectId layerId);
  void clear();

  const std::vector<YqDbObjectId>& hiddenLayers() const { return m_hidden; }
  const std::vector<YqDbObjectId>& lockedLayers() const { return m_locked; }
  const std::vector<YqDbObjectId>& unlockedLayers() const { return m_unlocked; }

 private:
  std::unordered_map<YqDbObjectId, Class> m_classes;  // every layer of the lists
  std::vector<YqDbObjectId> m_hidden;
  std::vector<YqDbObjectId> m_locked;
  std::vector<YqDbObjectId> m_unlocked;
  YqDbObjectId m_lastId;  // the layer asked last, with its class
  Class m_last;
};
