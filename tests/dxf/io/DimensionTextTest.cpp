// The text a dimension shows, read from files: the measurement formatted by
// its style's and its overrides' dimension variables when it has no block
// (tests/fixtures/dimension_formats.dxf, made by make_dimension_formats.py),
// the block's text while the block is current, the formatted text once the
// dimension or its style is edited; the variables survive a save.
#include <gtest/gtest.h>

#include <map>

#include "DxfIoTestUtil.h"
#include "YqDbDatabase.h"
#include "YqDbDimStyleTable.h"
#include "YqDbDimStyleTableRecord.h"
#include "YqDbDimension.h"
#include "YqDbRotatedDimension.h"
#include "YqTestPaths.h"

namespace yqdxf::iotest {
namespace {

// The case a fixture dimension names in its YQCASE extended data.
std::string caseOf(const YqDbObject& obj) {
  // An object with no YQCASE data, or with only one buffer, gives an empty string; otherwise the
  // case name is the string in the second buffer.
  const YqResBufPtr data(obj.xData(u"YQCASE"));
  if (!data || !data->rbnext) return {};
  return yq::toUtf8(data->rbnext->asString());
}

// Opening as YqDbDimension fails for other entities, which are skipped. Dimensions with the same
// case name overwrite each other, and ones with no case share the empty key.
std::map<std::string, YqDbObjectId> dimensionsByCase(const YqDbDatabase& db) {
  std::map<std::string, YqDbObjectId> out;
  for (YqDbObjectId id : entitiesOf(db, db.modelSpaceId())) {
    YqDbObjectPointer<YqDbDimension> dim(id, YqDb::kForRead);
    if (dim) out[caseOf(*dim.get())] = id;
  }
  return out;
}

// A non-dimension id gives a placeholder that no expected text matches, so a wrong id shows up as
// a failed comparison rather than a crash.
YqString shown(YqDbObjectId id) {
  YqDbObjectPointer<YqDbDimension> dim(id, YqDb::kForRead);
  return dim ? dim->displayedText() : u"(not a dimension)";
}

struct FormatCase {
  const char* name;
  const char16_t* shown;
};

// Measurements and variables of each case are in the fixture's script.
const FormatCase kFormatCases[] = {
    {"style_dec0", u"3600"},
    {"style_dec3_zin8", u"1234.5"},
    {"style_zin8_whole", u"3600"},
    {"override_dec2", u"1234.50"},
    {"override_zin8_over_style", u"12.25"},
    {"zin4_leading", u".50"},
    {"zin12_both", u".5"},
    {"rnd5", u"1235"},
    {"rnd_quarter", u"10.00"},
    {"lfac2", u"3600"},
    {"post_wrap", u"3600 mm"},
    {"post_suffix", u"3600mm"},
    {"dsep_comma", u"12,50"},
    {"style_comma_post", u"12,50 m"},
    {"user_text", u"L=3600"},
    {"scientific", u"3.60E+03"},
    {"engineering", u"4'-6.5\""},
    {"architectural", u"4'-6 1/4\""},
    {"architectural_whole_feet", u"4'-0\""},
    {"fractional", u"12 3/8"},
    {"angle_adec1", u"45.5\u00B0"},
    {"angle_adec_from_dec", u"45.50\u00B0"},
    {"angle_default", u"60\u00B0"},
    {"angle_dms", u"45\u00B030'"},
    {"angle_radians", u"1.571r"},
    {"radius_post", u"R25 mm"},
    {"diameter", u"\u220550"},
};

std::unique_ptr<YqDbDatabase> loadFixture(const char* name) {
  return load(readFile(fixture(name)));
}

TEST(DimensionText, FormattedByTheStyleAndItsOverrides) {
  const auto db = loadFixture("dimension_formats.dxf");
  const auto dims = dimensionsByCase(*db);
  // dimensionsByCase keeps one id per name, so this count catches both extra and duplicate case
  // names in the fixture.
  EXPECT_EQ(dims.size(), std::size(kFormatCases));
  for (const FormatCase& c : kFormatCases) {
    const auto it = dims.find(c.name);
    ASSERT_NE(it, dims.end()) << c.name;
    EXPECT_EQ(yq::toUtf8(shown(it->second)), yq::toUtf8(c.shown)) << c.name;
    YqDbObjectPointer<YqDbDimension> dim(it->second, YqDb::kForRead);
    // None of these dimensions has a block, so the text checked above must come from formatting.
    EXPECT_FALSE(dim->showsBlockText()) << c.name << " has no block";
  }
}

// A null id comes back when the table cannot be opened or holds no such name.
YqDbObjectId styleNamed(const YqDbDatabase& db, YqStringView name) {
  YqDbObjectPointer<YqDbDimStyleTable> table(db.dimStyleTableId(), YqDb::kForRead);
  YqDbObjectId id;
  if (table) table->getAt(name, id);
  return id;
}

TEST(DimensionText, AStyleEditReformatsItsDimensions) {
  const auto db = loadFixture("dimension_formats.dxf");
  const auto dims = dimensionsByCase(*db);
  {
    // The write pointer closes at the end of this block, before shown() opens the dimensions
    // again.
    YqDbObjectPointer<YqDbDimStyleTableRecord> style(styleNamed(*db, u"F_DEC0"), YqDb::kForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->setDimdec(1), Yqx::eOk);
  }
  // DIMDEC 1 gives the style's dimensions one decimal, so 3600 becomes 3600.0, while a dimension
  // with its own decimal override keeps two.
  EXPECT_EQ(shown(dims.at("style_dec0")), u"3600.0");
  EXPECT_EQ(shown(dims.at("override_dec2")), u"1234.50") << "the override wins";
}

TEST(DimensionText, DecimalPlacesAreAnOverrideThatIsSaved) {
  const auto db = loadFixture("dimension_formats.dxf");
  YqDbObjectId id = dimensionsByCase(*db).at("post_wrap");
  {
    YqDbObjectPointer<YqDbDimension> dim(id, YqDb::kForWrite);
    // The decimal places become an override on this one dimension; its " mm" suffix stays, and
    // both survive the save and reload below.
    ASSERT_EQ(dim->setDecimalPlaces(2), Yqx::eOk);
    EXPECT_EQ(dim->decimalPlaces(), 2);
  }
  EXPECT_EQ(shown(id), u"3600.00 mm") << "the other override stays";
  const auto again = load(save(*db));
  EXPECT_EQ(shown(dimensionsByCase(*again).at("post_wrap")), u"3600.00 mm");
}

TEST(DimensionText, ANewStylesVariablesAreSaved) {
  YqDbDatabase db;
  auto* style = new YqDbDimStyleTableRecord();
  ASSERT_EQ(style->setName(u"ROUND_TRIP"), Yqx::eOk);
  ASSERT_EQ(style->setDimlunit(3), Yqx::eOk);
  ASSERT_EQ(style->setDimdec(2), Yqx::eOk);
  ASSERT_EQ(style->setDimzin(9), Yqx::eOk);
  ASSERT_EQ(style->setDimrnd(0.5), Yqx::eOk);
  ASSERT_EQ(style->setDimlfac(10), Yqx::eOk);
  ASSERT_EQ(style->setDimpost(u"~<>~"), Yqx::eOk);
  ASSERT_EQ(style->setDimdsep(','), Yqx::eOk);
  ASSERT_EQ(style->setDimaunit(2), Yqx::eOk);
  ASSERT_EQ(style->setDimadec(-1), Yqx::eOk);
  ASSERT_EQ(style->setDimazin(3), Yqx::eOk);
  // These out-of-range values are refused and leave the earlier settings in place, as the
  // read-back shows: DIMLUNIT stays 3, DIMDEC 2 and DIMLFAC 10.
  EXPECT_EQ(style->setDimlunit(7), Yqx::eInvalidInput);
  EXPECT_EQ(style->setDimdec(9), Yqx::eInvalidInput);
  EXPECT_EQ(style->setDimlfac(0), Yqx::eInvalidInput);
  {
    YqDbObjectPointer<YqDbDimStyleTable> table(db.dimStyleTableId(), YqDb::kForWrite);
    ASSERT_EQ(table->add(style), Yqx::eOk);
    style->close();
  }
  // Reading back every variable checks that each is both written and read, including the negative
  // DIMADEC and the comma separator.
  const auto again = load(save(db));
  YqDbObjectPointer<YqDbDimStyleTableRecord> read(styleNamed(*again, u"ROUND_TRIP"), YqDb::kForRead);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->dimlunit(), 3);
  EXPECT_EQ(read->dimdec(), 2);
  EXPECT_EQ(read->dimzin(), 9);
  EXPECT_EQ(read->dimrnd(), 0.5);
  EXPECT_EQ(read->dimlfac(), 10.0);
  EXPECT_EQ(read->dimpost(), u"~<>~");
  EXPECT_EQ(read->dimdsep(), ',');
  EXPECT_EQ(read->dimaunit(), 2);
  EXPECT_EQ(read->dimadec(), -1);
  EXPECT_EQ(read->dimazin(), 3);
}

// The example plan's dimensions have blocks whose MTEXT shows "3600" and the
// like; its style has DIMDEC 0 and DIMZIN 8.
TEST(DimensionText, TheBlockTextWhileTheBlockIsCurrent) {
  // The loop does not stop early, so it keeps the last rotated dimension whose text is just <> and
  // whose block is current.
  const auto db = load(readFile(yqtest::sourcePath("examples/floorplan.dxf")));
  YqDbObjectId id;
  for (YqDbObjectId e : entitiesOf(*db, db->modelSpaceId())) {
    YqDbObjectPointer<YqDbRotatedDimension> dim(e, YqDb::kForRead);
    if (dim && dim->showsBlockText() && dim->dimensionText() == u"<>") id = e;
  }
  ASSERT_FALSE(id.isNull());
  const YqString blockText = shown(id);
  EXPECT_FALSE(blockText.empty());

  // Text, points and style each leave the block behind; undo brings it back.
  {
    YqDbObjectPointer<YqDbRotatedDimension> dim(id, YqDb::kForWrite);
    // <> stands for the measurement text, so after this edit the dimension shows "W " before the
    // text taken from the block; undo brings back the plain block text.
    ASSERT_EQ(dim->setDimensionText(u"W <>"), Yqx::eOk);
  }
  EXPECT_EQ(shown(id), u"W " + blockText);
  ASSERT_EQ(db->undo(), Yqx::eOk);
  EXPECT_EQ(shown(id), blockText);
  {
    YqDbObjectPointer<YqDbRotatedDimension> dim(id, YqDb::kForWrite);
    YqGePoint3d p = dim->xLine2Point();
    const YqGeVector3d along = dim->xLine2Point() - dim->xLine1Point();
    // Moving the second extension-line point once more along the line between the two points
    // doubles the measured length. The block no longer matches, so the shown text becomes the
    // formatted one.
    ASSERT_EQ(dim->setXLine2Point(p + along), Yqx::eOk);  // twice as long
  }
  {
    YqDbObjectPointer<YqDbRotatedDimension> dim(id, YqDb::kForRead);
    EXPECT_FALSE(dim->showsBlockText());
    EXPECT_EQ(dim->displayedText(), dim->formattedText());
  }
  // This undo restores the points before the style edit, so that edit is checked on its own.
  ASSERT_EQ(db->undo(), Yqx::eOk);
  {
    YqDbObjectPointer<YqDbRotatedDimension> dim(id, YqDb::kForRead);
    // The dimension stays open for read while its style is open for write; both close together at
    // the end of this block.
    YqDbObjectPointer<YqDbDimStyleTableRecord> style(dim->dimensionStyle(), YqDb::kForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->setDimpost(u"<> mm"), Yqx::eOk);
  }
  // DIMPOST "<> mm" appends " mm". The expected text is the block text plus " mm" because DIMDEC 0
  // and DIMZIN 8 format the measurement as the block shows it.
  EXPECT_EQ(shown(id), blockText + u" mm");
}

}  // namespace
}  // namespace yqdxf::iotest
