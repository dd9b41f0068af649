#pragma once
// YqEdEntityFacts: the values of one entity that selection filters test, as
// the DXF groups name them, each worked out on first use and kept for the
// rest of one filter evaluation.
//
// Lifetime: borrows the entity, which the caller keeps open for read while
// the facts are used.
#include <cstdint>
#include <optional>

#include "YqEdEntitySpace.h"
#include "YqString.h"

class YqDbEntity;

class YqEdEntityFacts {
 public:
  explicit YqEdEntityFacts(const YqDbEntity& entity) : m_entity(entity) {}
  YqEdEntityFacts(const YqEdEntityFacts&) = delete;
  YqEdEntityFacts& operator=(const YqEdEntityFacts&) = delete;

  // The value of a string group (0 type, 2 block name, 6 linetype, 8 layer,
  // 410 layout), or null when the entity has no such value (group 2 of an
  // entity that is no block reference, 410 of an entity in no space).
  const YqString* text(int groupCode);
  // The value of an integer group (62 colour index: 0 ByBlock, 1..255, 256
  // ByLayer; 67 space: 0 model, 1 paper), or nullopt when it has none.
  std::optional<int64_t> integer(int groupCode);

  // The DXF type name of an entity: its runtime class's DXF name or the
  // nearest base class's; an unmapped entity's own recorded name.
  static YqString typeName(const YqDbEntity& entity);

 private:
  const std::optional<YqEdEntitySpace>& space();

  const YqDbEntity& m_entity;
  std::optional<YqString> m_type;
  std::optional<YqString> m_layer;
  std::optional<std::optional<YqString>> m_block;  // outer: computed; inner: has one
  std::optional<std::optional<YqString>> m_linetype;
  std::optional<std::optional<YqEdEntitySpace>> m_space;
};
