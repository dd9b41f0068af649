// clone() gives an independent deep copy of the right class: changing the
// copy leaves the original as it was, and the copy belongs to no database.
#include <functional>
#include <memory>

#include "EntityTestSupport.h"
#include "LxDbSheet.h"
#include "YqDbArc.h"
#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbEllipse.h"
#include "YqDbHatch.h"
#include "YqDbLine.h"
#include "YqDbMLeader.h"
#include "YqDbPolyline.h"
#include "YqDbRotatedDimension.h"
#include "YqDbTable.h"
#include "YqDbViewport.h"

namespace {

// make builds an original, change edits the copy, and same compares just the property that change
// touches, so same must hold before the change and fail after it.
struct CloneCase {
  const char* name;
  std::function<YqDbEntity*()> make;
  std::function<void(YqDbEntity*)> change;  // on the copy
  std::function<bool(const YqDbEntity*, const YqDbEntity*)> same;
};

// An id that is only compared, never opened.
YqDbObjectId fakeId() {
  // Each call builds an equal id, so in the leader case the original and the copy store their
  // values under the same key.
  YqDbObjectId id;
  id.setFromOldId(0x10);
  return id;
}

// For each case the copy must be non-null, of the same class, outside any database (null object
// id) and equal to the original; after the copy is changed, a second clone of the original must
// still match it, which catches copies that share state.
TEST(EntityClone, CopiesAreIndependent) {
  const std::vector<CloneCase> cases = {
      {"line",
       [] {
         return new YqDbLine({0, 0, 0}, {1, 1, 1});
       },
       [](YqDbEntity* e) {
         YqDbLine::cast(e)->setEndPoint({9, 9, 9});
       },
       [](const YqDbEntity* a, const YqDbEntity* b) {
         return YqDbLine::cast(a)->endPoint() == YqDbLine::cast(b)->endPoint();
       }},
      {"arc",
       [] {
         return new YqDbArc({0, 0, 0}, YqGeVector3d::kZAxis, 1, 0, 1);
       },
       [](YqDbEntity* e) { YqDbArc::cast(e)->setRadius(5); },
       [](const YqDbEntity* a, const YqDbEntity* b) {
         return YqDbArc::cast(a)->radius() == YqDbArc::cast(b)->radius();
       }},
      {"polyline",
       [] {
         auto* p = new YqDbPolyline();
         // Vertex 0 carries bulge 0.5; the change sets it to -2 on the copy only.
         p->addVertexAt(0, {0, 0}, 0.5);
         p->addVertexAt(1, {1, 0});
         return p;
       },
       [](YqDbEntity* e) { YqDbPolyline::cast(e)->setBulgeAt(0, -2); },
       [](const YqDbEntity* a, const YqDbEntity* b) {
         double x = 0, y = 0;
         YqDbPolyline::cast(a)->getBulgeAt(0, x);
         YqDbPolyline::cast(b)->getBulgeAt(0, y);
         return x == y && YqDbPolyline::cast(a)->numVerts() == YqDbPolyline::cast(b)->numVerts();
       }},
      {"mtext in a leader",
       [] {
         // t is a local that dies when make returns, so the later comparisons rely on the leader
         // keeping its own contents.
         auto* l = new YqDbMLeader();
         YqDbMText t;
         t.setContents(u"note");
         l->setMText(&t);
         l->setBlockAttributeValue(fakeId(), u"v");
         return l;
       },
       [](YqDbEntity* e) {
         YqDbMText t;
         t.setContents(u"changed");
         YqDbMLeader::cast(e)->setMText(&t);
         YqDbMLeader::cast(e)->setBlockAttributeValue(fakeId(), u"w");
       },
       [](const YqDbEntity* a, const YqDbEntity* b) {
         return YqDbMLeader::cast(a)->mtextConst().contents() ==
                    YqDbMLeader::cast(b)->mtextConst().contents() &&
                YqDbMLeader::cast(a)->blockAttributeValues() ==
                    YqDbMLeader::cast(b)->blockAttributeValues();
       }},
      {"table",
       [] {
         auto* t = new YqDbTable();
         t->setSize(2, 2);
         t->setTextString(1, 1, u"cell");
         return t;
       },
       [](YqDbEntity* e) { YqDbTable::cast(e)->setTextString(1, 1, u"other"); },
       [](const YqDbEntity* a, const YqDbEntity* b) {
         return YqDbTable::cast(a)->textString(1, 1) == YqDbTable::cast(b)->textString(1, 1);
       }},
      {"hatch",
       [] {
         auto* h = new YqDbHatch();
         // One external loop of three points with no bulges; removing it on the copy leaves a
         // count of zero against one.
         h->appendLoop(YqDbHatch::kExternal, {{0, 0}, {1, 0}, {1, 1}}, {});
         return h;
       },
       [](YqDbEntity* e) { YqDbHatch::cast(e)->removeLoopAt(0); },
       [](const YqDbEntity* a, const YqDbEntity* b) {
         return YqDbHatch::cast(a)->numLoops() == YqDbHatch::cast(b)->numLoops();
       }},
      {"dimension",
       [] {
         return new YqDbRotatedDimension({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
       },
       [](YqDbEntity* e) { YqDbDimension::cast(e)->setDimensionText(u"<> mm"); },
       [](const YqDbEntity* a, const YqDbEntity* b) {
         return YqDbDimension::cast(a)->dimensionText() == YqDbDimension::cast(b)->dimensionText();
       }},
      {"sheet",
       [] {
         // The subtext added with 3 is later addressed by 3 in setSubTextString, so the change
         // edits it in place.
         auto* s = new LxDbSheet();
         s->setSize(1, 1);
         s->setCellText(0, 0, u"门");
         s->addSubText({3, u"sub", {0, 0, 0}, 2.5, 0.0});
         return s;
       },
       [](YqDbEntity* e) {
         LxDbSheet::cast(e)->setCellText(0, 0, u"窗");
         LxDbSheet::cast(e)->setSubTextString(3, u"changed");
       },
       [](const YqDbEntity* a, const YqDbEntity* b) {
         return LxDbSheet::cast(a)->getCell(0, 0) == LxDbSheet::cast(b)->getCell(0, 0) &&
                LxDbSheet::cast(a)->subTexts() == LxDbSheet::cast(b)->subTexts();
       }},
  };
  for (const CloneCase& c : cases) {
    std::unique_ptr<YqDbEntity> original(c.make());
    // Both objects are owned here; clone returns a new entity the caller frees.
    std::unique_ptr<YqDbEntity> copy(original->clone());
    ASSERT_TRUE(copy) << c.name;
    EXPECT_EQ(copy->isA(), original->isA()) << c.name;
    EXPECT_TRUE(copy->objectId().isNull()) << c.name;
    EXPECT_TRUE(c.same(original.get(), copy.get())) << c.name << ": copy differs before the change";
    c.change(copy.get());
    EXPECT_FALSE(c.same(original.get(), copy.get())) << c.name << ": change did not reach the copy";
    std::unique_ptr<YqDbEntity> again(original->clone());
    EXPECT_TRUE(c.same(original.get(), again.get())) << c.name << ": original changed";
  }
}

// mtext() hands back a new object on each call, owned by the caller: editing a leaves the leader's
// text as abc, and with block content it returns null.
TEST(EntityClone, MLeaderTextComesOutAsANewCopy) {
  YqDbMLeader leader;
  YqDbMText t;
  t.setContents(u"abc");
  ASSERT_EQ(leader.setMText(&t), Yqx::eOk);
  EXPECT_EQ(leader.contentType(), YqDbMLeader::kMTextContent);
  std::unique_ptr<YqDbMText> a(leader.mtext());
  ASSERT_TRUE(a);
  a->setContents(u"xyz");
  std::unique_ptr<YqDbMText> b(leader.mtext());
  EXPECT_EQ(b->contents(), u"abc");
  EXPECT_EQ(leader.setMText(nullptr), Yqx::eNullObjectPointer);
  leader.setContentType(YqDbMLeader::kBlockContent);
  EXPECT_EQ(leader.mtext(), nullptr);
}

// clearUndo after adding makes the single undo revert only the edit; the write pointer closes at
// the end of its scope, before undo runs.
TEST(EntityClone, UndoRestoresAnEditedEntity) {
  YqDbDatabase db;
  auto* line = new YqDbLine({0, 0, 0}, {1, 0, 0});
  const YqDbObjectId id = addToModelSpace(db, line);
  db.clearUndo();
  {
    YqDbObjectPointer<YqDbLine> open(id, YqDb::kForWrite);
    ASSERT_EQ(open->setEndPoint({5, 5, 5}), Yqx::eOk);
  }
  ASSERT_EQ(db.undo(), Yqx::eOk);
  YqDbObjectPointer<YqDbLine> open(id, YqDb::kForRead);
  EXPECT_EQ(open->endPoint(), YqGePoint3d(1, 0, 0));
}

}  // namespace
