/*
 * Answers filter queries about one entity by DXF group code and works out each value at most once
 * per facts object. text and integer dispatch on the group. Type, layer, block name and linetype
 * are cached in their own members, and groups 410 and 67 share one space lookup through space(). A
 * value that cannot exist is cached as an empty inner optional, so a failed lookup is not
 * repeated.
 */
#include "YqEdEntityFacts.h"

#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbLinetypeTableRecord.h"
#include "YqDbUnmappedEntity.h"
#include "YqRxObject.h"

YqString YqEdEntityFacts::typeName(const YqDbEntity& entity) {
  // An unmapped entity answers its own recorded name; any other entity walks up its class chain to
  // the first non-empty DXF name, or gets an empty string if none has one.
  if (const auto* unmapped = YqDbUnmappedEntity::cast(&entity)) return unmapped->dxfName();
  for (const YqRxClass* cls = entity.isA(); cls; cls = cls->myParent())
    if (!cls->dxfName().empty()) return cls->dxfName();
  return {};
}

const std::optional<YqEdEntitySpace>& YqEdEntityFacts::space() {
  if (!m_space) m_space = YqEdEntitySpace::of(m_entity);
  return *m_space;
}

const YqString* YqEdEntityFacts::text(int groupCode) {
  switch (groupCode) {
    case 0:
      if (!m_type) m_type = typeName(m_entity);
      return &*m_type;
    case 8:
      if (!m_layer) m_layer = m_entity.layer();
      return &*m_layer;
    case 2:
      if (!m_block) {
        m_block.emplace();
        if (const auto* ref = YqDbBlockReference::cast(&m_entity)) {
          YqDbObjectPointer<YqDbBlockTableRecord> block(ref->blockTableRecord(), YqDb::kForRead,
                                                        true);
          if (block) *m_block = block->getName();
        }
      }
      // Null both for an entity that is no block reference and for a reference whose block record
      // could not be opened.
      return *m_block ? &**m_block : nullptr;
    case 6:
      if (!m_linetype) {
        // A null linetype id is ByLayer; an unreadable record has no name.
        const YqDbObjectId id = m_entity.linetypeId();
        m_linetype.emplace();
        if (id.isNull()) {
          *m_linetype = YqString(u"ByLayer");
        } else {
          YqDbObjectPointer<YqDbLinetypeTableRecord> ltype(id, YqDb::kForRead, true);
          if (ltype) *m_linetype = ltype->getName();
        }
      }
      return *m_linetype ? &**m_linetype : nullptr;
    case 410: return space() ? &space()->layoutName() : nullptr;
    default: return nullptr;
  }
}

std::optional<int64_t> YqEdEntityFacts::integer(int groupCode) {
  switch (groupCode) {
    case 62: return m_entity.colorIndex();
    case 67:
      if (space()) return static_cast<int64_t>(space()->kind());
      return std::nullopt;
    default: return std::nullopt;
  }
}
