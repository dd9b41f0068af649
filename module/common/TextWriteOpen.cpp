/*
 * Opens an entity for write even on a locked layer: it opens for read, unlocks the layer, upgrades
 * the open and remembers the layer so close can lock it again. close also asks the host to redraw
 * the entity, and the destructor calls close, so the layer is locked again when the object goes
 * unless close(true) ran first.
 */
#include "TextWriteOpen.h"

#include "YqDbEntity.h"
#include "YqDbLayerTableRecord.h"
#include "YqEdDisplay.h"
#include "YqEdInput.h"

namespace {
// Opens the layer record for write just long enough to set the lock flag; false when it cannot be
// opened.
bool setLocked(YqDbObjectId layer, bool locked) {
  YqDbLayerTableRecord* rec = nullptr;
  if (yqdbOpenObject(rec, layer, YqDb::kForWrite) != Yqx::eOk) return false;
  rec->setIsLocked(locked);
  rec->close();
  return true;
}
}  // namespace

TextWriteOpen::TextWriteOpen(YqDbObjectId id, const std::function<bool()>& mayUnlock) {
  m_status = yqdbOpenObject(m_entity, id, YqDb::kForWrite);
  // Only the locked-layer failure takes the unlock path; any other status ends here with no
  // entity.
  if (m_status != Yqx::eOnLockedLayer) {
    if (m_status != Yqx::eOk) m_entity = nullptr;
    return;
  }
  m_entity = nullptr;
  // mayUnlock, when given, can refuse the unlock; the status then stays eOnLockedLayer.
  if (mayUnlock && !mayUnlock()) return;
  // Read it, unlock its layer, then take it for write.
  if ((m_status = yqdbOpenObject(m_entity, id, YqDb::kForRead)) != Yqx::eOk) {
    m_entity = nullptr;
    return;
  }
  const YqDbObjectId layer = m_entity->layerId();
  if (!setLocked(layer, false)) {
    m_entity->close();
    m_entity = nullptr;
    m_status = Yqx::eOnLockedLayer;
    return;
  }
  m_unlocked = layer;
  // If the upgrade fails, the layer is locked again and forgotten so close does not touch it.
  if ((m_status = m_entity->upgradeOpen()) != Yqx::eOk) {
    m_entity->close();
    m_entity = nullptr;
    setLocked(layer, true);
    m_unlocked = YqDbObjectId();
  }
}

TextWriteOpen::~TextWriteOpen() { close(); }

void TextWriteOpen::close(bool keepUnlocked) {
  if (!m_entity) return;
  const YqDbObjectId id = m_entity->objectId();
  m_entity->close();
  m_entity = nullptr;
  // keepUnlocked leaves the layer unlocked, but it is forgotten either way.
  if (!m_unlocked.isNull() && !keepUnlocked) setLocked(m_unlocked, true);
  m_unlocked = YqDbObjectId();
  yqds_name name;
  // Updates the entity's display after it is closed.
  if (yqdbGetGdsName(name, id) == Yqx::eOk) yqdbEntUpd(name);
}
