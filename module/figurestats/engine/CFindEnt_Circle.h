#pragma once
// Shape Matcher of circles (YqDbCircle), kind 7.
//   same shape:  equal radii
//   rotation:    always 0 (a circle carries no turn; a figure of circles with
//                different centers is turned through the lines between them)
//   offset:      center difference
//   coincidence: centers and radii equal
#include "FindEntRecordLists.h"
#include "IEntType.h"

struct FindEntMatchOptions;

class CFindEnt_Circle : public IEntType {
 public:
  struct Record {
    double radius = 0.0;
    YqGePoint3d center;
  };

  explicit CFindEnt_Circle(const FindEntMatchOptions& options);

  int getKind() const override { return kFindEntCircle; }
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
