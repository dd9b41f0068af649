// Dimension measurements of every kind, their formatting and the displayed
// text, and extents through the dimension block.
#include <cmath>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "EntityTestSupport.h"
#include "YqDb2LineAngularDimension.h"
#include "YqDb3PointAngularDimension.h"
#include "YqDbAlignedDimension.h"
#include "YqDbArcDimension.h"
#include "YqDbDiametricDimension.h"
#include "YqDbLine.h"
#include "YqDbOrdinateDimension.h"
#include "YqDbRadialDimension.h"
#include "YqDbRotatedDimension.h"

namespace {

// expected is in drawing units for lengths and radians for angles; formatted is the exact string
// at the default decimal places.
struct MeasureCase {
  const char* name;
  std::function<YqDbDimension*()> make;
  double expected;
  const char16_t* formatted;
};

void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class DimensionMeasurement : public ::testing::TestWithParam<MeasureCase> {};

// The rotation by 33 degrees about an axis through (40,-7,3) is rigid, so lengths and angles must
// come back unchanged, within a looser 1e-9 for the rounding of the move.
TEST_P(DimensionMeasurement, ComputedFromTheDefiningPoints) {
  const MeasureCase& c = GetParam();
  std::unique_ptr<YqDbDimension> dim(c.make());
  EXPECT_NEAR(dim->measurement(), c.expected, 1e-12) << c.name;
  EXPECT_EQ(dim->formattedMeasurement(), YqString(c.formatted)) << c.name;
  // The measurement survives a rigid motion.
  const YqGeMatrix3d m = YqGeMatrix3d::rotation(deg(33), {0.2, 0.1, 1}, {40, -7, 3});
  ASSERT_EQ(dim->transformBy(m), Yqx::eOk);
  EXPECT_NEAR(dim->measurement(), c.expected, 1e-9) << c.name << " after a rotation";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DimensionMeasurement,
    ::testing::Values(
        MeasureCase{"rotated horizontal",
                    [] {
                      // Measured along angle 0 from (0,0) to (3,4): the X difference, 3.
                      return new YqDbRotatedDimension({0, 0, 0}, {3, 4, 0}, {0, 6, 0}, 0.0);
                    },
                    3.0, u"3.0000"},
        MeasureCase{"rotated vertical",
                    [] {
                      // At a quarter turn the Y difference, 4, is measured instead.
                      return new YqDbRotatedDimension({0, 0, 0}, {3, 4, 0}, {6, 0, 0}, kPi / 2);
                    },
                    4.0, u"4.0000"},
        MeasureCase{"aligned",
                    [] {
                      // Aligned takes the full distance: sqrt(9 + 16) = 5.
                      return new YqDbAlignedDimension({0, 0, 0}, {3, 4, 0}, {0, 6, 0});
                    },
                    5.0, u"5.0000"},
        // Lines along X and along the 60-degree direction; the arc point in
        // the 60-degree sector or in the 120-degree one.
        MeasureCase{"two lines, acute sector",
                    [] {
                      // (3,1) lies at about 18 degrees, inside the 60-degree sector between the
                      // lines.
                      return new YqDb2LineAngularDimension({0, 0, 0}, {5, 0, 0}, {0, 0, 0},
                                                           {1, std::sqrt(3.0), 0}, {3, 1, 0});
                    },
                    kPi / 3, u"60\u00B0"},
        MeasureCase{"two lines, obtuse sector",
                    [] {
                      // (-3,1) lies at about 162 degrees, between the 60-degree line and the far
                      // side of the X line, so the 120-degree sector is measured.
                      return new YqDb2LineAngularDimension({0, 0, 0}, {5, 0, 0}, {0, 0, 0},
                                                           {1, std::sqrt(3.0), 0}, {-3, 1, 0});
                    },
                    2 * kPi / 3, u"120\u00B0"},
        MeasureCase{"two lines crossing away from their points",
                    [] {
                      // The segments (10,0)-(20,0) and (0,10)-(0,20) never touch, but their lines
                      // meet at the origin, and (1,1) picks the right angle between them.
                      return new YqDb2LineAngularDimension({10, 0, 0}, {20, 0, 0}, {0, 10, 0},
                                                           {0, 20, 0}, {1, 1, 0});
                    },
                    kPi / 2, u"90\u00B0"},
        MeasureCase{
            "three points, inside",
            [] {
              // Centre (0,0), ends (1,0) and (0,1); the arc point (1,1) falls inside the quarter.
              return new YqDb3PointAngularDimension({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0});
            },
            kPi / 2, u"90\u00B0"},
        MeasureCase{
            "three points, reflex",
            [] {
              // With the arc point at (-1,-1) the other side is measured: 360 - 90 = 270 degrees.
              return new YqDb3PointAngularDimension({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, -1, 0});
            },
            3 * kPi / 2, u"270\u00B0"},
        MeasureCase{"radial",
                    [] {
                      // The distance from (1,1) to (4,5) is sqrt(9 + 16) = 5, shown with an R in
                      // front.
                      return new YqDbRadialDimension({1, 1, 0}, {4, 5, 0}, 2.0);
                    },
                    5.0, u"R5.0000"},
        MeasureCase{"diametric",
                    [] {
                      return new YqDbDiametricDimension({-2.5, 0, 0}, {2.5, 0, 0});
                    },
                    5.0, u"\u22055.0000"},
        MeasureCase{
            "ordinate x",
            [] {
              // From origin (1,1) to feature (4.25,-3): with true, the X difference 4.25 - 1 =
              // 3.25; with false below, the Y difference |-3 - 1| = 4.
              return new YqDbOrdinateDimension({1, 1, 0}, {4.25, -3, 0}, {4.25, -8, 0}, true);
            },
            3.25, u"3.2500"},
        MeasureCase{"ordinate y",
                    [] {
                      return new YqDbOrdinateDimension({1, 1, 0}, {4.25, -3, 0}, {9, -3, 0}, false);
                    },
                    4.0, u"4.0000"},
        MeasureCase{"arc length",
                    [] {
                      // Radius 2 about the origin from (2,0) to (0,2): the quarter through (2,2)
                      // is 2*pi/4 = pi, and the three-quarter arc through (-2,-2) is 3*pi, about
                      // 9.4248.
                      return new YqDbArcDimension({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0});
                    },
                    kPi, u"3.1416"},
        MeasureCase{"arc length, long way",
                    [] {
                      return new YqDbArcDimension({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {-2, -2, 0});
                    },
                    3 * kPi, u"9.4248"}),
    [](const auto& info) {
      // gtest needs test names of letters, digits and underscores, so every other character
      // becomes _.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The lines never meet, so the status overload reports eDegenerateGeometry and the formatted text
// is empty.
TEST(DimensionMeasurement, ParallelLinesAreDegenerate) {
  YqDb2LineAngularDimension dim({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 5, 0});
  double v = 0;
  EXPECT_EQ(dim.measurement(v), Yqx::eDegenerateGeometry);
  EXPECT_EQ(dim.formattedMeasurement(), u"");
}

struct TextCase {
  const char16_t* userText;
  int places;
  const char16_t* shown;
};

TEST(DimensionText, MeasurementReplacesEmptyAndAngleBrackets) {
  // Measurement 12.345678: empty text shows it at the set places, each <> is replaced, text
  // without <> shows as given, a single space hides the text, and format codes around <> stay as
  // written.
  const TextCase cases[] = {
      {u"", 4, u"12.3457"},
      {u"", 0, u"12"},
      {u"", 2, u"12.35"},
      {u"<>", 1, u"12.3"},
      {u"L=<> mm", 2, u"L=12.35 mm"},
      {u"<> / <>", 0, u"12 / 12"},
      {u"fixed", 4, u"fixed"},
      {u" ", 4, u""},
      {u"{\\H2x;<>}", 1, u"{\\H2x;12.3}"},
  };
  for (const TextCase& c : cases) {
    YqDbAlignedDimension dim({0, 0, 0}, {12.345678, 0, 0}, {0, 1, 0});
    ASSERT_EQ(dim.setDimensionText(c.userText), Yqx::eOk);
    ASSERT_EQ(dim.setDecimalPlaces(c.places), Yqx::eOk);
    // The user text itself is kept as set; only displayedText substitutes the measurement.
    EXPECT_EQ(dim.dimensionText(), YqString(c.userText));
    EXPECT_EQ(dim.displayedText(), YqString(c.shown)) << yq::toUtf8(c.userText);
  }
}

TEST(DimensionText, DefaultsAndBadInput) {
  YqDbAlignedDimension lin;
  YqDb3PointAngularDimension ang;
  // Linear dimensions default to 4 places and angular ones to 0; 9 and -1 are both rejected.
  EXPECT_EQ(lin.decimalPlaces(), 4);
  EXPECT_EQ(ang.decimalPlaces(), 0);
  EXPECT_EQ(lin.setDecimalPlaces(9), Yqx::eInvalidInput);
  EXPECT_EQ(lin.setDecimalPlaces(-1), Yqx::eInvalidInput);
  // A tiny negative value does not show as "-0.00".
  YqDbOrdinateDimension ord({0, 0, 0}, {-0.001, 0, 0}, {0, 0, 0}, true);
  ord.setDecimalPlaces(2);
  EXPECT_EQ(ord.formattedMeasurement(), u"0.00");
}

// Overrides in the extended data ("ACAD", DSTYLE pairs) over the default
// variables; the table of the formats is in YqDbDimStyleTableRecord.h.
struct OverrideCase {
  const char* name;
  double length;   // a rotated dimension of this length, or
  double degrees;  // when length is 0, a 3-point angle
  // Codes with their values, written between the braces after DSTYLE.
  std::vector<std::pair<short, YqResBuf::Value>> pairs;
  const char16_t* shown;
};

// Angular cases put the vertex at the origin, the ends at 0 and a degrees and the arc point at
// a/2, so the sector measured is a itself.
YqDbDimension* dimensionOf(const OverrideCase& c) {
  if (c.length != 0) return new YqDbRotatedDimension({0, 0, 0}, {c.length, 0, 0}, {0, 1, 0});
  const double a = deg(c.degrees);
  return new YqDb3PointAngularDimension({0, 0, 0}, {1, 0, 0}, {std::cos(a), std::sin(a), 0},
                                        {std::cos(a / 2), std::sin(a / 2), 0});
}

TEST(DimensionFormat, OverridesOfTheExtendedData) {
  using P = std::vector<std::pair<short, YqResBuf::Value>>;
  const auto i = [](int64_t v) { return YqResBuf::Value(v); };
  const OverrideCase cases[] = {
      {"defaults", 3600, 0, {}, u"3600.0000"},
      {"out of range is ignored", 3600, 0, P{{271, i(12)}}, u"3600.0000"},
      {"tiny is not negative", 0.004, 0, P{{271, i(2)}}, u"0.00"},
      {"architectural zero", 1e-9, 0, P{{277, i(4)}}, u"0\""},
      {"architectural inches only", 6, 0, P{{277, i(4)}}, u"6\""},
      {"architectural zero feet kept", 6, 0, P{{277, i(4)}, {78, i(1)}}, u"0'-6\""},
      {"fraction below one", 0.5, 0, P{{277, i(5)}, {271, i(1)}}, u"1/2"},
      {"degrees minutes seconds", 0, 30.2525, P{{275, i(1)}, {179, i(4)}}, u"30\u00B015'9\""},
      {"seconds with a decimal", 0, 30.2525, P{{275, i(1)}, {179, i(5)}}, u"30\u00B015'9.0\""},
      {"grads", 0, 90, P{{275, i(2)}}, u"100g"},
      {"angle trailing zeros", 0, 45.5, P{{179, i(3)}, {79, i(2)}}, u"45.5\u00B0"},
      {"angle leading zero", 0, 0.5, P{{179, i(2)}, {79, i(1)}}, u".50\u00B0"},
  };
  for (const OverrideCase& c : cases) {
    std::unique_ptr<YqDbDimension> dim(dimensionOf(c));
    YqResBufPtr list(yqutBuildList({{1001, YqString(u"ACAD")},
                                    {1000, YqString(u"DSTYLE")},
                                    {1002, YqString(u"{")}}));
    // yqutBuildList returns a chain, so last walks to its tail before the next chain is hung on.
    YqResBuf* last = list.get();
    while (last->rbnext) last = last->rbnext;
    for (const auto& [code, value] : c.pairs) {
      // Each value is tagged 1040 when it holds a double and 1070 otherwise, with its code always
      // sent as 1070 just before it.
      const short type = std::holds_alternative<double>(value) ? 1040 : 1070;
      last->rbnext = yqutBuildList({{1070, int64_t{code}}, {type, value}});
      while (last->rbnext) last = last->rbnext;
    }
    last->rbnext = yqutBuildList({{1002, YqString(u"}")}});
    ASSERT_EQ(dim->setXData(list.get()), Yqx::eOk) << c.name;
    EXPECT_EQ(yq::toUtf8(dim->formattedMeasurement()), yq::toUtf8(c.shown)) << c.name;
  }
}

// Setting decimal places twice must leave a single 271 pair and keep the other strings in order;
// the pair with code 3 holds <> mm, which supplies the shown text: 12.5 at 2 places is 12.50 mm.
TEST(DimensionFormat, DecimalPlacesKeepTheOtherExtendedData) {
  YqDbRotatedDimension dim({0, 0, 0}, {12.5, 0, 0}, {0, 1, 0});
  YqResBufPtr list(yqutBuildList({{1001, YqString(u"ACAD")},
                                  {1000, YqString(u"OTHER")},
                                  {1000, YqString(u"DSTYLE")},
                                  {1002, YqString(u"{")},
                                  {1070, int64_t{3}},
                                  {1000, YqString(u"<> mm")},
                                  {1002, YqString(u"}")}}));
  ASSERT_EQ(dim.setXData(list.get()), Yqx::eOk);
  ASSERT_EQ(dim.setDecimalPlaces(1), Yqx::eOk);
  ASSERT_EQ(dim.setDecimalPlaces(2), Yqx::eOk);  // replaces the pair
  EXPECT_EQ(dim.displayedText(), u"12.50 mm");
  YqResBufPtr now(dim.xData(u"ACAD"));
  std::vector<YqString> strings;
  int pairs = 0;
  // Counts the 1070 entries that hold 271 anywhere in the list.
  for (const YqResBuf* rb = now.get(); rb; rb = rb->rbnext) {
    if (rb->restype == 1000) strings.push_back(rb->asString());
    if (rb->restype == 1070 && rb->asInt() == 271) ++pairs;
  }
  EXPECT_EQ(strings, (std::vector<YqString>{u"OTHER", u"DSTYLE", u"<> mm"}));
  EXPECT_EQ(pairs, 1);
}

// Without a block the box spans the defining points (0,0), (10,0) and (0,2); with one it is the
// block line's box, and moving by 100 along X gives 99 to 111.
TEST(DimensionExtents, FromTheDimensionBlockWhenItHasOne) {
  YqDbDatabase db;
  const YqDbObjectId block =
      addBlock(db, u"*D1", {0, 0, 0}, {new YqDbLine({-1, -1, 0}, {11, 3, 0})});
  YqDbAlignedDimension dim({0, 0, 0}, {10, 0, 0}, {0, 2, 0});
  EXPECT_TRUE(extentsNear(extentsOf(dim), {0, 0, 0}, {10, 2, 0}));  // defining points
  ASSERT_EQ(dim.setDimBlockId(block), Yqx::eOk);
  EXPECT_TRUE(extentsNear(extentsOf(dim), {-1, -1, 0}, {11, 3, 0}));
  // The block follows the dimension's transforms.
  ASSERT_EQ(dim.transformBy(YqGeMatrix3d::translation({100, 0, 0})), Yqx::eOk);
  EXPECT_TRUE(extentsNear(extentsOf(dim), {99, -1, 0}, {111, 3, 0}));
}

}  // namespace
