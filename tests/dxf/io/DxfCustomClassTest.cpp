// Objects of classes that file themselves (dxfInFields / dxfOutFields): they
// are written with a CLASS entry and read back as their class; one that
// files nothing is not written at all. A drawing made in memory is written
// whole.
#include <gtest/gtest.h>

#include "DxfIoTestUtil.h"
#include "LxDbEntity.h"
#include "YqDbDatabase.h"
#include "YqDbLine.h"
#include "YqDbText.h"
#include "YqTestDrawing.h"

// A transient mark: an entity class that files nothing.
class DxfTestMark : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(DxfTestMark)
 public:
  DxfTestMark* clone() const override { return new DxfTestMark(*this); }
};
YQRX_DEFINE_MEMBERS(DxfTestMark, YqDbEntity, "YQDXFTESTMARK")

namespace yqdxf::iotest {
namespace {

TEST(DxfCustomClass, FilingClassRoundTripsWithItsClassEntry) {
  const std::string original = readFile(fixture("crlf_r2018.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  YqString longText;
  for (int i = 0; i < 60; ++i) longText += u"长文字 long text ";
  const std::vector<LxDbSubText::Data> subTexts = {
      {1, u"第一 first", YqGePoint3d(1, 2, 0), 2.5, 0.0},
      {7, longText, YqGePoint3d(3, 4, 0), 3.0, 0.5},
  };
  auto* lx = new LxDbEntity();
  ASSERT_EQ(lx->setSubTexts(subTexts), Yqx::eOk);
  const YqDbObjectId id = yqtest::append(db->modelSpaceId(), lx);

  const std::string saved = save(*db);
  EXPECT_NE(saved.find("LXDBENTITY"), std::string::npos);
  const Scan scan = scanFile(saved);
  EXPECT_EQ(scan.entityCounts.at("LXDBENTITY"), 1);
  auto again = load(saved);
  ASSERT_TRUE(again);
  YqDbObjectPointer<LxDbEntity> back(again->objectIdFromHandle(id.handle()), YqDb::kForRead);
  ASSERT_TRUE(back) << back.openStatus();
  EXPECT_EQ(back->subTexts(), subTexts);
  // The reloaded drawing saves as it was read.
  EXPECT_EQ(save(*again), saved);
  // The CLASS entry names the class.
  bool entry = false;
  const auto tags = tagsOf(saved);
  for (size_t i = 0; i + 1 < tags.size(); ++i)
    if (tags[i].code == 1 && tags[i].value == "LXDBENTITY" && tags[i + 1].code == 2 && tags[i + 1].value == "LxDbEntity")
      entry = true;
  EXPECT_TRUE(entry);
}

TEST(DxfCustomClass, EditedFilingObjectIsWrittenAgain) {
  const std::string original = readFile(fixture("crlf_r2018.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  auto* lx = new LxDbEntity();
  ASSERT_EQ(lx->addSubText({3, u"旧", YqGePoint3d(), 2.5, 0.0}), Yqx::eOk);
  const YqDbObjectId id = yqtest::append(db->modelSpaceId(), lx);
  auto again = load(save(*db));
  ASSERT_TRUE(again);
  {
    YqDbObjectPointer<LxDbEntity> e(again->objectIdFromHandle(id.handle()), YqDb::kForWrite);
    ASSERT_TRUE(e);
    ASSERT_EQ(e->setSubTextString(3, u"新的文字"), Yqx::eOk);
  }
  auto third = load(save(*again));
  ASSERT_TRUE(third);
  YqDbObjectPointer<LxDbEntity> e(third->objectIdFromHandle(id.handle()), YqDb::kForRead);
  ASSERT_TRUE(e);
  LxDbSubText::Data d;
  ASSERT_EQ(e->getSubText(3, d), Yqx::eOk);
  EXPECT_EQ(d.text, u"新的文字");
}

TEST(DxfCustomClass, ObjectThatFilesNothingIsNotWritten) {
  const std::string original = readFile(fixture("chinese_r2000_ansi936.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  yqtest::append(db->modelSpaceId(), new DxfTestMark());
  yqtest::append(db->modelSpaceId(), new DxfTestMark());
  EXPECT_TRUE(save(*db) == original);
}

TEST(DxfNewDrawing, DrawingMadeInMemoryIsWrittenWhole) {
  YqDbDatabase db(true);
  const YqDbObjectId line = yqtest::append(db.modelSpaceId(), new YqDbLine(YqGePoint3d(0, 0, 0), YqGePoint3d(10, 5, 0)));
  const YqDbObjectId text = yqtest::append(db.modelSpaceId(), new YqDbText(YqGePoint3d(1, 1, 0), u"新图 new drawing", YqDbObjectId(), 2.0));
  const std::string saved = save(db);
  auto again = load(saved);
  ASSERT_TRUE(again);
  YqDbObjectPointer<YqDbLine> l(again->objectIdFromHandle(line.handle()), YqDb::kForRead);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->endPoint(), YqGePoint3d(10, 5, 0));
  EXPECT_EQ(l->ownerId(), again->modelSpaceId());
  YqDbObjectPointer<YqDbText> t(again->objectIdFromHandle(text.handle()), YqDb::kForRead);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->textStringConst(), u"新图 new drawing");
  EXPECT_EQ(again->dxfVersion(), "AC1032");
  // The layers, blocks and layouts of a new drawing are there.
  const Scan scan = scanFile(saved);
  EXPECT_EQ(scan.layerFlags.count("0"), 1u);
  EXPECT_FALSE(scan.layouts.empty());
  // Written again without changes, it stays the same.
  EXPECT_EQ(save(*again), saved);
}

}  // namespace
}  // namespace yqdxf::iotest
