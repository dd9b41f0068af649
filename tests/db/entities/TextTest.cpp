// Single-line text: special codes, the approximate box, attributes.
#include <cmath>
#include <memory>

#include "EntityTestSupport.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbText.h"

namespace {

struct CodeCase {
  const char16_t* raw;
  const char16_t* shown;
};

// %%c, %%d and %%p map to their symbols in either case, and %%% becomes one %. The %%u and %%o
// toggles vanish, and %% with exactly three digits is a decimal character code. Shorter digit
// runs, unknown letters and a trailing %% stay literal. \U+ needs four hex digits, and \P is not
// converted in single-line text.
TEST(TextSpecialCodes, DisplayedTextTable) {
  const CodeCase cases[] = {
      {u"plain", u"plain"},
      {u"%%c25", u"\u220525"},
      {u"%%C25 %%D %%P", u"\u220525 \u00B0 \u00B1"},
      {u"90%%d", u"90\u00B0"},
      {u"%%%", u"%"},
      {u"100%", u"100%"},
      {u"%%uunder%%u and %%Oover%%o", u"under and over"},
      {u"%%177 %%065", u"\u00B1 A"},
      {u"%%12x", u"%%12x"},
      {u"%%z", u"%%z"},
      {u"a%%", u"a%%"},
      {u"\\U+4E2D\\U+6587", u"\u4E2D\u6587"},
      {u"\\U+12", u"\\U+12"},
      {u"\\P stays", u"\\P stays"},
  };
  for (const CodeCase& c : cases) {
    std::vector<YqTextSpan> spans;
    // One span per displayed character, each ending within the raw string.
    const YqString shown = YqDbText::convertSpecialCodes(c.raw, &spans);
    EXPECT_EQ(shown, YqString(c.shown)) << yq::toUtf8(c.raw);
    ASSERT_EQ(spans.size(), shown.size());
    const YqString raw(c.raw);
    for (const YqTextSpan& s : spans) EXPECT_LE(s.end, raw.size());
    // The entity keeps the raw string and converts it only for display.
    YqDbText text({0, 0, 0}, c.raw);
    EXPECT_EQ(text.displayedText(), YqString(c.shown));
    EXPECT_EQ(text.textStringConst(), raw);
  }
}

TEST(TextSpecialCodes, SpansPointAtTheCodes) {
  std::vector<YqTextSpan> spans;
  const YqString shown = YqDbText::convertSpecialCodes(u"a%%db", &spans);
  ASSERT_EQ(shown, u"a\u00B0b");
  // Spans are half-open raw offsets: "%%d" occupies 1..4 and yields the one character at index 1.
  EXPECT_EQ(spans[0], (YqTextSpan{0, 1}));
  EXPECT_EQ(spans[1], (YqTextSpan{1, 4}));
  EXPECT_EQ(spans[2], (YqTextSpan{4, 5}));
}

struct BoxCase {
  const char* name;
  YqDb::TextHorzMode h;
  YqDb::TextVertMode v;
  YqGePoint3d min;
  YqGePoint3d max;
};

TEST(TextExtents, AlignmentPlacesTheApproximateBox) {
  // "AB中" at height 2 in the headless metrics: 0.6*2 + 0.6*2 + 2 = 4.4 wide.
  const BoxCase cases[] = {
      {"left base", YqDb::kTextLeft, YqDb::kTextBase, {0, 0, 0}, {4.4, 2, 0}},
      {"center", YqDb::kTextCenter, YqDb::kTextBase, {7.8, 5, 0}, {12.2, 7, 0}},
      {"right top", YqDb::kTextRight, YqDb::kTextTop, {5.6, 3, 0}, {10, 5, 0}},
      {"middle", YqDb::kTextMid, YqDb::kTextBase, {7.8, 4, 0}, {12.2, 6, 0}},
      {"right middle", YqDb::kTextRight, YqDb::kTextVertMid, {5.6, 4, 0}, {10, 6, 0}},
  };
  for (const BoxCase& c : cases) {
    YqDbText text({0, 0, 0}, u"AB中", YqDbObjectId(), 2.0);
    text.setAlignmentPoint({10, 5, 0});
    text.setHorizontalMode(c.h);
    text.setVerticalMode(c.v);
    EXPECT_TRUE(extentsNear(extentsOf(text), c.min, c.max)) << c.name;
  }
}

TEST(TextExtents, FitSpansTheTwoPointsAndWidthFactorScales) {
  YqDbText fit({0, 0, 0}, u"ABCDEFG", YqDbObjectId(), 1.0);
  fit.setHorizontalMode(YqDb::kTextFit);
  fit.setAlignmentPoint({0, 20, 0});
  // The text fits between (0,0) and (0,20), so it runs along +Y, and its height of 1 extends to x
  // = -1.
  EXPECT_TRUE(extentsNear(extentsOf(fit), {-1, 0, 0}, {0, 20, 0}));

  YqDbText wide({0, 0, 0}, u"AA", YqDbObjectId(), 1.0);
  wide.setWidthFactor(2.0);
  // Two characters at 0.6 × 1 each, doubled by the width factor: 2.4.
  EXPECT_TRUE(extentsNear(extentsOf(wide), {0, 0, 0}, {2.4, 1, 0}));
  YqDbText empty({0, 0, 0}, u"%%u");
  YqDbExtents ext;
  // "%%u" displays nothing, so there are no extents.
  EXPECT_EQ(empty.getGeomExtents(ext), Yqx::eInvalidExtents);
}

TEST(TextProperties, BadValuesAreRefused) {
  YqDbText text;
  EXPECT_EQ(text.setHeight(0.0), Yqx::eInvalidInput);
  EXPECT_EQ(text.setWidthFactor(-1.0), Yqx::eInvalidInput);
  EXPECT_EQ(text.setOblique(deg(86)), Yqx::eInvalidInput);
  // 350° is accepted and stored as -10°, while 86° is refused.
  EXPECT_EQ(text.setOblique(deg(350)), Yqx::eOk);
  EXPECT_NEAR(text.oblique(), deg(-10), 1e-12);
  EXPECT_EQ(text.setNormal({0, 0, 0}), Yqx::eInvalidInput);
  // 9 lies outside the horizontal modes and is refused.
  EXPECT_EQ(text.setHorizontalMode(static_cast<YqDb::TextHorzMode>(9)), Yqx::eInvalidInput);
}

TEST(Attributes, FlagsTagsAndMultilineForms) {
  YqDbAttributeDefinition def({1, 2, 0}, u"default", u"TAG1", u"Enter value");
  // Tags with a blank or with no characters are refused.
  EXPECT_EQ(def.setTag(u"has blank"), Yqx::eInvalidInput);
  EXPECT_EQ(def.setTag(u""), Yqx::eInvalidInput);
  def.setInvisible(true);
  def.setPreset(true);
  EXPECT_TRUE(def.isInvisible());
  EXPECT_TRUE(def.isPreset());
  EXPECT_FALSE(def.isConstant());
  // The flags read 9 with invisible and preset set and constant clear.
  EXPECT_EQ(def.flags(), 9);
  EXPECT_EQ(def.getMTextAttributeDefinition(), nullptr);
  YqDbMText mt;
  mt.setContents(u"line 1\\Pline 2");
  ASSERT_EQ(def.setMTextAttributeDefinition(&mt), Yqx::eOk);
  EXPECT_TRUE(def.isMTextAttributeDefinition());
  // The getter's result is owned here by a unique_ptr. Its text() turns the \P break into CR LF.
  std::unique_ptr<YqDbMText> copy(def.getMTextAttributeDefinition());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->text(), u"line 1\r\nline 2");

  YqDbAttribute attr;
  const YqGeMatrix3d place = YqGeMatrix3d::translation({100, 0, 0});
  // The attribute copies the definition's tag, flags and default value, and places its position
  // through the matrix: (1,2,0) moved by (100,0,0) is (101,2,0). The multiline form's location
  // moves from the origin to (100,0,0).
  ASSERT_EQ(attr.setAttributeFromBlock(def, place), Yqx::eOk);
  EXPECT_EQ(attr.tag(), u"TAG1");
  EXPECT_TRUE(attr.isInvisible());
  EXPECT_EQ(attr.textString(), u"default");
  EXPECT_TRUE(pointNear(attr.position(), {101, 2, 0}));
  ASSERT_TRUE(attr.isMTextAttribute());
  std::unique_ptr<YqDbMText> attrText(attr.getMTextAttribute());
  EXPECT_TRUE(pointNear(attrText->location(), {100, 0, 0}));
  // Passing nullptr drops the multiline form.
  ASSERT_EQ(attr.setMTextAttribute(nullptr), Yqx::eOk);
  EXPECT_FALSE(attr.isMTextAttribute());
  EXPECT_EQ(attr.getMTextAttribute(), nullptr);
  ASSERT_EQ(attr.setInvisible(false), Yqx::eOk);
  EXPECT_FALSE(attr.isInvisible());
  // A flags value of 16 is refused.
  EXPECT_EQ(attr.setFlags(16), Yqx::eInvalidInput);
}

}  // namespace
