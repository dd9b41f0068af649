// Multi-line texts through the recorder, on text_draw.dxf read by our
// reader and measured by the headless metrics: runs with their own colour
// and height in order, stacked fractions, underlines, wrapping at the
// width, columns, and attributes drawn in their multi-line form.
#include <memory>
#include <string>
#include <vector>

#include "DxfReader.h"
#include "YqDbDatabase.h"
#include "YqDbMText.h"
#include "YqGiRecorder.h"
#include "YqTestPaths.h"

namespace {

using Kind = YqGiPrimitive::Kind;

struct Fixture {
  std::unique_ptr<YqDbDatabase> db;
  Fixture() {
    yqdxf::DxfError err;
    db = yqdxf::readDxfFile(yqtest::fixturePath("text_draw.dxf").string(), &err);
    EXPECT_TRUE(db) << err.describe();
  }
  YqDbObjectId id(unsigned long long handle) const {
    return db->objectIdFromHandle(YqDbHandle(handle));
  }
  std::vector<YqGiPrimitive> draw(unsigned long long handle) const {
    YqGiRecorder rec;
    EXPECT_TRUE(rec.drawEntity(id(handle)));
    return rec.primitives();
  }
};

TEST(MTextDraw, RunsKeepTheirColourHeightAndOrder) {
  Fixture f;
  ASSERT_TRUE(f.db);
  const std::vector<YqGiPrimitive> ps = f.draw(0x31);
  // ab{\C1;RED}\H2x;big\H0.5x;{\c65280;\Lunder\l}\S1/2;x\S3^4; at height 4.
  struct Want {
    Kind kind;
    const char16_t* text;  // texts only
    uint32_t rgb;
    double size;  // texts only
  };
  const Want wants[] = {
      {Kind::kText, u"ab", 0xFFFFFF, 4.0},      {Kind::kText, u"RED", 0xFF0000, 4.0},
      {Kind::kText, u"big", 0xFFFFFF, 8.0},     {Kind::kText, u"under", 0x00FF00, 4.0},
      {Kind::kPolyline, nullptr, 0x00FF00, 0},  // the underline
      {Kind::kText, u"1", 0xFFFFFF, 2.8},       {Kind::kPolyline, nullptr, 0xFFFFFF, 0},  // the bar
      {Kind::kText, u"2", 0xFFFFFF, 2.8},       {Kind::kText, u"x", 0xFFFFFF, 4.0},
      {Kind::kText, u"3", 0xFFFFFF, 2.8},       {Kind::kText, u"4", 0xFFFFFF, 2.8},
  };
  ASSERT_EQ(ps.size(), std::size(wants));
  for (size_t i = 0; i < ps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ps[i].kind, wants[i].kind);
    EXPECT_EQ(ps[i].rgb, wants[i].rgb);
    if (wants[i].kind != Kind::kText) continue;
    EXPECT_EQ(ps[i].text, wants[i].text);
    EXPECT_NEAR(ps[i].size, wants[i].size, 1e-9);
  }
  // One line: the tallest run (8) sets the baseline under the top (100).
  const double base = 100.0 - 8.0;
  for (size_t i : {0u, 1u, 2u, 3u, 8u}) EXPECT_NEAR(ps[i].points[0].y, base, 1e-9) << i;
  // Left to right, each run where the one before ends (0.6 of its height a
  // character): ab 4.8, RED 7.2, big 14.4.
  EXPECT_NEAR(ps[0].points[0].x, 0.0, 1e-9);
  EXPECT_NEAR(ps[1].points[0].x, 4.8, 1e-9);
  EXPECT_NEAR(ps[2].points[0].x, 12.0, 1e-9);
  EXPECT_NEAR(ps[3].points[0].x, 26.4, 1e-9);
  // The underline runs under "under" from its start to its end.
  EXPECT_LT(ps[4].points[0].y, base);
  EXPECT_NEAR(ps[4].points[0].x, 26.4, 1e-9);
  EXPECT_NEAR(ps[4].points[1].x, 26.4 + 5 * 2.4, 1e-9);
  // The fraction: numerator above the bar, denominator below it, both after
  // "under"; 3^4 has no bar but the same two levels.
  EXPECT_GT(ps[5].points[0].y, ps[6].points[0].y);
  EXPECT_LT(ps[7].points[0].y, ps[6].points[0].y);
  EXPECT_GT(ps[5].points[0].x, ps[4].points[1].x - 1e-9);
  EXPECT_GT(ps[9].points[0].y, ps[10].points[0].y);
  EXPECT_GT(ps[9].points[0].x, ps[8].points[0].x);
}

TEST(MTextDraw, ChineseWrapsBetweenAnyTwoCharactersButNeverBeforeAFullStop) {
  Fixture f;
  ASSERT_TRUE(f.db);
  {
    YqDbObjectPointer<YqDbMText> m(f.id(0x32), YqDb::kForWrite);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->setContents(u"甲乙丙丁戊己。"), Yqx::eOk);
    ASSERT_EQ(m->setWidth(5.0), Yqx::eOk);  // two characters of height 2.5
  }
  std::vector<std::u16string> lines;
  for (const YqGiPrimitive& p : f.draw(0x32)) lines.push_back(p.text);
  // The full stop keeps the character before it company.
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"甲乙", u"丙丁", u"戊", u"己。"}));
}

TEST(MTextDraw, WrapsAtItsWidth) {
  // 44 characters at height 2.5: 1.5 a character.
  struct Case {
    double width;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {0.0, {u"the quick brown fox jumps over the lazy dog."}},
      {30.0, {u"the quick brown fox", u"jumps over the lazy", u"dog."}},
      {15.0, {u"the quick", u"brown fox", u"jumps over", u"the lazy", u"dog."}},
      // A word wider than the line stays whole, as does "dog." (no break
      // before a full stop).
      {4.5, {u"the", u"quick", u"brown", u"fox", u"jumps", u"over", u"the", u"lazy", u"dog."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Fixture f;
    ASSERT_TRUE(f.db);
    {
      YqDbObjectPointer<YqDbMText> m(f.id(0x32), YqDb::kForWrite);
      ASSERT_TRUE(m);
      ASSERT_EQ(m->setWidth(c.width), Yqx::eOk);
    }
    const std::vector<YqGiPrimitive> ps = f.draw(0x32);
    ASSERT_EQ(ps.size(), c.lines.size());
    const double pitch = 2.5 * 5.0 / 3.0;
    for (size_t i = 0; i < ps.size(); ++i) {
      EXPECT_EQ(ps[i].text, c.lines[i]) << i;
      EXPECT_NEAR(ps[i].points[0].x, 0.0, 1e-9) << i;
      EXPECT_NEAR(ps[i].points[0].y, 140.0 - 2.5 - pitch * i, 1e-9) << i;
    }
    // The box is the one the lines are drawn in.
    YqDbObjectPointer<YqDbMText> m(f.id(0x32), YqDb::kForRead);
    YqDbExtents box;
    ASSERT_EQ(m->getGeomExtents(box), Yqx::eOk);
    EXPECT_NEAR(box.maxPoint().y, 140.0, 1e-9);
    EXPECT_NEAR(box.minPoint().y, 140.0 - 2.5 - pitch * (c.lines.size() - 1), 1e-9);
    // As wide as the width, or the longest line where a word runs past it.
    size_t longest = 0;
    for (const std::u16string& l : c.lines) longest = std::max(longest, l.size());
    EXPECT_NEAR(box.maxPoint().x, std::max(c.width, longest * 1.5), 1e-9);
  }
}

TEST(MTextDraw, ColumnsTakeTheLinesInTurn) {
  // The three lines at width 30 in two static columns 30 wide, 5 apart.
  struct Line {
    const char16_t* text;
    double x, y;
  };
  const double pitch = 2.5 * 5.0 / 3.0;
  struct Case {
    const char* what;
    double height;  // the defined height; 0: none
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {"a column as high as one line",
       5.0,
       {{u"the quick brown fox", 0, 140 - 2.5},
        {u"jumps over the lazy", 35, 140 - 2.5},
        {u"dog.", 35, 140 - 2.5 - pitch}}},  // the last column takes the rest
      {"no height: the lines shared out",
       0.0,
       {{u"the quick brown fox", 0, 140 - 2.5},
        {u"jumps over the lazy", 0, 140 - 2.5 - pitch},
        {u"dog.", 35, 140 - 2.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    ASSERT_TRUE(f.db);
    {
      YqDbObjectPointer<YqDbMText> m(f.id(0x32), YqDb::kForWrite);
      ASSERT_TRUE(m);
      ASSERT_EQ(m->setColumnType(YqDbMText::kStaticColumns), Yqx::eOk);
      ASSERT_EQ(m->setColumnCount(2), Yqx::eOk);
      ASSERT_EQ(m->setColumnWidth(30.0), Yqx::eOk);
      ASSERT_EQ(m->setColumnGutterWidth(5.0), Yqx::eOk);
      ASSERT_EQ(m->setHeight(c.height), Yqx::eOk);
    }
    const std::vector<YqGiPrimitive> ps = f.draw(0x32);
    ASSERT_EQ(ps.size(), c.lines.size());
    for (size_t i = 0; i < ps.size(); ++i) {
      EXPECT_EQ(ps[i].text, c.lines[i].text) << i;
      EXPECT_NEAR(ps[i].points[0].x, c.lines[i].x, 1e-9) << i;
      EXPECT_NEAR(ps[i].points[0].y, c.lines[i].y, 1e-9) << i;
    }
    YqDbObjectPointer<YqDbMText> m(f.id(0x32), YqDb::kForRead);
    YqDbExtents box;
    ASSERT_EQ(m->getGeomExtents(box), Yqx::eOk);
    EXPECT_NEAR(box.maxPoint().x, 65.0, 1e-9);  // two columns and the gutter
  }
}

TEST(MTextDraw, AMultiLineAttributeDrawsItsLinesAndCodes) {
  Fixture f;
  ASSERT_TRUE(f.db);
  std::vector<YqGiPrimitive> texts;
  for (const YqGiPrimitive& p : f.draw(0x38))
    if (p.kind == Kind::kText) texts.push_back(p);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, u"first");
  EXPECT_EQ(texts[1].text, u"second");
  EXPECT_EQ(texts[0].rgb, 0xFFFFFFu);
  EXPECT_EQ(texts[1].rgb, 0xFF0000u);
  EXPECT_NEAR(texts[0].points[0].y, 140.0 - 2.5, 1e-9);
  EXPECT_NEAR(texts[1].points[0].y, 140.0 - 2.5 - 2.5 * 5.0 / 3.0, 1e-9);
}

}  // namespace
