#pragma once
// YqEdEntitySpace: the space an entity is drawn in: model space (DXF group
// 67 = 0, layout "Model") or the paper space of a layout (67 = 1, group 410
// the layout's name). Entities of block definitions are in no space.
//
// Threads: main thread, or a reader holding the database's read lock.
#include <optional>

#include "YqDbObjectId.h"
#include "YqString.h"

class YqDbEntity;

class YqEdEntitySpace {
 public:
  enum Kind { kModel = 0, kPaper = 1 };

  // The space of entity (already open by the caller; attributes count as
  // being where their reference is), or nullopt when its block is no space
  // or cannot be opened. A space block without a readable layout object
  // answers the layout name "Model" for model space and an empty one for a
  // paper space.
  static std::optional<YqEdEntitySpace> of(const YqDbEntity& entity);
  // The same for a block table record id.
  static std::optional<YqEdEntitySpace> ofBlock(YqDbObjectId blockId);

  Kind kind() const { return m_kind; }
  const YqString& layoutName() const { return m_layoutName; }
  YqDbObjectId blockId() const { return m_blockId; }

 private:
  Kind m_kind = kModel;
  YqString m_layoutName;
  YqDbObjectId m_blockId;
};
