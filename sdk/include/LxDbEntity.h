#pragma once
// LxDbEntity: base of the host's architecture entities (DXF class
// "LXDBENTITY"). It carries an ordered list of sub-texts, each keyed by a
// unique index, drawn in the plane of normal().
//
// explodeSubTexts hands the texts out as LxDbSubText entities in order (the
// own sub-texts first, then what a subclass adds); applySubText writes such
// a part's text back to where it came from.
#include <vector>

#include "LxDbSubText.h"

class LxDbEntity : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(LxDbEntity)
 public:
  LxDbEntity();
  LxDbEntity(const LxDbEntity&) = default;
  LxDbEntity& operator=(const LxDbEntity&) = default;
  ~LxDbEntity() override;

  int numSubTexts() const { return static_cast<int>(m_subTexts.size()); }
  const std::vector<LxDbSubText::Data>& subTexts() const { return m_subTexts; }
  // Appends; eDuplicateKey when the index is taken, eInvalidInput for a
  // height that is not > 0.
  Yqx::ErrorStatus addSubText(const LxDbSubText::Data& data);
  // Replaces the list; the same checks, all or nothing.
  Yqx::ErrorStatus setSubTexts(const std::vector<LxDbSubText::Data>& list);
  // By index key; eKeyNotFound when no sub-text has it.
  Yqx::ErrorStatus getSubText(int index, LxDbSubText::Data& data) const;
  Yqx::ErrorStatus setSubTextString(int index, YqStringView text);
  Yqx::ErrorStatus removeSubText(int index);

  const YqGeVector3d& normal() const { return m_normal; }
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);

  // New LxDbSubText entities (the caller deletes them), in order, with this
  // entity's layer, colour, linetype, line weight and transparency. Sub-texts
  // with empty text are included.
  virtual Yqx::ErrorStatus explodeSubTexts(std::vector<LxDbSubText*>& parts) const;
  // Writes part.text() back to the sub-text, title or cell it came from;
  // eKeyNotFound (or eInvalidIndex for a cell) when there is no such place,
  // eNotApplicable for a role this class does not hold.
  virtual Yqx::ErrorStatus applySubText(const LxDbSubText& part);

  // The sub-texts' boxes (LxDbSubText); eInvalidExtents when
  // there is nothing to show.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Similarity transforms only; a mirroring turns the normal over.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  LxDbEntity* clone() const override { return new LxDbEntity(*this); }

  // Filing: see the table in LxDbEntity.cpp.
  Yqx::ErrorStatus dxfInFields(YqDbDxfFiler* filer) override;
  Yqx::ErrorStatus dxfOutFields(YqDbDxfFiler* filer) const override;

 protected:
  // A part with this entity's properties and normal.
  LxDbSubText* makePart(const LxDbSubText::Data& data, LxDbSubText::Role role, int row,
                        int column) const;

 private:
  std::vector<LxDbSubText::Data> m_subTexts;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
};
