// Marks are never filed: a drawing saved while marks are present holds the
// same entities, handles and values as one saved without them, as ezdxf (an
// independent reader) reads them, and our reader reads it back markless.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CommandMarks.h"
#include "DxfReader.h"
#include "DxfWriter.h"
#include "MarkBindings.h"
#include "TextHitMarks.h"
#include "ReplaceTestSupport.h"
#include "TextHit.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbMark.h"
#include "YqHostRunner.h"
#include "YqTestPaths.h"
#include "YqTextMatcher.h"

namespace {

size_t markCount(YqDbDatabase& db) {
  size_t n = 0;
  YqDbObjectPointer<YqDbBlockTableRecord> space(db.modelSpaceId(), YqDb::kForRead);
  for (YqDbObjectId id : space->entityIds())
    if (YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForRead); e && YqDbMark::cast(e.get())) ++n;
  return n;
}

TEST(MarkSave, ADrawingSavedWithMarksHoldsWhatItHoldsWithout) {
  const yqtest::ScratchDir dir("yq_mark_save");
  std::unique_ptr<YqDbDatabase> db = replacetest::readDrawing(yqtest::fixturePath("marks.dxf"));
  ASSERT_TRUE(db);
  const std::string without = (dir.path() / "without.dxf").string();
  const std::string with = (dir.path() / "with.dxf").string();
  std::string err;
  ASSERT_EQ(yqdxf::writeDxfFile(*db, without, &err), Yqx::eOk) << err;
  const std::vector<TextHit> hits = replacetest::hitsOf(*db, u"会议室", YqTextMatcher::kAccent);
  ASSERT_GE(hits.size(), 4u);
  FindMarkPlacer placer(u"会议室", YqTextMatcher::kAccent);
  for (const TextHit& h : hits) EXPECT_TRUE(placer.place(h, MarkLook{u"1", true, true}).isValid());
  ASSERT_EQ(markCount(*db), hits.size());
  std::vector<std::string> leftOut;
  ASSERT_EQ(yqdxf::writeDxfFile(*db, with, &err, &leftOut), Yqx::eOk) << err;
  EXPECT_TRUE(leftOut.empty()) << leftOut.front();  // a mark is nothing to leave out

  const yqtest::HostRun check = yqtest::runEzdxfScript(
      "ezdxf_compare.py", yqtest::shellQuote(without) + " " + yqtest::shellQuote(with));
  EXPECT_EQ(check.status, 0) << check.out;
  yqdxf::DxfError readErr;
  std::unique_ptr<YqDbDatabase> back = yqdxf::readDxfFile(with, &readErr);
  ASSERT_TRUE(back) << readErr.describe();
  EXPECT_EQ(markCount(*back), 0u);
  MarkBindings::instance().detachAll();
}

}  // namespace
