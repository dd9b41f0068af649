/*
 * Wraps host selection sets as a list of object ids: m_ids is filled from a user pick, a named set
 * or the pickfirst set, and can be pushed back as the pickfirst set.
 */
#include "RxSelectSet.h"

#include "YqEdSelection.h"

RxSelectSet::RxSelectSet() = default;
RxSelectSet::~RxSelectSet() = default;

int RxSelectSet::userSelect(const YqResBuf* filter) {
  yqds_name ss;
  const int rc = yqedSSGet(nullptr, nullptr, nullptr, filter, ss);
  if (rc != RTNORM) return rc;
  m_ids = yqedSSIds(ss);
  yqedSSFree(ss);
  return RTNORM;
}

// The length call only checks that ss names a set; ss stays the caller's and is not freed here.
int RxSelectSet::fromName(const yqds_name ss) {
  int32_t n = 0;
  if (yqedSSLength(ss, &n) != RTNORM) return RTERROR;
  m_ids = yqedSSIds(ss);
  return RTNORM;
}

int RxSelectSet::fromPickfirst() {
  yqds_name gset, pset;
  yqedSSGetFirst(gset, pset);
  m_ids.clear();
  // A zero first element marks a set the host did not return; each returned set is freed after its
  // ids are copied.
  if (pset[0] != 0) m_ids = yqedSSIds(pset);
  if (pset[0] != 0) yqedSSFree(pset);
  if (gset[0] != 0) yqedSSFree(gset);
  return RTNORM;
}

int RxSelectSet::setAsPickfirst() const {
  yqds_name ss;
  yqedSSFromIds(m_ids, ss);
  const int rc = yqedSSSetFirst(ss, ss);
  yqedSSFree(ss);
  return rc;
}
