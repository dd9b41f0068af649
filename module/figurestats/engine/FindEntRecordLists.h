#pragma once
// FindEntRecordLists<Record>: the found list and the counted list of one
// Shape Matcher, with a grid over the counted records so that the duplicate
// search touches only records that lie near the one tested.
//
// The point of a record (given by PointOf) is the point that the matcher's
// equality compares within the tolerance, so every record equal to r lies
// within the tolerance of r's point and the grid lookup answers exactly what
// a linear search of the counted list would. A record without a point is
// filed where every lookup sees it. Records enter the grid at the first
// lookup after they were counted, so a search that never looks pays nothing.
#include <utility>
#include <vector>

#include "FindEntGrid.h"
#include "FindEntTolerance.h"

template <class Record>
class FindEntRecordLists {
 public:
  using PointOf = bool (*)(const Record&, YqGePoint3d&);

  explicit FindEntRecordLists(PointOf pointOf) : m_pointOf(pointOf) {}

  const std::vector<Record>& found() const { return m_found; }
  const std::vector<Record>& counted() const { return m_counted; }

  void addFound(Record r) { m_found.push_back(std::move(r)); }
  void addCounted(Record r) { m_counted.push_back(std::move(r)); }
  void commitFound() {
    for (Record& r : m_found) addCounted(std::move(r));
    m_found.clear();
  }
  void clearFound() { m_found.clear(); }
  void clearAll() {
    m_found.clear();
    m_counted.clear();
    m_index.clear();
    m_indexed = 0;
  }

  // Takes a candidate that coincides with the moved sample: rejected when
  // excludeCounted is on and it is counted already, else added to the found
  // list.
  template <class Equal>
  bool acceptFound(Record r, bool excludeCounted, Equal equal) {
    if (excludeCounted && isCounted(r, equal)) return false;
    addFound(std::move(r));
    return true;
  }

  // True when some counted record equals r. REQUIRES: equal(a, b) implies
  // that the points of a and b are equal within the tolerance.
  template <class Equal>
  bool isCounted(const Record& r, Equal equal) const {
    for (; m_indexed < m_counted.size(); ++m_indexed) {
      const uint32_t index = static_cast<uint32_t>(m_indexed);
      YqGePoint3d q;
      if (m_pointOf(m_counted[m_indexed], q))
        m_index.insert(q, index);
      else
        m_index.insertEverywhere(index);
    }
    m_scratch.clear();
    YqGePoint3d p;
    if (m_pointOf(r, p))
      m_index.query(p, findent::kTol, m_scratch);
    else
      m_index.queryEverywhere(m_scratch);
    for (uint32_t i : m_scratch)
      if (equal(r, m_counted[i])) return true;
    return false;
  }

 private:
  PointOf m_pointOf;
  std::vector<Record> m_found;
  std::vector<Record> m_counted;
  mutable FindEntGrid m_index;  // over m_counted[0, m_indexed)
  mutable size_t m_indexed = 0;
  mutable std::vector<uint32_t> m_scratch;
};
