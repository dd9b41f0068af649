#pragma once
// Shape Matcher of ellipses and elliptical arcs (YqDbEllipse), kind 2.
//   same shape:  equal major-axis lengths and equal minor-axis lengths, both
//                full or both arcs of equal parameter sweep
//   rotation:    unsigned angle between the major-axis vectors
//   offset:      center difference
//   coincidence: centers, major-axis vectors and minor-axis vectors equal,
//                and for arcs the start and end points; an elliptical arc
//                never coincides with the full ellipse it lies on, nor with
//                another arc of it
#include "FindEntRecordLists.h"
#include "IEntType.h"

struct FindEntMatchOptions;

class CFindEnt_Ellipse : public IEntType {
 public:
  struct Record {
    YqGePoint3d center;
    YqGeVector3d majorAxis;
    YqGeVector3d minorAxis;
    bool full = true;
    YqGePoint3d start, end;  // arcs only
  };

  explicit CFindEnt_Ellipse(const FindEntMatchOptions& options);

  int getKind() const override { return kFindEntEllipse; }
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
