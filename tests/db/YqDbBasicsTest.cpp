// Strings, error names, runtime classes, colours and result buffers.
#include <gtest/gtest.h>

#include <string>

#include "DbTestSupport.h"
#include "YqCmColor.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbUnmappedEntity.h"
#include "YqDbUnmappedObject.h"
#include "YqErrorStatus.h"
#include "YqGeMatrix3d.h"
#include "YqResBuf.h"
#include "YqRxObject.h"

namespace {

// name labels the test instance through the name generator below, utf8 is the input bytes and
// utf16 is the expected decoding.
struct Utf8Case {
  const char* name;
  std::string utf8;
  YqString utf16;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, Decodes) { EXPECT_EQ(yq::fromUtf8(GetParam().utf8), GetParam().utf16); }

// Malformed input decodes to U+FFFD instead of failing: a three-byte sequence cut short after two
// bytes gives one replacement, a stray 0xFF gives one and decoding resumes at "b", and the
// overlong two-byte form gives one per byte, two in all.
INSTANTIATE_TEST_SUITE_P(
    Strings, Utf8Test,
    ::testing::Values(Utf8Case{"Ascii", "Layer 0", u"Layer 0"},
                      Utf8Case{"Chinese", "\xE5\x9B\xBE\xE5\xB1\x82", u"图层"},
                      Utf8Case{"Astral", "\xF0\x9F\x98\x80", u"\U0001F600"},
                      Utf8Case{"Empty", "", u""},
                      Utf8Case{"TruncatedSequence", "a\xE5\x9B", u"a\uFFFD"},
                      Utf8Case{"InvalidByte", "\xFF" "b", u"\uFFFD" "b"},
                      Utf8Case{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StringTest, EncodesAndReplacesLoneSurrogates) {
  EXPECT_EQ(yq::toUtf8(u"图层 A"), "\xE5\x9B\xBE\xE5\xB1\x82 A");
  EXPECT_EQ(yq::toUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  // A high surrogate followed by an ordinary character cannot form a pair; it is written as the
  // UTF-8 of U+FFFD, EF BF BD, while the letters around it survive. The trailing 0 terminates the
  // array as a string.
  const char16_t lone[] = {u'x', 0xD800, u'y', 0};
  EXPECT_EQ(yq::toUtf8(lone), "x\xEF\xBF\xBDy");
  EXPECT_EQ(yq::fromUtf8(yq::toUtf8(u"往返 round trip")), u"往返 round trip");
}

// Values outside the enumeration get "eUnknownErrorStatus" instead of a null pointer.
TEST(ErrorStatusTest, NamesAreTheEnumeratorNames) {
  EXPECT_STREQ(Yqx::errorName(Yqx::eOk), "eOk");
  EXPECT_STREQ(Yqx::errorName(Yqx::eOnLockedLayer), "eOnLockedLayer");
  EXPECT_STREQ(Yqx::errorName(Yqx::eWasOpenForRead), "eWasOpenForRead");
  EXPECT_STREQ(Yqx::errorName(static_cast<Yqx::ErrorStatus>(12345)), "eUnknownErrorStatus");
}

// isDerivedFrom follows more than one level up the chain. create returns null for an abstract
// class and a new caller-owned object for a concrete one. cast returns null when the object's
// class does not derive from the target.
TEST(RxClassTest, BuiltinClassesFormAHierarchyAndAreFoundByName) {
  EXPECT_EQ(yqrx::findClass(u"YqDbLayerTableRecord"), YqDbLayerTableRecord::desc());
  EXPECT_TRUE(YqDbLayerTableRecord::desc()->isDerivedFrom(YqDbSymbolTableRecord::desc()));
  EXPECT_TRUE(YqDbLayerTableRecord::desc()->isDerivedFrom(YqRxObject::desc()));
  EXPECT_FALSE(YqDbObject::desc()->isDerivedFrom(YqDbEntity::desc()));
  EXPECT_EQ(YqDbLayerTableRecord::desc()->dxfName(), u"LAYER");
  EXPECT_EQ(YqDbEntity::desc()->create(), nullptr);  // abstract
  std::unique_ptr<YqRxObject> made(YqDbBlockTableRecord::desc()->create());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->isA(), YqDbBlockTableRecord::desc());
  EXPECT_EQ(YqDbEntity::cast(made.get()), nullptr);
  EXPECT_EQ(yqrx::findClass(u"NoSuchClass"), nullptr);
}

// cls lives on the stack, so it must be removed before the test returns. A second class with the
// same name is refused, and removing it fails even though its name matches, so removal goes by the
// registered object and not by name.
TEST(RxClassTest, ModuleClassesRegisterOnceAndUnregister) {
  YqRxClass cls(u"TestModuleThing", YqDbObject::desc(), nullptr, u"THING", u"TestApp");
  ASSERT_TRUE(yqrx::addClass(&cls));
  YqRxClass clash(u"TestModuleThing", YqDbObject::desc(), nullptr);
  EXPECT_FALSE(yqrx::addClass(&clash));
  EXPECT_EQ(yqrx::findClass(u"TestModuleThing"), &cls);
  EXPECT_FALSE(yqrx::removeClass(&clash));
  EXPECT_TRUE(yqrx::removeClass(&cls));
  EXPECT_EQ(yqrx::findClass(u"TestModuleThing"), nullptr);
}

// byAci keeps the index and sets the method: 0 gives by-block, 256 gives by-layer, and 1 to 255
// give plain indices.
TEST(ColorTest, IndexMethodsAndTrueColours) {
  struct Case {
    int index;
    YqCmColor::Method method;
  };
  for (const Case& c : {Case{0, YqCmColor::kByBlock}, Case{256, YqCmColor::kByLayer},
                        Case{1, YqCmColor::kByAci}, Case{255, YqCmColor::kByAci}}) {
    YqCmColor col = YqCmColor::byAci(c.index);
    EXPECT_EQ(col.colorMethod(), c.method) << c.index;
    EXPECT_EQ(col.colorIndex(), c.index);
  }
  YqCmColor unchanged = YqCmColor::byAci(3);
  // An index outside 0 to 256 is ignored, and the earlier colour stays.
  unchanged.setColorIndex(300);
  EXPECT_EQ(unchanged.colorIndex(), 3);
  // byRgb also sets the nearest index: pure red gives 1, pure blue gives 5 and near-white
  // 254,254,254 gives 7.
  EXPECT_EQ(YqCmColor::byRgb(255, 0, 0).colorIndex(), 1);
  EXPECT_EQ(YqCmColor::byRgb(0, 0, 255).colorIndex(), 5);
  EXPECT_EQ(YqCmColor::byRgb(254, 254, 254).colorIndex(), 7);
  YqCmColor withFallback;
  // The fourth argument is the fallback index, kept next to the true colour and returned by
  // colorIndex.
  withFallback.setRGB(10, 20, 30, 42);
  EXPECT_TRUE(withFallback.hasTrueColor());
  EXPECT_EQ(withFallback.rgb(), 0x0A141Eu);
  EXPECT_EQ(withFallback.colorIndex(), 42);
  EXPECT_EQ(YqCmColor::aciToRgb(1), 0xFF0000u);
  EXPECT_EQ(YqCmColor::aciToRgb(10), 0xFF0000u);  // first hue, full colour
  EXPECT_EQ(YqCmColor::aciToRgb(0), 0u);
  // Colour words, as a drawable's traits take them.
  EXPECT_EQ(YqCmColor::byColorWord(0xC2967D67u), YqCmColor::byRgb(150, 125, 103));
  // With 0xC2 in the top byte the low three bytes are the colour, so 0xC2967D67 gives 0x96, 0x7D,
  // 0x67, that is 150, 125, 103. With 0xC3 or 0xC1 the low byte is an index, and 0xC1 with index 0
  // gives by-block.
  EXPECT_EQ(YqCmColor::byColorWord(0xC3000005u), YqCmColor::byAci(5));
  EXPECT_EQ(YqCmColor::byColorWord(0xC1000000u), YqCmColor::byAci(0));
  for (uint32_t layer : {0xC0000000u, 0xC3000000u, 0x00FF0000u})
    EXPECT_TRUE(YqCmColor::byColorWord(layer).isByLayer()) << std::hex << layer;
  // The colours are compared rather than the indices, because two indices can share one colour: 1
  // and 10 both give 0xFF0000, so nearestAci of 10's colour may return 1.
  for (int i = 1; i <= 255; ++i) {
    // Every standard colour is its own nearest unless an earlier index shares it.
    int n = YqCmColor::nearestAci(YqCmColor::aciToRgb(i));
    EXPECT_EQ(YqCmColor::aciToRgb(n), YqCmColor::aciToRgb(i)) << i;
  }
}

TEST(ColorTest, TransparencyFromPercent) {
  // Zero percent gives a raw word ending in 0xFF and 100 percent gives alpha 0. A default
  // transparency is by-layer, and 0x01000000 is by-block.
  EXPECT_EQ(YqCmTransparency::byAlphaPercent(0).raw(), 0x020000FFu);
  EXPECT_EQ(YqCmTransparency::byAlphaPercent(100).alpha(), 0);
  EXPECT_EQ(YqCmTransparency::byAlphaPercent(50).alpha(), 128);
  EXPECT_TRUE(YqCmTransparency().isByLayer());
  EXPECT_TRUE(YqCmTransparency(0x01000000u).isByBlock());
}

TEST(ResBufTest, ValuesDuplicateAndFree) {
  // YqResBufPtr owns the head and frees the whole chain. yqutDupRb copies each node, so the copy
  // has its own nodes with equal values.
  YqResBufPtr list(yqutNewRb(YqRbReal));
  list->value = 2.5;
  list->rbnext = yqutNewRb(YqRbShort);
  list->rbnext->value = int64_t{7};
  list->rbnext->rbnext = yqutNewRb(YqRbStr);
  list->rbnext->rbnext->value = YqString(u"文字");
  YqResBufPtr copy(yqutDupRb(list.get()));
  ASSERT_NE(copy.get(), list.get());
  EXPECT_DOUBLE_EQ(copy->asReal(), 2.5);
  // Reads convert between number types, with 2.5 rounding to 3 and the short 7 reading as 7.0.
  // Reading a string or a point from a real gives an empty or default value instead of failing.
  EXPECT_EQ(copy->asInt(), 3);  // rounded
  EXPECT_EQ(copy->rbnext->asInt(), 7);
  EXPECT_DOUBLE_EQ(copy->rbnext->asReal(), 7.0);
  EXPECT_EQ(copy->rbnext->rbnext->asString(), u"文字");
  EXPECT_EQ(copy->asString(), u"");
  EXPECT_EQ(copy->asPoint(), YqGePoint3d());
  EXPECT_EQ(copy->rbnext->rbnext->rbnext, nullptr);
  EXPECT_EQ(yqutDupRb(nullptr), nullptr);
}

TEST(UnmappedTest, KeepsItsNameAndRefusesGeometry) {
  YqDbUnmappedEntity e(u"ACAD_PROXY_ENTITY");
  EXPECT_EQ(e.dxfName(), u"ACAD_PROXY_ENTITY");
  YqDbExtents ext;
  EXPECT_EQ(e.getGeomExtents(ext), Yqx::eInvalidExtents);
  EXPECT_EQ(e.transformBy(YqGeMatrix3d::kIdentity), Yqx::eNotApplicable);
  // copy starts non-null so the test can see that the failing call sets the out pointer to null;
  // the cast only makes a non-null value and the pointer is never dereferenced.
  YqDbEntity* copy = reinterpret_cast<YqDbEntity*>(&e);
  EXPECT_EQ(e.getTransformedCopy(YqGeMatrix3d::kIdentity, copy), Yqx::eNotApplicable);
  EXPECT_EQ(copy, nullptr);
  // Clones keep the DXF name, and the object clone keeps its class as well.
  std::unique_ptr<YqDbUnmappedEntity> c(e.clone());
  EXPECT_EQ(c->dxfName(), u"ACAD_PROXY_ENTITY");
  YqDbUnmappedObject o(u"SUN");
  std::unique_ptr<YqDbUnmappedObject> oc(o.clone());
  EXPECT_EQ(oc->dxfName(), u"SUN");
  EXPECT_EQ(oc->isA(), YqDbUnmappedObject::desc());
}

}  // namespace
