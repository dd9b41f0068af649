// The figure search's candidates through the editor's selection (yqedSSGet
// in a document, as the commands take them) agree with the tests' fake
// source, which asks the selection's collector directly, on real drawings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "DxfError.h"
#include "DxfReader.h"
#include "FindEntDatabaseSource.h"
#include "FindEntSelectionSource.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;

namespace {

// Comparing as sets ignores order and duplicates in either source's result.
std::set<YqDbObjectId> asSet(const std::vector<YqDbObjectId>& v) { return {v.begin(), v.end()}; }

class SelectionSource : public ::testing::TestWithParam<std::string> {
 protected:
  // Closes the document each test adopts, so the next drawing starts with none open.
  void TearDown() override { yqDocManagerPtr()->closeAll(); }
};

TEST_P(SelectionSource, AgreesWithTheDatabaseOnXAndOnAWindow) {
  yqdxf::DxfError error;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(GetParam(), &error);
  ASSERT_TRUE(db) << error.describe();
  // The document takes over the database; the editor source reaches it through the document, the
  // direct source through the database itself.
  YqApDocument* doc = yqDocManagerPtr()->adoptDocument(std::move(db), u"d.dxf");
  FindEntSelectionSource editor;
  FindEntDatabaseSource direct(*doc->database());

  std::vector<YqDbObjectId> a, b;
  const bool okA = editor.selectAll(a), okB = direct.selectAll(b);
  EXPECT_EQ(okA, okB);
  EXPECT_EQ(asSet(a), asSet(b));

  // A window over the lower-left part of the current space's extents.
  YqDbExtents all;
  // Extents gather only entities in the current space whose extents compute; the first one
  // replaces the default extents instead of being added to them.
  bool any = false;
  for (YqDbObjectId id : b) {
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    YqDbExtents e;
    if (!ent || ent->blockId() != doc->database()->currentSpaceId() ||
        ent->getGeomExtents(e) != Yqx::eOk)
      continue;
    if (any) all.addExt(e); else all = e;
    any = true;
  }
  // A drawing with no measurable entity in the current space checks only select-all.
  if (!any) return;
  const YqGePoint3d lo = all.minPoint(), hi = all.maxPoint();
  // For extents from (0,0) to (100,100), mid becomes (47.31, 47.31).
  const double f = 0.4731;
  const YqGePoint3d mid(lo.x + f * (hi.x - lo.x), lo.y + f * (hi.y - lo.y), 0);
  a.clear();
  b.clear();
  EXPECT_EQ(editor.selectWindow(lo, mid, a), direct.selectWindow(lo, mid, b));
  EXPECT_EQ(asSet(a), asSet(b));
  a.clear();
  b.clear();
  // A convex polygon: the same window as four points.
  const std::vector<YqGePoint3d> quad = {lo, YqGePoint3d(mid.x, lo.y, 0), mid,
                                         YqGePoint3d(lo.x, mid.y, 0)};
  EXPECT_EQ(editor.selectPolygon(quad, a), direct.selectPolygon(quad, b));
  EXPECT_EQ(asSet(a), asSet(b));
}

std::vector<std::string> drawings() {
  std::vector<std::string> out;
  for (const fs::path& p : yqtest::drawingsIn({yqtest::fixturePath(), yqtest::realDxfPath()})) out.push_back(p.string());
  return out;
}

INSTANTIATE_TEST_SUITE_P(Drawings, SelectionSource, ::testing::ValuesIn(drawings()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "floor-plan.dxf" becomes "floor_plan".
                           std::string n = fs::path(info.param).stem().string();
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
