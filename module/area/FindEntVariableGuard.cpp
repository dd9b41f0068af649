/*
 * Saves the named host variables in the constructor and writes them back in reverse order in the
 * destructor.
 */
#include "FindEntVariableGuard.h"

#include "YqEdResult.h"
#include "ptutads.h"

FindEntVariableGuard::FindEntVariableGuard(std::initializer_list<const char16_t*> names) {
  for (const char16_t* name : names) {
    YqResBuf value;
    // A name whose read fails is skipped, so it is never written back.
    if (ptutads_getVar(name, value) == RTNORM) m_saved.emplace_back(name, std::move(value));
  }
}

FindEntVariableGuard::~FindEntVariableGuard() {
  for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) ptutads_setVar(it->first, it->second);
}
