#pragma once
// A selection set owned by a command: frees its host set when destroyed.
#include <vector>

#include "YqDbObjectId.h"
#include "YqEdResult.h"

struct YqResBuf;

class RxSelectSet {
 public:
  RxSelectSet();
  ~RxSelectSet();
  RxSelectSet(const RxSelectSet&) = delete;
  RxSelectSet& operator=(const RxSelectSet&) = delete;

  // Lets the user select objects ("Select objects: "), filtered by filter
  // when given. RTNORM with at least one object, RTCAN, or RTERROR when
  // nothing was selected.
  int userSelect(const YqResBuf* filter = nullptr);
  // Takes the objects of a host selection set by name (copied).
  int fromName(const yqds_name ss);
  // The pickfirst set of the current drawing.
  int fromPickfirst();

  const std::vector<YqDbObjectId>& ids() const { return m_ids; }
  size_t size() const { return m_ids.size(); }
  // Makes these objects the pickfirst set.
  int setAsPickfirst() const;
  void clear() { m_ids.clear(); }

 private:
  std::vector<YqDbObjectId> m_ids;
};
