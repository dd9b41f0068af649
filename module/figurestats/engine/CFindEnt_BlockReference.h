#pragma once
// Shape Matcher of block references (YqDbBlockReference that is not a
// multi-insert), kind 3.
//   same shape:  the sample is an acceptable block reference and both name
//                the same block (exact case)
//   rotation:    candidate rotation minus sample rotation (signed)
//   offset:      insertion point difference
//   coincidence: FindEntBlockPlacement.h
// The host's constraint tools claim no reference in this host, so every
// block reference that is not a multi-insert is of this kind.
#include "FindEntBlockRecord.h"
#include "FindEntRecordLists.h"
#include "IEntType.h"

struct FindEntMatchOptions;

class CFindEnt_BlockReference : public IEntType {
 public:
  using Record = FindEntBlockRecord;

  explicit CFindEnt_BlockReference(const FindEntMatchOptions& options);

  int getKind() const override { return kFindEntBlockReference; }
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
