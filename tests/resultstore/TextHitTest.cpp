// TextHit records and their rows: defaults, the column mapping of
// readTextHit, and texts that must come back exactly as written.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "FindResultDb.h"
#include "StoreTestSupport.h"
#include "TextHit.h"
#include "YqDbDatabase.h"
#include "YqDbBlockTableRecord.h"

namespace {

TEST(TextHitTest, DefaultsAreNoKindVisibleIdentity) {
  const TextHit h;
  EXPECT_EQ(h.m_entType, 13);
  EXPECT_EQ(h.m_entOwnerType, 13);
  EXPECT_EQ(h.m_FilteredInvisible, 0);
  EXPECT_TRUE(h.m_strSpaceName.empty() && h.m_strTextForDis.empty() && h.m_strContents.empty());
  EXPECT_EQ(h.m_nTextNumber, 0);
  EXPECT_TRUE(h.m_id.isNull() && h.m_idBelong.isNull() && h.m_idOutermostBlk.isNull());
  EXPECT_EQ(h.m_mat, YqGeMatrix3d::kIdentity);
  EXPECT_EQ(h.m_nIndex, 0);
}

// readTextHit maps columns 1..35 by index and never reads column 0: a row
// whose column 0 is a text still reads.
TEST(TextHitTest, ReadsColumnsOneToThirtyFiveByIndex) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  std::string sql = "SELECT 'not a number', 5, 2, 6, 'Model', 'text', 'contents', 7, 8, 9, 1, 1, 1, ";
  sql += "101, 102, 103, 104, 105, 106, 107";
  for (int i = 0; i < 16; ++i) sql += ", " + std::to_string(i) + ".5";
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  TextHit h;
  readTextHit(st, h);
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_EQ(h.m_entType, 5);
  EXPECT_EQ(h.m_entOwnerType, 2);
  EXPECT_EQ(h.m_FilteredInvisible, 6);
  EXPECT_EQ(h.m_strSpaceName, u"Model");
  EXPECT_EQ(h.m_strTextForDis, u"text");
  EXPECT_EQ(h.m_strContents, u"contents");
  EXPECT_EQ(h.m_nTextSort, 7);
  EXPECT_EQ(h.m_nTextNumber, 8);
  EXPECT_EQ(h.m_nTextType, 9);
  EXPECT_EQ(h.m_bReplaced + h.m_bLayerLock + h.m_bBlkTblRecIgnore, 3);
  EXPECT_EQ(h.m_id.asOldId(), 101);
  EXPECT_EQ(h.m_layerId.asOldId(), 102);
  EXPECT_EQ(h.m_idBelong.asOldId(), 103);
  EXPECT_EQ(h.m_idBlkTblRec.asOldId(), 104);
  EXPECT_EQ(h.m_idFromMleaderAttDef.asOldId(), 105);
  EXPECT_EQ(h.m_idOutermostBlk.asOldId(), 106);
  EXPECT_EQ(h.m_nIndex, 107);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(h.m_mat.entry[r][c], r * 4 + c + 0.5);
}

// Texts are stored as they are: no escaping, so "C:\new" keeps its
// backslash and "n", quotes survive, line breaks survive.
TEST(TextHitTest, TextsRoundTripUnchanged) {
  const YqString texts[] = {
      u"line one\r\nline two", u"C:\\new\\readme", u"say \"hi\"", u"it's", u"\\r\\n literal",
      u"a\nb\rc", u"中文 \"引号\" 'x'", u"", u"%_%", YqString(1, u'\0') + u"after nul"};
  FindResultDb store;
  ASSERT_TRUE(store.open());
  const YqString table = testTable();
  ASSERT_TRUE(store.createTable(table));
  std::vector<TextHit> hits;
  for (const YqString& t : texts) {
    TextHit h;
    h.m_strTextForDis = t;
    h.m_strContents = t + u"!";
    h.m_strSpaceName = u"布局\"1";
    hits.push_back(h);
  }
  ASSERT_TRUE(store.insertHits(table, hits));
  std::vector<TextHit> back;
  ASSERT_TRUE(store.selectAll(table, back));
  ASSERT_EQ(back.size(), hits.size());
  for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(back[i], hits[i]) << i;
}

// Identifiers and transforms are bound as numbers: they come back exactly
// (a transform entry of 0.0000004 stays 0.0000004).
TEST(TextHitTest, IdentifiersAndTransformsComeBackExactly) {
  TestDrawing d;
  const YqDbObjectId text = d.addText(d.ms(), u"x");
  FindResultDb store;
  ASSERT_TRUE(store.open());
  const YqString table = testTable();
  ASSERT_TRUE(store.createTable(table));
  TextHit h;
  h.m_id = text;
  h.m_layerId = d.db->clayer();
  h.m_idBelong = d.ms();
  h.m_mat.entry[0][3] = 0.0000004;
  h.m_mat.entry[1][2] = -1234567.891011;
  h.m_nIndex = (int64_t{1} << 40) + 3;
  ASSERT_TRUE(store.insertHits(table, {h}));
  std::vector<TextHit> back;
  ASSERT_TRUE(store.selectById(table, text, back));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0], h);
  EXPECT_EQ(back[0].m_mat.entry[0][3], 0.0000004);
  EXPECT_EQ(back[0].m_idBelong, d.ms());
}

}  // namespace
