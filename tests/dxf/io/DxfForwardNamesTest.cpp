// Blocks named before they are defined (R12 files write a block's users
// first): every reference finds its own block, an undefined one stays
// without and is reported once per reference, and the load is linear in
// the number of such references (ctest's time limit catches a quadratic
// one: 200,000 of them took a minute).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DxfIoTestUtil.h"
#include "HostileDxf.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"

namespace yqdxf::iotest {
namespace {

YqString blockName(int i) {
  std::string s = "B";
  s += std::to_string(i);
  return yq::fromUtf8(s);
}

YqString blockNameOf(YqDbObjectId block) {
  YqDbObjectPointer<YqDbBlockTableRecord> btr(block, YqDb::kForRead);
  return btr ? btr->getName() : YqString();
}

TEST(DxfForwardNames, EachReferenceFindsTheBlockDefinedAfterIt) {
  constexpr int kLevels = 20000;
  auto db = load(yqtest::nestedBlocksDxf(kLevels));
  ASSERT_TRUE(db);
  YqDbObjectPointer<YqDbBlockTable> table(db->blockTableId(), YqDb::kForRead);
  ASSERT_TRUE(table);
  for (int i = 0; i + 1 < kLevels; i += 997) {
    YqDbObjectId block;
    ASSERT_EQ(table->getAt(blockName(i), block), Yqx::eOk) << i;
    int refs = 0;
    for (YqDbObjectId id : entitiesOf(*db, block)) {
      YqDbObjectPointer<YqDbBlockReference> ref(id, YqDb::kForRead);
      if (!ref) continue;
      ++refs;
      EXPECT_EQ(blockNameOf(ref->blockTableRecord()), blockName(i + 1)) << i;
    }
    EXPECT_EQ(refs, 1) << i;
  }
}

TEST(DxfForwardNames, ReferencesToABlockNeverDefinedStayWithoutOneAndAreReported) {
  constexpr int kInserts = 200000;
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < kInserts; ++i) {
    dxf += "0\nINSERT\n8\n0\n2\nNOWHERE\n10\n";
    dxf += std::to_string(i);
    dxf += "\n20\n0\n30\n0\n";
  }
  dxf += "0\nENDSEC\n0\nEOF\n";
  std::vector<std::string> warnings;
  auto db = load(dxf, &warnings);
  ASSERT_TRUE(db);
  const std::vector<YqDbObjectId> refs = entitiesOf(*db, db->modelSpaceId());
  ASSERT_EQ(refs.size(), size_t{kInserts});
  for (YqDbObjectId id : {refs.front(), refs[kInserts / 2], refs.back()}) {
    YqDbObjectPointer<YqDbBlockReference> ref(id, YqDb::kForRead);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->blockTableRecord().isNull());
  }
  size_t undefined = 0;
  for (const std::string& w : warnings) undefined += w.find("\"NOWHERE\" is not defined") != std::string::npos;
  EXPECT_EQ(undefined, size_t{kInserts});
}

}  // namespace
}  // namespace yqdxf::iotest
