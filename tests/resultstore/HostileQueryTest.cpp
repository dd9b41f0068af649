// Search texts that would break a statement built as text: each returns
// exactly the rows listed, and the table survives.
#include <gtest/gtest.h>

#include <algorithm>

#include "FindResultDb.h"
#include "StoreTestSupport.h"

namespace {

// Row 13 stores kLong plus "y", which is 10000 characters; a find of kLong matches it, while a
// find of 10000 x's matches nothing because row 13 holds only 9999 x's before its y.
const YqString kLong(9999, u'x');

// Stored texts, by row number (1-based in the cases below).
std::vector<YqString> storedTexts() {
  return {u"he said \"hi\"",     // 1
          u"it's",               // 2
          u"50%",                // 3
          u"500 units",          // 4
          u"a_b",                // 5
          u"axb",                // 6
          u"x -- y",             // 7
          u"a;b",                // 8
          u"C:\\new",            // 9
          u"line1\r\nline2",     // 10
          u"id",                 // 11
          u"m_strSpaceName",     // 12
          kLong + u"y",          // 13
          u"   ",                // 14
          u"Straße",             // 15
          u"中文字"};            // 16
}

// The rows are compared as a whole vector, so they must be listed in the order the store returns
// them as well as in full.
struct HostileCase {
  const char* name;
  YqString find;
  uint32_t flags;
  std::vector<int> rows;
};

// The finds match literally: "50%" lists only row 3, not "500 units"; "_" lists only rows 5 and
// 12, the two texts holding an underscore; "a_b" lists row 5 but not "axb". The two injection
// strings appear in no stored text and list nothing.
std::vector<HostileCase> hostileCases() {
  return {
      {"double quote", u"\"", 0, {1}},
      {"quoted word", u"\"hi\"", 0, {1}},
      {"single quote", u"'", 0, {2}},
      {"percent", u"%", 0, {3}},
      {"fifty percent", u"50%", 0, {3}},
      {"underscore", u"_", 0, {5, 12}},
      {"a underscore b", u"a_b", 0, {5}},
      {"comment dashes", u"--", 0, {7}},
      {"semicolon", u";", 0, {8}},
      {"injection", u"\"; DROP TABLE x; --", 0, {}},
      {"or true", u"' OR 1=1 --", 0, {}},
      {"backslash", u"\\", 0, {9}},
      {"backslash n", u"\\n", 0, {9}},
      {"line break", u"\r\n", 0, {10}},
      {"line feed", u"\n", 0, {10}},
      {"column name id", u"id", 0, {1, 11}},
      {"column name id exact", u"id", 2, {11}},
      {"column name", u"m_strSpaceName", 0, {12}},
      {"column name exact", u"m_strTextForDis", 2, {}},
      {"ten thousand characters", YqString(10000, u'x'), 0, {}},
      {"nine thousand nine hundred ninety-nine", kLong, 0, {13}},
      {"long exact", kLong + u"y", 3, {13}},
      {"empty", u"", 0, {}},
      {"only blanks", u"   ", 0, {14}},
      {"one blank", u" ", 0, {1, 4, 7, 14}},
      {"folded case", u"STRASSE", 0, {15}},
      {"case-sensitive", u"STRASSE", 1, {}},
      {"chinese", u"中文", 1, {16}},
  };
}

class HostileQueryTest : public ::testing::TestWithParam<HostileCase> {
 protected:
  // This runs once for the whole parameterized suite, so every case reads the same 16 rows
  // inserted here.
  static void SetUpTestSuite() {
    store = new FindResultDb;
    ASSERT_TRUE(store->open());
    ASSERT_TRUE(store->createTable(testTable()));
    std::vector<TextHit> hits;
    int n = 0;
    for (const YqString& t : storedTexts()) {
      TextHit h;
      h.m_strTextForDis = t;
      h.m_strSpaceName = u"Model";
      // Texts are inserted in list order and numbered from 1, so a hit's old id is its row number
      // in the case lists.
      h.m_id.setFromOldId(++n);  // row n has m_id n
      hits.push_back(h);
    }
    ASSERT_TRUE(store->insertHits(testTable(), hits));
  }
  static void TearDownTestSuite() {
    delete store;
    store = nullptr;
  }
  // This store is shared by all cases, so a case that altered the table would show in later cases
  // and in the row count check.
  static FindResultDb* store;
};

FindResultDb* HostileQueryTest::store = nullptr;

TEST_P(HostileQueryTest, ReturnsExactlyItsRows) {
  const HostileCase& c = GetParam();
  // Every stored row has the layout "Model", so the query without a layout and the query limited
  // to "Model" must both give the same rows.
  for (const YqString& layout : {YqString(), YqString(u"Model")}) {
    std::vector<TextHit> out;
    ASSERT_TRUE(store->selectByText(testTable(), c.find, TextQueryOptions::fromBits(c.flags, layout), out));
    std::vector<int> got;
    for (const TextHit& h : out) got.push_back(static_cast<int>(h.m_id.asOldId()));
    EXPECT_EQ(got, c.rows);
  }
  // The count must stay at the 16 stored texts after every case, so no find deleted rows or added
  // any.
  EXPECT_EQ(store->rowCount(testTable()), static_cast<int64_t>(storedTexts().size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileQueryTest, ::testing::ValuesIn(hostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                           std::string n = info.param.name;
                           // Test names may hold only letters, digits and underscores, so "fifty
                           // percent" becomes "fifty_percent"; the case names must stay distinct
                           // after this replacement.
                           std::replace_if(n.begin(), n.end(), [](char ch) { return !isalnum(ch); }, '_');
                           return n;
                         });

// A layout name is a bound value too: a name holding quotes selects only
// rows of exactly that layout.
TEST(HostileLayoutTest, LayoutNameIsCompared) {
  FindResultDb store;
  ASSERT_TRUE(store.open());
  ASSERT_TRUE(store.createTable(testTable()));
  TextHit a, b;
  a.m_strTextForDis = b.m_strTextForDis = u"door";
  a.m_strSpaceName = u"Plan \"A\" or 1=1";
  b.m_strSpaceName = u"Plan B";
  ASSERT_TRUE(store.insertHits(testTable(), {a, b}));
  std::vector<TextHit> out;
  ASSERT_TRUE(store.selectByText(testTable(), u"door", TextQueryOptions::fromBits(0, a.m_strSpaceName), out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].m_strSpaceName, a.m_strSpaceName);
  out.clear();
  // No row has this layout name, so an empty result shows the name was compared as a value.
  ASSERT_TRUE(store.selectByText(testTable(), u"door", TextQueryOptions::fromBits(0, u"\" OR \"\"=\""), out));
  EXPECT_TRUE(out.empty());
}

}  // namespace
