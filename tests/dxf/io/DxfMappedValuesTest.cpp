// What the reader maps agrees with a plain scan of the file: layer states,
// block records, layouts and their blocks, and the number of entities of
// each kind.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DxfIoTestUtil.h"
#include "YqTestPaths.h"
#include "YqDb2LineAngularDimension.h"
#include "YqDb3PointAngularDimension.h"
#include "YqDbAlignedDimension.h"
#include "YqDb2dPolyline.h"
#include "YqDb3dPolyline.h"
#include "YqDbArc.h"
#include "YqDbArcDimension.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbCircle.h"
#include "YqDbDatabase.h"
#include "YqDbDiametricDimension.h"
#include "YqDbDictionary.h"
#include "YqDbEllipse.h"
#include "YqDbFace.h"
#include "YqDbHatch.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLayout.h"
#include "YqDbLine.h"
#include "YqDbMInsertBlock.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbOrdinateDimension.h"
#include "YqDbPoint.h"
#include "YqDbPolyline.h"
#include "YqDbRasterImage.h"
#include "YqDbRadialDimension.h"
#include "YqDbRotatedDimension.h"
#include "YqDbSolid.h"
#include "YqDbSpline.h"
#include "YqDbSymbolTableRecord.h"
#include "YqDbTable.h"
#include "YqDbText.h"
#include "YqDbTrace.h"
#include "YqDbUnmappedEntity.h"
#include "YqDbViewport.h"
#include "YqDbWipeout.h"

namespace yqdxf::iotest {
namespace {

// The DXF record type of an entity, from its class.
std::string kindOf(const YqDbObject* obj) {
  // An unmapped entity keeps the record type it was read with, so its own DXF name is returned
  // before any class in the table below is tried.
  if (auto* u = YqDbUnmappedEntity::cast(obj)) return yq::toUtf8(u->dxfName());
  struct Kind {
    YqRxClass* cls;
    const char* name;
  };
  // Entries are tried in order and the first class the object is a kind of wins, so a class listed
  // before one it derives from is counted under its own record type rather than the other's; both
  // polyline classes count as POLYLINE.
  const Kind kinds[] = {
      {YqDbAttribute::desc(), "ATTRIB"},      {YqDbAttributeDefinition::desc(), "ATTDEF"},
      {YqDbText::desc(), "TEXT"},             {YqDbMText::desc(), "MTEXT"},
      {YqDbLine::desc(), "LINE"},             {YqDbArc::desc(), "ARC"},
      {YqDbCircle::desc(), "CIRCLE"},         {YqDbEllipse::desc(), "ELLIPSE"},
      {YqDbPolyline::desc(), "LWPOLYLINE"},   {YqDbTable::desc(), "ACAD_TABLE"},
      {YqDbBlockReference::desc(), "INSERT"}, {YqDbArcDimension::desc(), "ARC_DIMENSION"},
      {YqDbDimension::desc(), "DIMENSION"},   {YqDbHatch::desc(), "HATCH"},
      {YqDbViewport::desc(), "VIEWPORT"},     {YqDbMLeader::desc(), "MULTILEADER"},
      {YqDbPoint::desc(), "POINT"},           {YqDbTrace::desc(), "TRACE"},
      {YqDbSolid::desc(), "SOLID"},           {YqDbFace::desc(), "3DFACE"},
      {YqDbSpline::desc(), "SPLINE"},         {YqDb2dPolyline::desc(), "POLYLINE"},
      {YqDb3dPolyline::desc(), "POLYLINE"},   {YqDbWipeout::desc(), "WIPEOUT"},
      {YqDbRasterImage::desc(), "IMAGE"},
  };
  for (const Kind& k : kinds)
    if (obj->isKindOf(k.cls)) return k.name;
  // A class the table does not cover gets "?" plus its class name, so the count comparison at the
  // end shows that class by name.
  return "?" + yq::toUtf8(obj->isA()->name());
}

// Each instance reads one of the drawing paths given to INSTANTIATE_TEST_SUITE_P below.
class DxfMappedValues : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(DxfMappedValues, AgreeWithAPlainScan) {
  const std::string bytes = readFile(GetParam());
  // The scan and the load read the same bytes, so every difference below lies between the reader
  // and the independent scan.
  const Scan scan = scanFile(bytes);
  auto db = load(bytes);
  ASSERT_TRUE(db);

  // Header values the database keeps.
  auto header = [&](const char* name) {
    // A header variable the file does not give reads as an empty string, which the checks below
    // treat as not given.
    auto it = scan.header.find(name);
    return it == scan.header.end() ? std::string() : it->second;
  };
  // Version and code page are compared with the raw first values the scan found, so a missing one
  // must also be empty in the database.
  EXPECT_EQ(db->dxfVersion(), header("$ACADVER"));
  EXPECT_EQ(db->codePage(), header("$DWGCODEPAGE"));
  YqDbHandle seed;
  // The database's seed may exceed the file's but must not be below it; a seed that is missing or
  // does not parse skips the check.
  if (YqDbHandle::fromString(header("$HANDSEED"), seed)) {
    EXPECT_GE(db->handseed().value(), seed.value());
  }
  // A tilemode of -1 from the scan means no $TILEMODE, so nothing is checked; any non-zero value
  // expects tile mode on.
  if (scan.tilemode >= 0) {
    EXPECT_EQ(db->tilemode(), scan.tilemode != 0);
  }
  // The drawing's linetype scale (1 when missing or not positive).
  const double ltscale = header("$LTSCALE").empty() ? 1.0 : std::strtod(header("$LTSCALE").c_str(), nullptr);
  // For example, "2.5" expects 2.5, while "0", "-2" or text strtod cannot parse (it returns 0) all
  // expect 1.0.
  EXPECT_DOUBLE_EQ(db->ltscale(), ltscale > 0 ? ltscale : 1.0);
  for (auto [var, id] : {std::pair<const char*, YqDbObjectId>{"$CLAYER", db->clayer()},
                         std::pair<const char*, YqDbObjectId>{"$TEXTSTYLE", db->textstyle()}}) {
    if (header(var).empty()) continue;
    YqDbObjectPointer<YqDbSymbolTableRecord> rec(id, YqDb::kForRead);
    ASSERT_TRUE(rec) << var;
    // Names are compared only where the file's names are UTF-8: no code page, or a version of
    // AC1021 or later. The version codes have equal length, so string order is version order
    // ("AC1018" < "AC1021").
    if (db->codePage().empty() || db->dxfVersion() >= "AC1021") {
      EXPECT_EQ(yq::toUtf8(rec->getName()), header(var)) << var;
    }
  }

  // Layers: 62 < 0 is off, 70 bit 1 frozen, bit 4 locked.
  {
    YqDbObjectPointer<YqDbLayerTable> layers(db->layerTableId(), YqDb::kForRead);
    ASSERT_TRUE(layers);
    for (const auto& [rawName, flags] : scan.layerFlags) {
      YqDbLayerTableRecord* layer = nullptr;
      YqDbObjectId id;
      // Names are compared in the file's bytes; the table finds them decoded.
      for (YqDbObjectId r : layers->recordIds()) {
        YqDbObjectPointer<YqDbLayerTableRecord> rec(r, YqDb::kForRead);
        if (rec && yq::toUtf8(rec->getName()) == rawName) id = r;
      }
      if (id.isNull()) continue;  // a name in a legacy code page
      // Opened raw rather than through an object pointer, so the close after the checks is
      // required.
      ASSERT_EQ(yqdbOpenObject(layer, id, YqDb::kForRead), Yqx::eOk);
      // For example, flags 5 means frozen and locked, and a colour of -7 means off; at() throws if
      // the scan found flags but no colour for the name.
      EXPECT_EQ(layer->isFrozen(), (flags & 1) != 0) << rawName;
      EXPECT_EQ(layer->isLocked(), (flags & 4) != 0) << rawName;
      EXPECT_EQ(layer->isOff(), scan.layerColor.at(rawName) < 0) << rawName;
      layer->close();
    }
  }

  // Block records: every one the file names.
  {
    YqDbObjectPointer<YqDbBlockTable> blocks(db->blockTableId(), YqDb::kForRead);
    ASSERT_TRUE(blocks);
    for (std::string name : scan.blockRecords) {
      // The scan keeps the $-spelled space names as the file wrote them; the block table is asked
      // for them as *Model_Space and *Paper_Space.
      if (name == "$MODEL_SPACE") name = "*Model_Space";
      if (name == "$PAPER_SPACE") name = "*Paper_Space";
      YqDbObjectId id;
      // Finding the name is the whole check; the id found is not used.
      EXPECT_EQ(blocks->getAt(yq::fromUtf8(name), id), Yqx::eOk) << name;
    }
  }

  // Layouts: one per LAYOUT object, each tied to a block that points back.
  {
    std::vector<std::string> names;
    // Every object of the database is tried, and only those that open as a layout are counted.
    for (YqDbObjectId id : db->objectIds()) {
      YqDbObjectPointer<YqDbLayout> layout(id, YqDb::kForRead);
      if (!layout) continue;
      names.push_back(yq::toUtf8(layout->layoutName()));
      YqDbObjectPointer<YqDbBlockTableRecord> btr(layout->getBlockTableRecordId(), YqDb::kForRead);
      ASSERT_TRUE(btr) << names.back();
      // Layout and block record must point at each other: layout to record, record back to this
      // layout's id.
      EXPECT_EQ(btr->getLayoutId(), id) << names.back();
    }
    std::vector<std::string> expected = scan.layouts;
    // Both lists are sorted, so only the multiset of names has to agree, not the order.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    // A drawing without LAYOUT objects is not required to have a layout dictionary; otherwise its
    // entry count must equal the number of layouts.
    if (!expected.empty()) {
      YqDbObjectPointer<YqDbDictionary> dict(db->layoutDictionaryId(), YqDb::kForRead);
      ASSERT_TRUE(dict);
      EXPECT_EQ(dict->numEntries(), expected.size());
    }
  }

  // Entities by kind, over every block (attributes included).
  std::map<std::string, int> counts;
  // Attributes are included because the scan counts the records of both ENTITIES and BLOCKS.
  for (YqDbObjectId id : allEntities(*db)) {
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    ASSERT_TRUE(ent);
    ++counts[kindOf(ent.get())];
  }
  // Map equality requires the same kinds on both sides and the same count for each.
  EXPECT_EQ(counts, scan.entityCounts);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DxfMappedValues,
    ::testing::Values(fixture("layouts_and_layers.dxf"), fixture("all_entities_r2018.dxf"),
                      realDxf("dxfparser_api-cw750-details.dxf"), realDxf("dxfjson_A_000217_floorplan.dxf"),
                      realDxf("acadsharp_sample_AC1009_ascii.dxf"), realDxf("acadsharp_sample_AC1032_binary.dxf"),
                      realDxf("libredwg_example_r13.dxf"), realDxf("dxfparser_blocks_headerless.dxf"),
                      realDxf("ezdxf_Leica_Disto_S910.dxf"), yqtest::sourcePath("examples/floorplan.dxf")),
    [](const ::testing::TestParamInfo<std::filesystem::path>& info) {
      // Test names may hold only letters, digits and underscores, so "dxfparser_api-cw750-details"
      // becomes "dxfparser_api_cw750_details".
      std::string name = info.param.stem().string();
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace yqdxf::iotest

namespace {

// An ATTRIB's or ATTDEF's embedded MTEXT (101) becomes its multi-line form,
// with the MTEXT's own values; an attribute without one stays single-line.
TEST(DxfMultiLineAttributes, TheEmbeddedMTextIsTheForm) {
  // Handle 0x3A is checked at (100, 140, 0) and 0x36 at the origin, each with the MTEXT's contents
  // kept as written, format codes included.
  const auto db = yqdxf::iotest::load(yqdxf::iotest::readFile(yqdxf::iotest::fixture("text_draw.dxf")));
  ASSERT_TRUE(db);
  struct Case {
    unsigned long long handle;
    const char16_t* contents;
    YqGePoint3d location;
  };
  const Case cases[] = {{0x3A, u"first\\P{\\C1;second}", {100, 140, 0}},
                        {0x36, u"one\\Ptwo", {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    YqDbObjectPointer<YqDbEntity> e(db->objectIdFromHandle(YqDbHandle(c.handle)), YqDb::kForRead);
    ASSERT_TRUE(e);
    // The form is held in a unique_ptr, which deletes it at the end of each case.
    std::unique_ptr<YqDbMText> form;
    // Whichever cast matches fills the form; an entity that is neither kind leaves it empty and
    // fails the assertion.
    if (const auto* a = YqDbAttribute::cast(e.get())) form.reset(a->getMTextAttribute());
    if (const auto* d = YqDbAttributeDefinition::cast(e.get())) form.reset(d->getMTextAttributeDefinition());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->contents(), c.contents);
    EXPECT_TRUE(form->location().isEqualTo(c.location));
    EXPECT_DOUBLE_EQ(form->textHeight(), 2.5);
  }
  // This file's attributes carry no embedded MTEXT, so each must report single-line.
  const auto chinese = yqdxf::iotest::load(yqdxf::iotest::readFile(yqdxf::iotest::fixture("chinese_r2018_utf8.dxf")));
  ASSERT_TRUE(chinese);
  int attributes = 0;
  for (YqDbObjectId id : yqdxf::iotest::allEntities(*chinese)) {
    YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForRead);
    if (const auto* a = YqDbAttribute::cast(e.get())) {
      ++attributes;
      EXPECT_FALSE(a->isMTextAttribute());
    }
  }
  // Requiring at least one attribute keeps the loop from passing with nothing checked.
  EXPECT_GT(attributes, 0);
}

}  // namespace
