// The text layout services on text_layout.dxf read by our reader, measured
// by the headless metrics (a Latin character 0.6 of its height wide times
// the width factor, a Chinese one its height): single-line texts turned into
// MTEXTs that draw their characters where the texts draw them, and the
// upper left corner of plain-text ranges of MTEXTs as they are laid out.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "DxfReader.h"
#include "YqDbAttribute.h"
#include "YqDbDatabase.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqDbTextLayout.h"
#include "YqGiRecorder.h"
#include "YqMTextParser.h"
#include "YqTestPaths.h"

namespace {

struct Fixture {
  std::unique_ptr<YqDbDatabase> db;
  explicit Fixture(const char* name = "text_layout.dxf") {
    yqdxf::DxfError err;
    db = yqdxf::readDxfFile(yqtest::fixturePath(name).string(), &err);
    EXPECT_TRUE(db) << err.describe();
  }
  YqDbObjectId id(unsigned long long handle) const {
    return db->objectIdFromHandle(YqDbHandle(handle));
  }
};

// The text primitives a drawable draws.
std::vector<YqGiPrimitive> texts(YqGiRecorder& rec) {
  std::vector<YqGiPrimitive> out;
  for (const YqGiPrimitive& p : rec.primitives())
    if (p.kind == YqGiPrimitive::kText) out.push_back(p);
  return out;
}

void expectNear(const YqGePoint3d& got, const YqGePoint3d& want) {
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
  EXPECT_NEAR(got.z, want.z, 1e-9);
}

YqGePoint3d rotated(const YqGePoint3d& origin, double degrees, double x, double y) {
  const double a = degrees * std::numbers::pi / 180.0;
  return {origin.x + x * std::cos(a) - y * std::sin(a), origin.y + x * std::sin(a) + y * std::cos(a),
          origin.z};
}

TEST(TextLayout, TextAsMTextDrawsTheSameCharactersInTheSamePlace) {
  Fixture f;
  ASSERT_TRUE(f.db);
  struct Case {
    unsigned long long handle;
    YqDbMText::AttachmentPoint attachment;
    YqGePoint3d location;
  };
  // Start of the characters: the centred one 6 * 2.4 wide, the top right one
  // 9 * 1.8 wide with its baseline one height down.
  const Case cases[] = {
      {0x2F, YqDbMText::kBottomLeft, {10, 20, 0}},
      {0x30, YqDbMText::kBottomCenter, {60, 0, 0}},
      {0x31, YqDbMText::kTopRight, {120, 0, 0}},
      {0x32, YqDbMText::kBottomLeft, {0, -20, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    YqDbObjectPointer<YqDbText> text(f.id(c.handle), YqDb::kForRead);
    ASSERT_EQ(text.openStatus(), Yqx::eOk);
    std::unique_ptr<YqDbMText> mtext(yqdbTextToMText(*text.get()));
    ASSERT_TRUE(mtext);
    EXPECT_EQ(mtext->text(), text->displayedText());
    EXPECT_EQ(mtext->attachment(), c.attachment);
    expectNear(mtext->location(), c.location);

    YqGiRecorder fromText, fromMText;
    ASSERT_TRUE(fromText.drawEntity(text->objectId()));
    fromMText.draw(mtext.get());  // answers whether the draw stopped
    const std::vector<YqGiPrimitive> want = texts(fromText), got = texts(fromMText);
    ASSERT_EQ(want.size(), 1u);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text, want[0].text);
    EXPECT_NEAR(got[0].size, want[0].size, 1e-9);
    // Position, one em along the baseline (width factor in it) and one up.
    ASSERT_EQ(got[0].points.size(), want[0].points.size());
    for (size_t i = 0; i < want[0].points.size(); ++i) expectNear(got[0].points[i], want[0].points[i]);
  }
}

TEST(TextLayout, PlainTextEqualsTheDisplayedTextCharacterForCharacter) {
  const char16_t* strings[] = {u"50%%% off %%d %%p1 %%c8", u"back\\slash {braces}", u"a^Ib ^Jc ^ d",
                               u"%%%%% and \\P stays", u"中文 mixed 文字"};
  for (const char16_t* s : strings) {
    YqDbText text(YqGePoint3d(1, 2, 0), s);
    std::unique_ptr<YqDbMText> mtext(yqdbTextToMText(text));
    ASSERT_TRUE(mtext);
    EXPECT_EQ(mtext->text(), text.displayedText());
  }
  YqDbText empty(YqGePoint3d(), u"");
  EXPECT_EQ(yqdbTextToMText(empty), nullptr);
}

TEST(TextLayout, MultiLineAttributeAnswersItsMTextForm) {
  Fixture f("text_draw.dxf");
  ASSERT_TRUE(f.db);
  YqDbObjectPointer<YqDbAttribute> attribute(f.id(0x3A), YqDb::kForRead);
  ASSERT_EQ(attribute.openStatus(), Yqx::eOk);
  ASSERT_TRUE(attribute->isMTextAttribute());
  std::unique_ptr<YqDbMText> mtext(yqdbTextToMText(*attribute.get()));
  ASSERT_TRUE(mtext);
  EXPECT_EQ(mtext->contents(), attribute->mtextAttributeConst().contents());
}

TEST(TextLayout, CharacterPositionsOfMTexts) {
  Fixture f;
  ASSERT_TRUE(f.db);
  // 33: "ab cd\r\nefgh ijkl mnop", height 2 (1.2 a character), top left at
  // (0,100); baselines 98, 98 - 10/3 and 98 - 20/3. 34: four Chinese
  // characters of 3 a line, baselines 197 and 192. 35: turned 90 degrees,
  // bottom left at (200,0): baselines 10/3 and 0 in its frame.
  struct Case {
    unsigned long long handle;
    int start, length;
    YqGePoint3d at;
  };
  const double line2 = 98.0 - 10.0 / 3.0, line3 = 98.0 - 20.0 / 3.0;
  const Case cases[] = {
      {0x33, 0, 2, {0, 100, 0}},            // "ab"
      {0x33, 3, 2, {3.6, 100, 0}},          // "cd", coloured by a group
      {0x33, 5, 2, {6.0, 100, 0}},          // the break, where its line ends
      {0x33, 12, 4, {6.0, line2 + 2, 0}},   // "ijkl" on the second line
      {0x33, 16, 1, {10.8, line2 + 2, 0}},  // the blank the wrap cut off
      {0x33, 17, 4, {0, line3 + 2, 0}},     // "mnop", wrapped
      {0x34, 2, 1, {6, 200, 0}},            // 查
      {0x34, 4, 2, {0, 195, 0}},            // 文字, wrapped
      {0x35, 5, 1, {200 - 2, 1.2, 0}},      // "w", second line, turned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.handle << std::dec << " " << c.start);
    YqDbObjectPointer<YqDbMText> mtext(f.id(c.handle), YqDb::kForRead);
    ASSERT_EQ(mtext.openStatus(), Yqx::eOk);
    YqGePoint3d at;
    ASSERT_TRUE(yqdbMTextCharacterPosition(*mtext.get(), c.start, c.length, at));
    expectNear(at, c.at);
  }
  YqDbObjectPointer<YqDbMText> mtext(f.id(0x33), YqDb::kForRead);
  ASSERT_EQ(mtext.openStatus(), Yqx::eOk);
  ASSERT_EQ(mtext->text(), u"ab cd\r\nefgh ijkl mnop");
  YqGePoint3d at;
  for (const auto& [start, length] : {std::pair{0, 0}, {-1, 2}, {20, 2}, {21, 1}, {3, -1}})
    EXPECT_FALSE(yqdbMTextCharacterPosition(*mtext.get(), start, length, at)) << start << "," << length;
}

TEST(TextLayout, CharacterPositionOfARotatedTextTurnedIntoMText) {
  Fixture f;
  ASSERT_TRUE(f.db);
  // "Turn ⌀12" at (10,20), height 5, width factor 0.8, turned 30 degrees:
  // 2.4 a character.
  YqDbObjectPointer<YqDbText> text(f.id(0x2F), YqDb::kForRead);
  ASSERT_EQ(text.openStatus(), Yqx::eOk);
  std::unique_ptr<YqDbMText> mtext(yqdbTextToMText(*text.get()));
  ASSERT_TRUE(mtext);
  ASSERT_EQ(mtext->text(), u"Turn \u220512");
  struct Case {
    int start, length;
    double x;
  };
  for (const Case& c : {Case{0, 4, 0.0}, Case{5, 1, 12.0}, Case{6, 2, 14.4}}) {
    SCOPED_TRACE(c.start);
    YqGePoint3d at;
    ASSERT_TRUE(yqdbMTextCharacterPosition(*mtext.get(), c.start, c.length, at));
    expectNear(at, rotated({10, 20, 0}, 30.0, c.x, 5.0));
  }
  // The fitted text: "me" starts two thirds along its 30 units.
  YqDbObjectPointer<YqDbText> fit(f.id(0x32), YqDb::kForRead);
  ASSERT_EQ(fit.openStatus(), Yqx::eOk);
  std::unique_ptr<YqDbMText> fitted(yqdbTextToMText(*fit.get()));
  ASSERT_TRUE(fitted);
  YqGePoint3d at;
  ASSERT_TRUE(yqdbMTextCharacterPosition(*fitted, 4, 2, at));
  expectNear(at, {20, -18, 0});
}

}  // namespace
