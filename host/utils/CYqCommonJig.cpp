#include "CYqCommonJig.h"

#include "YqDbEntity.h"

CYqCommonJig::CYqCommonJig() { setUserInputControls(kAccept3dCoordinates); }
CYqCommonJig::~CYqCommonJig() = default;

void CYqCommonJig::setEntity(YqDbEntity* entity) { m_entity.reset(entity); }

YqDbObjectId CYqCommonJig::appendEntity() {
  const YqDbObjectId id = append();
  // The drawing owns the entity once it is in; on failure it stays ours.
  if (!id.isNull()) static_cast<void>(m_entity.release());
  return id;
}
