#pragma once
// Shape Matcher of multi-inserts (YqDbMInsertBlock), kind 4.
//   same shape:  equal block names, column and row counts, and spacings
//   rotation:    candidate rotation minus sample rotation (signed)
//   offset:      insertion point difference
//   coincidence: FindEntBlockPlacement.h, with columns, rows and spacings
#include "FindEntBlockRecord.h"
#include "FindEntRecordLists.h"
#include "IEntType.h"

struct FindEntMatchOptions;

class CFindEnt_MInsertBlock : public IEntType {
 public:
  using Record = FindEntBlockRecord;

  explicit CFindEnt_MInsertBlock(const FindEntMatchOptions& options);

  int getKind() const override { return kFindEntMInsertBlock; }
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
