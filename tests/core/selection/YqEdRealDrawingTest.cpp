// Selection over drawings made by CAD programs: mode "X" splits exactly into
// model and paper space, a filter and its negation split it too, every
// collected entity is in a space, and nothing stays open.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DxfReader.h"
#include "SelectionTestLists.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqEdEntityCollector.h"
#include "YqEdEntitySpace.h"
#include "YqEdSelectionArea.h"
#include "YqEdSelectionFilter.h"
#include "YqTestPaths.h"

namespace {

using Ids = std::vector<YqDbObjectId>;

// Each parameter is a file name that realDxfPath resolves. A failed read stops the test and names
// the file.
class RealDrawing : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    yqdxf::DxfError err;
    db = yqdxf::readDxfFile(yqtest::realDxfPath(GetParam()).string(), &err);
    ASSERT_TRUE(db) << GetParam();
  }

  // Collects in mode X through a filter parsed from items. A parse failure fails the test and
  // returns no ids.
  Ids all(std::initializer_list<RbItem> items) {
    YqResBufPtr list = rbList(items);
    YqString error;
    auto filter = YqEdSelectionFilter::parse(list.get(), &error);
    EXPECT_TRUE(filter) << yq::toUtf8(error);
    return filter ? YqEdEntityCollector::collectAll(*db, filter.get()) : Ids();
  }

  std::unique_ptr<YqDbDatabase> db;
};

// Merges two id lists that are each in the order of whole, if they are.
Ids mergeInOrder(const Ids& whole, const Ids& a, const Ids& b) {
  // Walks whole once and takes the next id of a or b when it matches. For example, whole 1 2 3
  // with a = 1 3 and b = 2 gives 1 2 3. An id out of order, or one found in neither list, makes
  // out shorter than whole.
  Ids out;
  size_t i = 0, j = 0;
  for (YqDbObjectId id : whole) {
    if (i < a.size() && a[i] == id) out.push_back(a[i++]);
    else if (j < b.size() && b[j] == id) out.push_back(b[j++]);
  }
  return out;
}

TEST_P(RealDrawing, AllIsModelThenPaperSpaceWithoutRepeats) {
  const Ids everything = YqEdEntityCollector::collectAll(*db, nullptr);
  ASSERT_FALSE(everything.empty());
  // The set shrinks below the vector's size if any id repeats.
  EXPECT_EQ(std::set<YqDbObjectId>(everything.begin(), everything.end()).size(), everything.size());
  const Ids model = all({{67, int64_t(0)}});
  const Ids paper = all({{67, int64_t(1)}});
  // Group 67 with 0 and with 1 must together cover everything. The concatenation check below also
  // requires every model-space id to come before every paper-space id.
  EXPECT_EQ(model.size() + paper.size(), everything.size());
  Ids concatenated = model;
  concatenated.insert(concatenated.end(), paper.begin(), paper.end());
  EXPECT_EQ(concatenated, everything);

  for (YqDbObjectId id : everything) {
    YqDbObjectPointer<YqDbEntity> entity(id, YqDb::kForRead);
    ASSERT_TRUE(entity);
    EXPECT_FALSE(entity->isErased());
    // YqEdEntitySpace::of must give a space for each collected entity.
    EXPECT_TRUE(YqEdEntitySpace::of(*entity.get()));
  }
}

TEST_P(RealDrawing, FilterAndItsNegationSplitAll) {
  const Ids everything = YqEdEntityCollector::collectAll(*db, nullptr);
  // some takes types in upper case on layers other than 0. rest wraps the same tests, written in
  // lower case, in not-and, so every entity should land in exactly one of the two.
  const Ids some = all({{0, u"LINE,*TEXT,INSERT"}, {8, u"~0"}});
  const Ids rest = all({{-4, u"<not"}, {-4, u"<and"}, {0, u"line,*text,insert"}, {8, u"~0"},
                        {-4, u"and>"}, {-4, u"not>"}});
  EXPECT_EQ(some.size() + rest.size(), everything.size());
  // Merging in drawing order must rebuild everything, so each list keeps that order and no id
  // turns up in both.
  EXPECT_EQ(mergeInOrder(everything, some, rest), everything);
}

TEST_P(RealDrawing, AreaSelectionLeavesNothingOpen) {
  // Corners at plus and minus 1e12 give a window around the whole drawing, so wholly and crossing
  // modes must return the same ids.
  const YqEdSelectionArea world = YqEdSelectionArea::window({-1e12, -1e12, 0}, {1e12, 1e12, 0});
  const Ids inside =
      YqEdEntityCollector::collectInArea(*db, db->modelSpaceId(), world, true, nullptr);
  const Ids crossing =
      YqEdEntityCollector::collectInArea(*db, db->modelSpaceId(), world, false, nullptr);
  // A box inside the area crosses it.
  EXPECT_EQ(inside, crossing);
  for (YqDbObjectId id : YqEdEntityCollector::collectAll(*db, nullptr)) {
    YqDbObject* obj = nullptr;
    const Yqx::ErrorStatus es = yqdbOpenObject(obj, id, YqDb::kForWrite);
    // Besides eOk, only eOnLockedLayer is accepted; any other status fails with its name. obj is
    // closed only when the open set it.
    EXPECT_TRUE(es == Yqx::eOk || es == Yqx::eOnLockedLayer) << Yqx::errorName(es);
    if (obj) obj->close();
  }
}

// The same three tests run on each of these files.
INSTANTIATE_TEST_SUITE_P(Files, RealDrawing,
                         ::testing::Values("ezdxf_text_in_viewports.dxf",
                                           "acadsharp_sample_AC1032_ascii.dxf",
                                           "acadsharp_sample_AC1009_ascii.dxf",
                                           "dxfjs_attribute.dxf",
                                           "dxfjs_array-rotated_minsert.dxf",
                                           "libredwg_example_2000.dxf"));

}  // namespace
