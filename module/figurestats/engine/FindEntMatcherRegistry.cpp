/*
 * Builds the seven matchers over one shared options object. Lookups scan them linearly, so the
 * construction order decides every answer.
 */
#include "FindEntMatcherRegistry.h"

#include "CFindEnt_Arc.h"
#include "CFindEnt_BlockReference.h"
#include "CFindEnt_Circle.h"
#include "CFindEnt_Ellipse.h"
#include "CFindEnt_Line.h"
#include "CFindEnt_MInsertBlock.h"
#include "CFindEnt_Polyline.h"

FindEntMatcherRegistry::FindEntMatcherRegistry(const FindEntMatchOptions& options) {
  m_matchers.push_back(std::make_unique<CFindEnt_Line>(options));
  m_matchers.push_back(std::make_unique<CFindEnt_Arc>(options));
  m_matchers.push_back(std::make_unique<CFindEnt_Ellipse>(options));
  m_matchers.push_back(std::make_unique<CFindEnt_BlockReference>(options));
  m_matchers.push_back(std::make_unique<CFindEnt_MInsertBlock>(options));
  m_matchers.push_back(std::make_unique<CFindEnt_Polyline>(options));
  m_matchers.push_back(std::make_unique<CFindEnt_Circle>(options));
}

FindEntMatcherRegistry::~FindEntMatcherRegistry() = default;

int FindEntMatcherRegistry::kindOf(const YqDbEntity* ent) const {
  // A null entity is reported unknown without asking any matcher.
  if (!ent) return kFindEntUnknown;
  for (const auto& m : m_matchers)
    if (m->isMatchKind(ent)) return m->getKind();
  return kFindEntUnknown;
}

// Returns the first matcher whose getKind equals kind; the registry keeps ownership of it.
IEntType* FindEntMatcherRegistry::matcher(int kind) const {
  for (const auto& m : m_matchers)
    if (m->getKind() == kind) return m.get();
  return nullptr;
}
