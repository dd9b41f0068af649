// Extended data per application, and hyperlinks stored as "PE_URL" xdata.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "DbTestSupport.h"
#include "YqDbEntityHyperlinkPE.h"
#include "YqDbRegAppTable.h"

namespace {

// One result-buffer group (code and value) used to build test lists.
struct Group {
  short code;
  YqResBuf::Value value;
};

// Builds a linked list in the given order and returns its head, which is null for an empty list.
YqResBufPtr makeList(std::initializer_list<Group> groups) {
  YqResBuf* head = nullptr;
  // tail always points at the link to fill next, so the first node goes into head with no special
  // case.
  YqResBuf** tail = &head;
  for (const Group& g : groups) {
    YqResBuf* rb = yqutNewRb(g.code);
    rb->value = g.value;
    *tail = rb;
    tail = &rb->rbnext;
  }
  return YqResBufPtr(head);
}

// "code=value" for each group, strings only (others as code alone).
std::vector<std::string> describe(const YqResBuf* rb) {
  std::vector<std::string> out;
  for (; rb; rb = rb->rbnext) {
    std::string s = std::to_string(rb->restype);
    if (auto p = std::get_if<YqString>(&rb->value)) s.append("=").append(yq::toUtf8(*p));
    // Integer values also get "=value", which is how "1070=2" and the hyperlink flags "1071=1"
    // show up.
    if (auto p = std::get_if<int64_t>(&rb->value)) s.append("=").append(std::to_string(*p));
    out.push_back(s);
  }
  return out;
}

// Setting data for "a" replaces A's data at A's place, and the name is now stored as "a". B's data
// is untouched. The lookup by "b" finds B, so application names match without regard to case.
TEST(XDataTest, SetXDataReplacesPerApplicationAndKeepsOrder) {
  TestEntity e;  // outside a database every setter is allowed
  ASSERT_EQ(e.setXData(makeList({{1001, YqString(u"A")}, {1000, YqString(u"a1")},
                                 {1001, YqString(u"B")}, {1070, int64_t{2}}})
                           .get()),
            Yqx::eOk);
  ASSERT_EQ(e.setXData(makeList({{1001, YqString(u"a")}, {1000, YqString(u"a2")}, {1000, YqString(u"a3")}})
                           .get()),
            Yqx::eOk);
  YqResBufPtr all(e.xData());
  EXPECT_EQ(describe(all.get()),
            (std::vector<std::string>{"1001=a", "1000=a2", "1000=a3", "1001=B", "1070=2"}));
  YqResBufPtr b(e.xData(u"b"));
  EXPECT_EQ(describe(b.get()), (std::vector<std::string>{"1001=B", "1070=2"}));

  // An application followed by nothing removes its data.
  ASSERT_EQ(e.setXData(makeList({{1001, YqString(u"A")}}).get()), Yqx::eOk);
  YqResBufPtr rest(e.xData());
  EXPECT_EQ(describe(rest.get()), (std::vector<std::string>{"1001=B", "1070=2"}));
  // Applications with no data left are not returned at all.
  EXPECT_EQ(YqResBufPtr(e.xData(u"A")), nullptr);
}

// A named invalid list; the name becomes the test's suffix.
struct BadXData {
  const char* name;
  std::vector<Group> groups;
};

class XDataRejectTest : public ::testing::TestWithParam<BadXData> {};

// Each invalid list must return eInvalidInput and leave the earlier KEEP data exactly as it was.
TEST_P(XDataRejectTest, InvalidListChangesNothing) {
  TestEntity e;
  ASSERT_EQ(e.setXData(makeList({{1001, YqString(u"KEEP")}, {1000, YqString(u"x")}}).get()), Yqx::eOk);
  // Same tail-link building as makeList, but from the parameter's vector.
  YqResBuf* head = nullptr;
  YqResBuf** tail = &head;
  for (const Group& g : GetParam().groups) {
    *tail = yqutNewRb(g.code);
    (*tail)->value = g.value;
    tail = &(*tail)->rbnext;
  }
  YqResBufPtr list(head);
  EXPECT_EQ(e.setXData(list.get()), Yqx::eInvalidInput);
  YqResBufPtr all(e.xData());
  EXPECT_EQ(describe(all.get()), (std::vector<std::string>{"1001=KEEP", "1000=x"}));
}

// Three invalid lists: one not starting with 1001, one with an empty application name, and one
// holding code 8, which is not an xdata code.
INSTANTIATE_TEST_SUITE_P(
    Lists, XDataRejectTest,
    ::testing::Values(BadXData{"NoApplicationFirst", {{1000, YqString(u"x")}}},
                      BadXData{"EmptyApplication", {{1001, YqString()}, {1000, YqString(u"x")}}},
                      BadXData{"NotAnXDataCode",
                               {{1001, YqString(u"KEEP")}, {8, YqString(u"layer")}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A read open refuses setXData, and nothing is stored.
TEST(XDataTest, SetXDataInDatabaseNeedsWriteOpen) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForRead);
  EXPECT_EQ(e->setXData(makeList({{1001, YqString(u"A")}, {1000, YqString(u"x")}}).get()),
            Yqx::eNotOpenForWrite);
  EXPECT_EQ(YqResBufPtr(e->xData()), nullptr);
}

// A clone copies value, layer and xdata. Its object id, owner and extension dictionary are null.
TEST(XDataTest, CloneCopiesXDataButNotIdentity) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 7);
  {
    YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
    e->setXData(makeList({{1001, YqString(u"A")}, {1000, YqString(u"x")}}).get());
    // Giving the original an extension dictionary makes the clone's null dictionary a real check.
    ASSERT_EQ(e->createExtensionDictionary(), Yqx::eOk);
  }
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForRead);
  std::unique_ptr<TestEntity> c(e->clone());
  EXPECT_EQ(c->value(), 7);
  EXPECT_TRUE(c->objectId().isNull());
  EXPECT_TRUE(c->ownerId().isNull());
  EXPECT_TRUE(c->extensionDictionary().isNull());
  EXPECT_EQ(c->layerId(), e->layerId());
  YqResBufPtr xd(c->xData(u"A"));
  EXPECT_EQ(describe(xd.get()), (std::vector<std::string>{"1001=A", "1000=x"}));
}

// Each hyperlink is stored under PE_URL as its address, then a braced group with the description,
// an optional sub-location and an inner braced 1071 flag of 1. The first add also registers PE_URL
// in the regapp table.
TEST(HyperlinkTest, RoundTripThroughXDataAndRegistersApplication) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  {
    YqDbObjectPointer<YqDbRegAppTable> apps(db.regAppTableId(), YqDb::kForRead);
    EXPECT_FALSE(apps->has(u"PE_URL"));
  }
  {
    YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
    ASSERT_EQ(YqDbEntityHyperlinkPE::add(e.get(), u"https://example.com/说明", u"示例 site"), Yqx::eOk);
    // The empty description is still written ("1000="), so the sub-location keeps its place in the
    // group.
    ASSERT_EQ(YqDbEntityHyperlinkPE::add(e.get(), u"file:///a.dwg", u"", u"Layout1"), Yqx::eOk);
  }
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForRead);
  YqResBufPtr xd(e->xData(u"PE_URL"));
  EXPECT_EQ(describe(xd.get()),
            (std::vector<std::string>{"1001=PE_URL", "1000=https://example.com/说明", "1002={",
                                      "1000=示例 site", "1002={", "1071=1", "1002=}", "1002=}",
                                      "1000=file:///a.dwg", "1002={", "1000=", "1000=Layout1",
                                      "1002={", "1071=1", "1002=}", "1002=}"}));
  ASSERT_EQ(YqDbEntityHyperlinkPE::count(e.get()), 2);
  YqString address, description, sub;
  // Indexes count from 0: index 1 is the second link and index 2 is out of range.
  ASSERT_EQ(YqDbEntityHyperlinkPE::getAt(e.get(), 1, address, description, sub), Yqx::eOk);
  EXPECT_EQ(address, u"file:///a.dwg");
  EXPECT_EQ(description, u"");
  EXPECT_EQ(sub, u"Layout1");
  EXPECT_EQ(YqDbEntityHyperlinkPE::getAt(e.get(), 2, address, description, sub), Yqx::eInvalidIndex);
  YqDbObjectPointer<YqDbRegAppTable> apps(db.regAppTableId(), YqDb::kForRead);
  EXPECT_TRUE(apps->has(u"PE_URL"));
}

// groups is the part after the application name, and links is the expected result.
struct StoredForm {
  const char* name;
  std::vector<Group> groups;  // after "1001 PE_URL"
  std::vector<YqDbHyperlink> links;
};

class HyperlinkFormTest : public ::testing::TestWithParam<StoredForm> {};

TEST_P(HyperlinkFormTest, ReadsTheForm) {
  TestEntity e;
  YqResBufPtr list = makeList({{1001, YqString(u"PE_URL")}});
  // tail starts at the PE_URL node, and each parameter group is linked after it.
  YqResBuf* tail = list.get();
  for (const Group& g : GetParam().groups) {
    tail->rbnext = yqutNewRb(g.code);
    tail = tail->rbnext;
    tail->value = g.value;
  }
  ASSERT_EQ(e.setXData(list.get()), Yqx::eOk);
  std::vector<YqDbHyperlink> links;
  ASSERT_EQ(YqDbEntityHyperlinkPE::getHyperlinkCollection(&e, links), Yqx::eOk);
  EXPECT_EQ(links, GetParam().links);
}

const YqString kOpen = u"{", kClose = u"}";

// Each link reads as {address, description, sub-location, flag}, and the flag is 1 when no 1071 is
// given. In InnerFlagsAndLocation a 1071 of 0 gives flag 0, and the sub-location after it still
// counts. The unbalanced form is still read without error.
INSTANTIATE_TEST_SUITE_P(
    Forms, HyperlinkFormTest,
    ::testing::Values(
        // One real binary file: the address alone.
        StoredForm{"AddressOnly",
                   {{1000, YqString(u"http://ezdxf.mozman.at")}},
                   {{u"http://ezdxf.mozman.at", u"", u"", 1}}},
        // The fixtures: description and sub-location, no inner braces.
        StoredForm{"DescriptionAndLocation",
                   {{1000, YqString(u"https://example.com/line")}, {1002, kOpen},
                    {1000, YqString(u"直线链接")}, {1000, YqString(u"视图1")}, {1002, kClose}},
                   {{u"https://example.com/line", u"直线链接", u"视图1", 1}}},
        StoredForm{"InnerFlagsAndLocation",
                   {{1000, YqString(u"a")}, {1002, kOpen}, {1000, YqString(u"d")}, {1002, kOpen},
                    {1071, int64_t{0}}, {1000, YqString(u"loc")}, {1002, kClose}, {1002, kClose},
                    {1000, YqString(u"b")}},
                   {{u"a", u"d", u"loc", 0}, {u"b", u"", u"", 1}}},
        StoredForm{"UnbalancedBracesStopQuietly",
                   {{1002, kOpen}, {1000, YqString(u"x")}, {1002, kClose}, {1002, kClose}},
                   {{u"x", u"", u"", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// set replaces a link by index and rejects index 5 with eInvalidIndex. An empty address is
// rejected. Removing the last link leaves no xdata at all.
TEST(HyperlinkTest, SetRemoveAndCollectionRewrite) {
  TestEntity e;
  YqDbEntityHyperlinkPE::add(&e, u"a", u"da");
  YqDbEntityHyperlinkPE::add(&e, u"b", u"db");
  ASSERT_EQ(YqDbEntityHyperlinkPE::set(&e, 0, u"a2", u"da2"), Yqx::eOk);
  EXPECT_EQ(YqDbEntityHyperlinkPE::set(&e, 5, u"x", u""), Yqx::eInvalidIndex);
  EXPECT_EQ(YqDbEntityHyperlinkPE::add(&e, u""), Yqx::eInvalidInput);
  std::vector<YqDbHyperlink> links;
  YqDbEntityHyperlinkPE::getHyperlinkCollection(&e, links);
  EXPECT_EQ(links, (std::vector<YqDbHyperlink>{{u"a2", u"da2", u"", 1}, {u"b", u"db", u"", 1}}));
  ASSERT_EQ(YqDbEntityHyperlinkPE::remove(&e, 0), Yqx::eOk);
  EXPECT_EQ(YqDbEntityHyperlinkPE::count(&e), 1);
  ASSERT_EQ(YqDbEntityHyperlinkPE::remove(&e, 0), Yqx::eOk);
  EXPECT_EQ(YqDbEntityHyperlinkPE::count(&e), 0);
  EXPECT_EQ(YqResBufPtr(e.xData()), nullptr);
}

// A read open refuses hyperlink writes, and count on null returns 0.
TEST(HyperlinkTest, WriteNeedsWriteOpen) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForRead);
  EXPECT_EQ(YqDbEntityHyperlinkPE::add(e.get(), u"x"), Yqx::eNotOpenForWrite);
  EXPECT_EQ(YqDbEntityHyperlinkPE::count(nullptr), 0);
}

}  // namespace
