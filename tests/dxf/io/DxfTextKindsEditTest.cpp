// Every kind of text the plug-in edits (ATTRIB value, DIMENSION override,
// MULTILEADER content and attribute value, table cell, ATTDEF prompt) changes only its own
// record and reads back as set. A multi-line ATTRIB or ATTDEF keeps its
// embedded MTEXT (101 and the tags after it) as read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "DxfIoTestUtil.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbDatabase.h"
#include "YqDbDimension.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbTable.h"

namespace yqdxf::iotest {
namespace {

// Describes one editable kind of text. is picks the entity to edit, set writes the new text, and
// get reads it back after reloading.
struct TextKind {
  const char* name;
  // True for an entity of the kind (the first one is edited).
  std::function<bool(const YqDbEntity*)> is;
  std::function<void(YqDbEntity*, const YqString&)> set;
  std::function<YqString(const YqDbEntity*)> get;
  // When true, the edited record must carry an embedded part starting at a 101 tag; when false, it
  // must have none.
  bool embedded = false;  // the fixture's record carries an embedded MTEXT
};

// The multi-line ones of the fixture are tagged 说明.
bool isMultiline(const YqDbEntity* e) {
  // Tells the multi-line attributes and attribute definitions apart from the others by their tag
  // alone.
  if (auto* a = YqDbAttribute::cast(e)) return a->tagConst() == u"说明";
  if (auto* d = YqDbAttributeDefinition::cast(e)) return d->tagConst() == u"说明";
  return false;
}

// The set and get functions cast without checking, since is has already matched the kind. The
// plain Attribute entry takes whichever attribute comes first, multi-line or not.
std::vector<TextKind> kinds() {
  return {
      {"Attribute", [](const YqDbEntity* e) { return YqDbAttribute::cast(e) != nullptr; },
       [](YqDbEntity* e, const YqString& s) { YqDbAttribute::cast(e)->setTextString(s); },
       [](const YqDbEntity* e) { return YqDbAttribute::cast(e)->textString(); }},
      {"AttributePrompt", [](const YqDbEntity* e) { return YqDbAttributeDefinition::cast(e) != nullptr; },
       [](YqDbEntity* e, const YqString& s) { YqDbAttributeDefinition::cast(e)->setPrompt(s); },
       [](const YqDbEntity* e) { return YqDbAttributeDefinition::cast(e)->prompt(); }},
      {"Dimension", [](const YqDbEntity* e) { return YqDbDimension::cast(e) != nullptr; },
       [](YqDbEntity* e, const YqString& s) { YqDbDimension::cast(e)->setDimensionText(s); },
       [](const YqDbEntity* e) { return YqDbDimension::cast(e)->dimensionText(); }},
      {"MLeader",
       [](const YqDbEntity* e) {
         auto* m = YqDbMLeader::cast(e);
         // Only leaders with MTEXT content qualify, because set and get go through mtext().
         return m && m->contentType() == YqDbMLeader::kMTextContent;
       },
       [](YqDbEntity* e, const YqString& s) {
         auto* m = YqDbMLeader::cast(e);
         // The unique_ptr deletes the text object returned by mtext() once setMText has been given
         // its contents.
         std::unique_ptr<YqDbMText> t(m->mtext());
         t->setContents(s);
         m->setMText(t.get());
       },
       [](const YqDbEntity* e) { return YqDbMLeader::cast(e)->mtextConst().contents(); }},
      {"MLeaderAttribute",
       [](const YqDbEntity* e) {
         auto* m = YqDbMLeader::cast(e);
         return m && !m->blockAttributeValues().empty();
       },
       [](YqDbEntity* e, const YqString& s) {
         auto* m = YqDbMLeader::cast(e);
         // Rewrites the first block attribute value, selected by its key.
         m->setBlockAttributeValue(m->blockAttributeValues().front().first, s);
       },
       [](const YqDbEntity* e) { return YqDbMLeader::cast(e)->blockAttributeValues().front().second; }},
      {"TableCell", [](const YqDbEntity* e) { return YqDbTable::cast(e) != nullptr; },
       [](YqDbEntity* e, const YqString& s) { YqDbTable::cast(e)->setTextString(1, 1, s); },
       [](const YqDbEntity* e) { return YqDbTable::cast(e)->textString(1, 1); }},
      {"MultilineAttribute", [](const YqDbEntity* e) { return YqDbAttribute::cast(e) && isMultiline(e); },
       [](YqDbEntity* e, const YqString& s) { YqDbAttribute::cast(e)->setTextString(s); },
       [](const YqDbEntity* e) { return YqDbAttribute::cast(e)->textString(); }, true},
      {"MultilineAttributeDefinition",
       [](const YqDbEntity* e) { return YqDbAttributeDefinition::cast(e) && isMultiline(e); },
       [](YqDbEntity* e, const YqString& s) { YqDbAttributeDefinition::cast(e)->setTextString(s); },
       [](const YqDbEntity* e) { return YqDbAttributeDefinition::cast(e)->textString(); }, true},
  };
}

// Splits a tag list into records, starting a new record at each group code 0. Leading tags before
// any 0 form a record of their own. For example, 0 SECTION, 2 ENTITIES, 0 LINE, 5 1A gives two
// records.
std::vector<std::vector<TagText>> records(const std::vector<TagText>& tags) {
  std::vector<std::vector<TagText>> out;
  for (const TagText& t : tags) {
    if (t.code == 0 || out.empty()) out.emplace_back();
    out.back().push_back(t);
  }
  return out;
}

// A record's embedded object: its first 101 tag and every tag after it.
std::vector<TagText> embeddedPart(const std::vector<TagText>& record) {
  // With no 101 tag, find_if returns end and the result is empty, which means the record has no
  // embedded part.
  auto it = std::find_if(record.begin(), record.end(), [](const TagText& t) { return t.code == 101; });
  return std::vector<TagText>(it, record.end());
}

class DxfTextKindEdit : public ::testing::TestWithParam<TextKind> {};

TEST_P(DxfTextKindEdit, ChangesOnlyItsRecord) {
  const TextKind& kind = GetParam();
  const std::string original = readFile(fixture("all_entities_r2018.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  // The target is the first entity, in allEntities order, that the kind's is accepts.
  YqDbObjectId target;
  for (YqDbObjectId id : allEntities(*db)) {
    YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForRead);
    if (e && kind.is(e.get())) {
      target = id;
      break;
    }
  }
  ASSERT_FALSE(target.isNull());
  // The value mixes Chinese, ASCII, braces and a backslash format code, so escaping must
  // round-trip exactly.
  const YqString value = u"改后 changed {\\C1;红}";
  {
    YqDbObjectPointer<YqDbEntity> e(target, YqDb::kForWrite);
    ASSERT_TRUE(e);
    kind.set(e.get(), value);
  }
  const std::string saved = save(*db);
  auto again = load(saved);
  ASSERT_TRUE(again);
  // The target is located in the reloaded drawing by its handle.
  YqDbObjectPointer<YqDbEntity> e(again->objectIdFromHandle(target.handle()), YqDb::kForRead);
  ASSERT_TRUE(e);
  EXPECT_EQ(kind.get(e.get()), value);
  const auto before = records(tagsOf(original));
  const auto after = records(tagsOf(saved));
  // Equal record counts mean the edit added and removed no records.
  ASSERT_EQ(before.size(), after.size());
  int changed = 0;
  for (size_t r = 0; r < before.size(); ++r) {
    if (before[r] == after[r]) continue;
    ++changed;
    bool isTarget = false;
    for (const TagText& t : before[r])
      if (t.code == 5 && t.value == target.handle().toString()) isTarget = true;
    EXPECT_TRUE(isTarget) << before[r][0].value;
    // The record keeps its length but for the changed text itself.
    EXPECT_NEAR(static_cast<double>(after[r].size()), static_cast<double>(before[r].size()), 2.0);
    EXPECT_EQ(embeddedPart(after[r]), embeddedPart(before[r]));
    // The changed record has an embedded part exactly when the kind is marked embedded.
    EXPECT_EQ(embeddedPart(before[r]).empty(), !kind.embedded);
  }
  // Exactly one record differs between the two files.
  EXPECT_EQ(changed, 1);
}

// Each kind's name becomes the suffix of its test's name.
INSTANTIATE_TEST_SUITE_P(Kinds, DxfTextKindEdit, ::testing::ValuesIn(kinds()),
                         [](const ::testing::TestParamInfo<TextKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yqdxf::iotest
