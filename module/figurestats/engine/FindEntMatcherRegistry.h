#pragma once
// The Shape Matchers of one search engine, owned, always in this order:
// Line, Arc, Ellipse, BlockReference, MInsertBlock, Polyline, Circle. The
// order decides an entity's kind (the first matcher that accepts it), the
// key sample of a figure, and which matcher's rotation and offset are used.
#include <memory>
#include <vector>

#include "IEntType.h"

struct FindEntMatchOptions;

class FindEntMatcherRegistry {
 public:
  // The matchers read options during every call; it must outlive them.
  explicit FindEntMatcherRegistry(const FindEntMatchOptions& options);
  explicit FindEntMatcherRegistry(FindEntMatchOptions&&) = delete;
  ~FindEntMatcherRegistry();
  FindEntMatcherRegistry(const FindEntMatcherRegistry&) = delete;
  FindEntMatcherRegistry& operator=(const FindEntMatcherRegistry&) = delete;

  const std::vector<std::unique_ptr<IEntType>>& matchers() const { return m_matchers; }
  // The kind code of the first matcher accepting ent, else kFindEntUnknown.
  int kindOf(const YqDbEntity* ent) const;
  // The matcher of a kind code, or null.
  IEntType* matcher(int kind) const;

 private:
  std::vector<std::unique_ptr<IEntType>> m_matchers;
};
