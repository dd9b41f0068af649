/*
 * Classifies each layer once from its layer record and caches the class by id, plus the last layer
 * asked. A layer is filed into the hidden list and into the locked or unlocked list when first
 * seen.
 */
#include "TextLayerClasses.h"

#include "YqDbLayerTableRecord.h"

TextLayerClasses::Class TextLayerClasses::classify(YqDbObjectId layerId) {
  if (!m_lastId.isNull() && layerId == m_lastId) return m_last;
  auto it = m_classes.find(layerId);
  if (it == m_classes.end()) {
    Class c;
    YqDbObjectPointer<YqDbLayerTableRecord> layer(layerId, YqDb::kForRead);
    if (layer) {
      c.hidden = layer->isOff() || layer->isFrozen();
      c.locked = layer->isLocked();
    }
    if (c.hidden) m_hidden.push_back(layerId);
    (c.locked ? m_locked : m_unlocked).push_back(layerId);
    it = m_classes.emplace(layerId, c).first;
  }
  m_lastId = layerId;
  m_last = it->second;
  return m_last;
}

void TextLayerClasses::clear() {
  m_classes.clear();
  m_hidden.clear();
  m_locked.clear();
  m_unlocked.clear();
  // Resetting the last id keeps the fast path from returning a class dropped from the map.
  m_lastId = YqDbObjectId();
}
