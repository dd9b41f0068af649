#pragma once
// LxDbSubText: one text part of an architecture entity (DXF class
// "LXDBSUBTEXT"): what LxDbEntity::explodeSubTexts hands out, and the
// record type of the entity's sub-text list (LxDbSubText::Data).
//
// role() says where the part came from: an entity's own sub-text (index()
// is its key in the entity's list), an architecture table's title, or a
// table cell (row(), column()). LxDbEntity::applySubText writes a part's
// text back to that place.
//
// The text is drawn left-aligned on its baseline from position() (WCS), at
// rotation() radians in the object coordinate system of normal().
#include "YqDbEntity.h"

class LxDbSubText : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(LxDbSubText)
 public:
  struct Data {
    int index = 0;
    YqString text;
    YqGePoint3d position;
    double height = 2.5;
    double rotation = 0.0;
    friend bool operator==(const Data&, const Data&) = default;
  };
  enum Role { kOwnText = 0, kTitle = 1, kCell = 2 };

  LxDbSubText();
  explicit LxDbSubText(const Data& data, const YqGeVector3d& normal = YqGeVector3d::kZAxis);
  LxDbSubText(const LxDbSubText&) = default;
  LxDbSubText& operator=(const LxDbSubText&) = default;
  ~LxDbSubText() override;

  const Data& data() const { return m_data; }
  int index() const { return m_data.index; }
  Yqx::ErrorStatus setIndex(int index);
  const YqString& text() const { return m_data.text; }
  Yqx::ErrorStatus setText(YqStringView text);
  const YqGePoint3d& position() const { return m_data.position; }
  Yqx::ErrorStatus setPosition(const YqGePoint3d& p);
  double height() const { return m_data.height; }
  Yqx::ErrorStatus setHeight(double height);  // > 0
  double rotation() const { return m_data.rotation; }
  Yqx::ErrorStatus setRotation(double angle);
  const YqGeVector3d& normal() const { return m_normal; }
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);

  Role role() const { return m_role; }
  int row() const { return m_row; }  // -1 unless a cell
  int column() const { return m_column; }  // -1 unless a cell
  // kCell needs row, column >= 0; the other roles take -1, -1.
  Yqx::ErrorStatus setOrigin(Role role, int row = -1, int column = -1);

  // The box of the text: as wide as YqTextMetrics::current() measures it
  // (the database's default style), one height above the baseline.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Similarity transforms only; a mirroring turns the normal over.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  LxDbSubText* clone() const override { return new LxDbSubText(*this); }

  // Filing: see the table in LxDbSubText.cpp.
  Yqx::ErrorStatus dxfInFields(YqDbDxfFiler* filer) override;
  Yqx::ErrorStatus dxfOutFields(YqDbDxfFiler* filer) const override;

  // Shared by the entities that hold Data records: the record's box and the
  // record moved by a similarity (scale s, mirror) whose normal becomes
  // newNormal.
  static void addDataExtents(const Data& data, const YqGeVector3d& normal, YqDbExtents& ext);
  static void transformData(Data& data, const YqGeVector3d& normal, const YqGeMatrix3d& xform,
                            const YqGeVector3d& newNormal, double s);

 private:
  Data m_data;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  Role m_role = kOwnText;
  int m_row = -1;
  int m_column = -1;
};
