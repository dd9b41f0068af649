// The write-back of a dimension's text on all_entities_r2018.dxf (read by our
// reader): the dimension gets the replaced text as its override and its
// dimension block's MTEXT the same replacement, so the saved drawing, read
// again, shows the new text (other programs draw the block).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "DxfError.h"
#include "DxfReader.h"
#include "DxfWriter.h"
#include "TextHit.h"
#include "TextKind.h"
#include "TextWriteBack.h"
#include "TextWriteOpen.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbDimension.h"
#include "YqDbMText.h"
#include "YqTestPaths.h"

namespace {

struct DimensionCase {
  const char* name;
  const char* handle;
  const char16_t* find;
  const char16_t* replace;
  const char16_t* shown;  // the text shown after the replacement
};

class TextWriteBackDimension : public ::testing::TestWithParam<DimensionCase> {};

YqDbObjectId byHandle(const YqDbDatabase& db, const char* handle) {
  YqDbHandle h;
  return YqDbHandle::fromString(handle, h) ? db.objectIdFromHandle(h) : YqDbObjectId();
}

// The contents of the first MTEXT of a dimension's block.
YqString blockText(YqDbDatabase& db, const char* handle) {
  YqDbObjectPointer<YqDbDimension> dim(byHandle(db, handle), YqDb::kForRead);
  if (!dim) return u"(no dimension)";
  YqDbObjectPointer<YqDbBlockTableRecord> block(dim->dimBlockId(), YqDb::kForRead);
  if (!block) return u"(no block)";
  for (YqDbObjectId id : block->entityIds()) {
    YqDbObjectPointer<YqDbMText> mtext(id, YqDb::kForRead);
    if (mtext) return mtext->contents();
  }
  return u"(no MTEXT)";
}

TEST_P(TextWriteBackDimension, TheDimensionAndItsBlockShowTheNewText) {
  const DimensionCase& c = GetParam();
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db =
      yqdxf::readDxfFile(yqtest::fixturePath("all_entities_r2018.dxf").string(), &err);
  ASSERT_TRUE(db) << err.describe();
  const YqDbObjectId id = byHandle(*db, c.handle);
  TextHit hit;
  hit.m_id = id;
  hit.m_entType = kTextKindDimension;
  hit.m_entOwnerType = kTextKindNone;
  {
    YqDbObjectPointer<YqDbDimension> dim(id, YqDb::kForRead);
    ASSERT_TRUE(dim);
    ASSERT_TRUE(dim->showsBlockText());
    YqDbMText plain;  // the hit's text is the shown text, plain, as the index reads it
    plain.setContents(dim->displayedText());
    hit.m_strTextForDis = plain.text();
  }
  TextReplaceRequest request;
  request.find = c.find;
  request.replace = c.replace;
  {
    TextWriteOpen open(id);
    ASSERT_NE(open.entity(), nullptr);
    ASSERT_TRUE(TextWriteBack::write(*open.entity(), hit, request));
  }
  EXPECT_EQ(hit.m_strTextForDis.str(), c.shown);
  EXPECT_EQ(blockText(*db, c.handle), c.shown);
  {
    YqDbObjectPointer<YqDbDimension> dim(id, YqDb::kForRead);
    EXPECT_EQ(dim->dimensionText(), c.shown);
  }

  const std::filesystem::path saved = std::filesystem::path(testing::TempDir()) /
                                      ("writeback_" + std::to_string(::getpid()) + "_" + c.name + ".dxf");
  std::string why;
  ASSERT_EQ(yqdxf::writeDxfFile(*db, saved.string(), &why), Yqx::eOk) << why;
  std::unique_ptr<YqDbDatabase> again = yqdxf::readDxfFile(saved.string(), &err);
  std::filesystem::remove(saved);
  ASSERT_TRUE(again) << err.describe();
  YqDbObjectPointer<YqDbDimension> dim(byHandle(*again, c.handle), YqDb::kForRead);
  ASSERT_TRUE(dim);
  EXPECT_TRUE(dim->showsBlockText());
  EXPECT_EQ(dim->displayedText(), c.shown);
  EXPECT_EQ(dim->dimensionText(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextWriteBackDimension,
                         ::testing::Values(
                             // The measurement: the replacement becomes an override.
                             DimensionCase{"Measurement", "D0", u"6000", u"六千", u"六千"},
                             // Part of the user's text.
                             DimensionCase{"UserText", "FD", u"洞宽", u"口宽", u"门口宽度"}),
                         [](const ::testing::TestParamInfo<DimensionCase>& info) { return std::string(info.param.name); });

}  // namespace
