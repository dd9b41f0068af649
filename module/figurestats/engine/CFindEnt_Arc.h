#pragma once
// Shape Matcher of circular arcs (YqDbArc), kind 1.
//   same shape:  equal radii and equal arc lengths
//   rotation:    unsigned angle between the chord vectors start - end
//   offset:      end point difference
//   coincidence: start points, end points and radii equal
#include "FindEntRecordLists.h"
#include "IEntType.h"

struct FindEntMatchOptions;

class CFindEnt_Arc : public IEntType {
 public:
  struct Record {
    double radius = 0.0;
    YqGePoint3d start;
    YqGePoint3d end;
  };

  explicit CFindEnt_Arc(const FindEntMatchOptions& options);

  int getKind() const override { return kFindEntArc; }
  bool isMatchKind(const YqDbEntity* ent) const override;
  bool isSameShape(const YqDbEntity* sample, const YqDbEntity* candidate) const override;
  bool getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                   double& angle) const override;
  bool getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                 YqGeVector3d& offset) const override;
  bool matchPlaced(const FindEntPlacement& placement) override;
  void clearFound() override { m_lists.clearFound(); }
  void clearAll() override { m_lists.clearAll(); }
  void commitFound() override { m_lists.commitFound(); }
  void addCounted(const YqDbEntity* ent) override;

  const std::vector<Record>& found() const { return m_lists.found(); }
  const std::vector<Record>& counted() const { return m_lists.counted(); }

 private:
  const FindEntMatchOptions& m_options;
  FindEntRecordLists<Record> m_lists;
};
