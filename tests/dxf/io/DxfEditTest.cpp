// Edits change only what they touch: a TEXT's text and an MTEXT's contents
// (long enough for 3-pieces) in ASCII R2018, ASCII R2000 with GBK and binary
// files; new entities are written in full with fresh handles; an erased
// entity is left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DxfIoTestUtil.h"
#include "DxfReader.h"
#include "DxfTagReader.h"
#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbLine.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqTestDrawing.h"

namespace yqdxf::iotest {
namespace {

// The records of a tag list, each starting with its "0" tag.
std::vector<std::vector<TagText>> records(const std::vector<TagText>& tags) {
  std::vector<std::vector<TagText>> out;
  for (const TagText& t : tags) {
    if (t.code == 0 || out.empty()) out.emplace_back();
    out.back().push_back(t);
  }
  return out;
}

// The record's handle (not for the HEADER's $HANDSEED value).
std::string handleOf(const std::vector<TagText>& record) {
  if (record.empty() || record[0].value == "SECTION") return {};
  for (const TagText& t : record)
    if (t.code == 5) return t.value;
  return {};
}

// The first entity of model space whose class is exactly T.
template <class T>
YqDbObjectId firstOf(const YqDbDatabase& db) {
  for (YqDbObjectId id : entitiesOf(db, db.modelSpaceId())) {
    YqDbObject* obj = nullptr;
    if (yqdbOpenObject(obj, id, YqDb::kForRead) != Yqx::eOk) continue;
    const bool match = obj->isA() == T::desc();
    obj->close();
    if (match) return id;
  }
  return {};
}

// The first model-space entity that is not a block reference.
YqDbObjectId firstPlainEntity(const YqDbDatabase& db) {
  for (YqDbObjectId id : entitiesOf(db, db.modelSpaceId())) {
    YqDbObject* obj = nullptr;
    if (yqdbOpenObject(obj, id, YqDb::kForRead) != Yqx::eOk) continue;
    const bool plain = !YqDbBlockReference::cast(obj);
    obj->close();
    if (plain) return id;
  }
  return {};
}

// A contents string of about 700 characters mixing CJK, ASCII, MTEXT codes
// and a character outside GBK, so that it needs several 3-pieces.
YqString longContents() {
  YqString s = u"{\\f宋体|b0|i0|c134|p2;修改后的多行文字}\\P";
  for (int i = 0; i < 40; ++i) s.append(u"第").append(yq::fromUtf8(std::to_string(i))).append(u"行 line ⌀ 测试\\P");
  return s;
}

struct EditCase {
  const char* file;
  bool binary;
};

class DxfTextEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(DxfTextEdit, OnlyTheChangedTextTagsDiffer) {
  const std::string original = readFile(fixture(GetParam().file));
  auto db = load(original);
  ASSERT_TRUE(db);
  const YqDbObjectId textId = firstOf<YqDbText>(*db);
  const YqDbObjectId mtextId = firstOf<YqDbMText>(*db);
  ASSERT_FALSE(textId.isNull());
  ASSERT_FALSE(mtextId.isNull());
  const YqString newText = u"改过的文字 edited ⌀";
  const YqString newContents = longContents();
  {
    YqDbObjectPointer<YqDbText> text(textId, YqDb::kForWrite);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->setTextString(newText), Yqx::eOk);
    YqDbObjectPointer<YqDbMText> mtext(mtextId, YqDb::kForWrite);
    ASSERT_TRUE(mtext);
    ASSERT_EQ(mtext->setContents(newContents), Yqx::eOk);
  }
  const std::string saved = save(*db);
  EXPECT_EQ(saved.compare(0, 22, "AutoCAD Binary DXF\r\n\x1a\0", 22) == 0, GetParam().binary);

  // Read back: the new texts are there.
  auto again = load(saved);
  ASSERT_TRUE(again);
  {
    YqDbObjectPointer<YqDbText> text(again->objectIdFromHandle(textId.handle()), YqDb::kForRead);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->textStringConst(), newText);
    YqDbObjectPointer<YqDbMText> mtext(again->objectIdFromHandle(mtextId.handle()), YqDb::kForRead);
    ASSERT_TRUE(mtext);
    EXPECT_EQ(mtext->contents(), newContents);
  }

  // Tag by tag: the same records; only the TEXT's 1 and the MTEXT's 3/1 differ.
  const auto before = records(tagsOf(original));
  const auto after = records(tagsOf(saved));
  ASSERT_EQ(before.size(), after.size());
  int changed = 0;
  for (size_t r = 0; r < before.size(); ++r) {
    if (before[r] == after[r]) continue;
    ++changed;
    const std::string h = handleOf(before[r]);
    ASSERT_EQ(h, handleOf(after[r]));
    if (h == textId.handle().toString()) {
      ASSERT_EQ(before[r].size(), after[r].size());
      for (size_t k = 0; k < before[r].size(); ++k)
        if (!(before[r][k] == after[r][k])) {
          EXPECT_EQ(after[r][k].code, 1) << "TEXT tag " << k;
        }
    } else if (h == mtextId.handle().toString()) {
      auto strip = [](std::vector<TagText> rec) {
        std::vector<TagText> out;
        bool embedded = false;
        for (TagText& t : rec) {
          embedded = embedded || t.code == 101;
          if (!embedded && (t.code == 1 || t.code == 3)) continue;
          out.push_back(std::move(t));
        }
        return out;
      };
      EXPECT_EQ(strip(before[r]), strip(after[r]));
      int pieces = 0;
      for (const TagText& t : after[r]) {
        if (t.code != 3) continue;
        ++pieces;
        // At most 250 characters a piece (escapes count as their text).
        YqString s;
        size_t chars = 0;
        for (size_t i = 0; i < t.value.size(); ++i) {
          const auto c = static_cast<unsigned char>(t.value[i]);
          if (GetParam().file == std::string("chinese_r2000_ansi936.dxf") || GetParam().file == std::string("binary_r2000.dxf")) {
            if (c >= 0x81) ++i;  // GBK: two bytes, one character
          } else if ((c & 0xC0) == 0x80) {
            continue;  // UTF-8 continuation
          }
          ++chars;
        }
        EXPECT_LE(chars, 250u);
      }
      EXPECT_GE(pieces, 2);
    } else {
      ADD_FAILURE() << "record " << before[r][0].value << " " << h << " changed";
    }
  }
  EXPECT_EQ(changed, 2);
}

// Control characters and carets of an edited text: caret notation in ASCII
// files, as they are in binary ones (where "^J" is two characters).
TEST_P(DxfTextEdit, ControlCharactersAreWrittenAsTheFormatHoldsThem) {
  auto db = load(readFile(fixture(GetParam().file)));
  ASSERT_TRUE(db);
  const YqDbObjectId textId = firstOf<YqDbText>(*db);
  ASSERT_FALSE(textId.isNull());
  const YqString newText = u"tab\there ^J caret^";
  {
    YqDbObjectPointer<YqDbText> text(textId, YqDb::kForWrite);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->setTextString(newText), Yqx::eOk);
  }
  const std::string saved = save(*db);
  const std::string raw = GetParam().binary ? "tab\there ^J caret^" : "tab^Ihere ^ J caret^ ";
  const auto tags = tagsOf(saved);
  EXPECT_TRUE(std::any_of(tags.begin(), tags.end(), [&](const TagText& t) { return t.code == 1 && t.value == raw; }))
      << "no group 1 holds " << raw;
  auto again = load(saved);
  ASSERT_TRUE(again);
  YqDbObjectPointer<YqDbText> text(again->objectIdFromHandle(textId.handle()), YqDb::kForRead);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->textStringConst(), newText);
}

INSTANTIATE_TEST_SUITE_P(Files, DxfTextEdit,
                         ::testing::Values(EditCase{"chinese_r2018_utf8.dxf", false},
                                           EditCase{"chinese_r2000_ansi936.dxf", false},
                                           EditCase{"crlf_r2018.dxf", false},
                                           EditCase{"binary_r2018.dxf", true},
                                           EditCase{"binary_r2000.dxf", true}),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                           std::string name = info.param.file;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

class DxfAddErase : public ::testing::TestWithParam<const char*> {};

TEST_P(DxfAddErase, NewEntitiesGetFreshHandlesAndErasedOnesGo) {
  const std::string original = readFile(fixture(GetParam()));
  auto db = load(original);
  ASSERT_TRUE(db);
  std::set<std::string> fileHandles;
  for (const auto& rec : records(tagsOf(original)))
    if (!handleOf(rec).empty()) fileHandles.insert(handleOf(rec));

  const YqDbObjectId erasedId = firstPlainEntity(*db);
  ASSERT_FALSE(erasedId.isNull());
  const std::string erasedHandle = erasedId.handle().toString();
  yqtest::erase(erasedId);
  const YqDbObjectId lineId =
      yqtest::append(db->modelSpaceId(), new YqDbLine(YqGePoint3d(1, 2, 0), YqGePoint3d(30, 40, 0)));
  const YqDbObjectId textId = yqtest::append(
      db->modelSpaceId(), new YqDbText(YqGePoint3d(5, 6, 0), u"新加的文字 added", YqDbObjectId(), 3.5));
  ASSERT_FALSE(lineId.isNull() || textId.isNull());
  const std::string saved = save(*db);
  auto again = load(saved);
  ASSERT_TRUE(again);

  // The new entities read back under handles the file did not use.
  for (YqDbObjectId id : {lineId, textId}) {
    const std::string h = id.handle().toString();
    EXPECT_EQ(fileHandles.count(h), 0u) << h;
    EXPECT_TRUE(again->objectIdFromHandle(id.handle()).isValid()) << h;
  }
  {
    YqDbObjectPointer<YqDbLine> line(again->objectIdFromHandle(lineId.handle()), YqDb::kForRead);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->startPoint(), YqGePoint3d(1, 2, 0));
    EXPECT_EQ(line->endPoint(), YqGePoint3d(30, 40, 0));
    YqDbObjectPointer<YqDbText> text(again->objectIdFromHandle(textId.handle()), YqDb::kForRead);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->textStringConst(), u"新加的文字 added");
    EXPECT_EQ(text->height(), 3.5);
    EXPECT_EQ(text->ownerId(), again->modelSpaceId());
  }
  // The erased entity is gone from the file.
  EXPECT_FALSE(again->objectIdFromHandle(erasedId.handle()).isValid());
  // $HANDSEED stays above every handle.
  uint64_t maxHandle = 0;
  for (const auto& rec : records(tagsOf(saved))) {
    YqDbHandle h;
    if (YqDbHandle::fromString(handleOf(rec), h)) maxHandle = std::max(maxHandle, h.value());
  }
  EXPECT_GT(again->handseed().value(), maxHandle);

  // Otherwise the same records: one fewer, two more.
  const auto before = records(tagsOf(original));
  const auto after = records(tagsOf(saved));
  EXPECT_EQ(after.size(), before.size() + 1);
  size_t kept = 0;
  for (const auto& rec : before)
    if (std::find(after.begin(), after.end(), rec) != after.end()) ++kept;
  // Every record but the erased one and the header section (new $HANDSEED).
  EXPECT_EQ(kept, before.size() - 2);
  (void)erasedHandle;
}

INSTANTIATE_TEST_SUITE_P(Files, DxfAddErase,
                         ::testing::Values("chinese_r2018_utf8.dxf", "crlf_r2018.dxf", "binary_r2000.dxf",
                                           "r12_simple.dxf"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace yqdxf::iotest

namespace yqdxf::iotest {
namespace {

// Erasing a block reference takes its ATTRIBs and SEQEND with it.
TEST(DxfErase, BlockReferenceGoesWithItsAttributes) {
  const std::string original = readFile(fixture("binary_r2018.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  YqDbObjectId refId;
  std::vector<YqDbObjectId> attributes;
  for (YqDbObjectId id : entitiesOf(*db, db->modelSpaceId())) {
    YqDbObjectPointer<YqDbBlockReference> ref(id, YqDb::kForRead);
    if (ref && !ref->attributeIds().empty()) {
      refId = id;
      attributes = ref->attributeIds();
      break;
    }
  }
  ASSERT_FALSE(refId.isNull());
  {
    YqDbObjectPointer<YqDbBlockReference> ref(refId, YqDb::kForWrite);
    ASSERT_EQ(ref->erase(), Yqx::eOk);
  }
  const std::string saved = save(*db);
  auto again = load(saved);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->objectIdFromHandle(refId.handle()).isValid());
  for (YqDbObjectId a : attributes) EXPECT_FALSE(again->objectIdFromHandle(a.handle()).isValid());
  // INSERT, its ATTRIBs and the SEQEND are the records that went.
  EXPECT_EQ(records(tagsOf(original)).size() - records(tagsOf(saved)).size(), attributes.size() + 2);
}

// A reference on a locked layer gets its attributes as any other (the
// layer is unlocked for the append only); saved, the file is as it was.
TEST(DxfLockedLayer, AReferenceOnALockedLayerKeepsItsAttributes) {
  const std::string original = readFile(fixture("locked_refs.dxf"));
  std::vector<std::string> warnings;
  DxfError err;
  auto db = readDxfBuffer(original, &err, &warnings);
  ASSERT_TRUE(db) << err.describe();
  EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
  std::vector<YqString> values;
  for (YqDbObjectId id : entitiesOf(*db, db->modelSpaceId())) {
    YqDbObjectPointer<YqDbBlockReference> ref(id, YqDb::kForRead);
    if (!ref) continue;
    for (YqDbObjectId a : ref->attributeIds()) {
      YqDbObjectPointer<YqDbAttribute> attr(a, YqDb::kForRead);
      if (attr) values.push_back(attr->textString());
    }
  }
  EXPECT_EQ(values, (std::vector<YqString>{u"L-01", u"U-01"}));
  YqDbObjectPointer<YqDbLayerTable> layers(db->layerTableId(), YqDb::kForRead);
  YqDbLayerTableRecord* frame = nullptr;
  ASSERT_EQ(layers->getAt(u"FRAME", frame, YqDb::kForRead), Yqx::eOk);
  EXPECT_TRUE(frame->isLocked());
  frame->close();
  EXPECT_EQ(save(*db), original);
}

}  // namespace
}  // namespace yqdxf::iotest
