// The pick of one text, run as a command at the command line over
// tests/fixtures/pick_texts.dxf read by our reader: each kind of text gives
// its text, anything else asks again, Enter and cancel end the pick.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DxfReader.h"
#include "FindOneTextPick.h"
#include "LxDbSheet.h"
#include "RxCmdManager.h"
#include "RxCommand.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbLine.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqEdCommandLine.h"
#include "YqEdCommandLineHost.h"
#include "YqEdResult.h"
#include "YqHostText.h"
#include "YqLanguageGuard.h"
#include "YqResourceLibrary.h"
#include "YqTestPaths.h"

namespace {

// What each run of the command gave.
struct Picked {
  int rc;
  std::string text;
};
std::vector<Picked> g_picked;

class PickCommand : public RxCommand {
 public:
  YqString name() const override { return u"pickOneTextTest"; }
  int execute() override {
    YqString text;
    const int rc = pickOneText(text);
    g_picked.push_back({rc, yq::toUtf8(text)});
    return kNormal;
  }
};
RxCommand* makePick() { return new PickCommand; }
void pickEntry() { RxCmdManager::cmdEntryPoint(&makePick); }

// Lines typed by a user at the window: an answer the command line refuses
// is asked again (a script would stop there).
class Typed : public YqEdInputSource {
 public:
  explicit Typed(std::vector<std::string> lines) : m_lines(lines.begin(), lines.end()) {}
  std::optional<YqEdInputItem> next() override {
    if (m_lines.empty()) return std::nullopt;
    YqEdInputItem item{yq::fromUtf8(m_lines.front()), ++m_line, m_lines.front() == "^C"};
    m_lines.pop_front();
    return item;
  }
  bool reject(const YqEdInputItem&, const YqString&) override {
    ++rejected;
    return true;
  }
  int rejected = 0;

 private:
  std::deque<std::string> m_lines;
  int m_line = 0;
};

std::string at(const YqGePoint3d& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

class PickTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    yqSetHostLanguage(kYqResChinese);
    yqdxf::DxfError err;
    std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(yqtest::fixturePath("pick_texts.dxf").string(), &err);
    ASSERT_TRUE(db) << err.describe();
    findPoints(*db);
    addSheet(*db);
    yqDocManagerPtr()->adoptDocument(std::move(db), u"pick_texts.dxf");
    ASSERT_EQ(RxCmdManager::instance()->registerCmd2(&makePick, &pickEntry, u"YQ_PICK_TEST", u"PICKONETEXT",
                                                     u"PICKONETEXT", 0),
              Yqx::eOk);
    YqEdCommandLineHost::setOutput([this](const std::string& s) { transcript += s; });
    g_picked.clear();
  }
  void TearDown() override {
    YqEdCommandLineHost::setInputSource(nullptr);
    YqEdCommandLineHost::setOutput(nullptr);
    RxCmdManager::instance()->unregisterGroup(u"YQ_PICK_TEST");
    yqDocManagerPtr()->closeAll();
  }
  // Runs the lines at the command line until they run out.
  void type(std::vector<std::string> lines) {
    source = std::make_unique<Typed>(std::move(lines));
    YqEdCommandLineHost::setInputSource(source.get());
    YqEdCommandLineHost::runUntilIdle();
  }
  size_t prompts() const {
    size_t n = 0;
    for (size_t i = 0; (i = transcript.find("请选择文字（块属性值", i)) != std::string::npos; ++i) ++n;
    return n;
  }

  // A point inside each entity of the fixture, found from its geometry.
  void findPoints(YqDbDatabase& db) {
    YqDbObjectPointer<YqDbBlockTableRecord> space(db.modelSpaceId(), YqDb::kForRead);
    for (YqDbObjectId id : space->entityIds()) {
      YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
      YqDbExtents box;
      if (YqDbBlockReference* ref = YqDbBlockReference::cast(ent.get())) {
        for (YqDbObjectId attr : ref->attributeIds()) {
          YqDbObjectPointer<YqDbEntity> a(attr, YqDb::kForRead);
          if (a && a->getGeomExtents(box) == Yqx::eOk) points["attribute"] = at(mid(box));
        }
        continue;
      }
      if (ent->getGeomExtents(box) != Yqx::eOk) continue;
      if (YqDbMText::cast(ent.get())) {
        // The first line: a quarter down from the top.
        points["mtext"] = at({box.minPoint().x + 2, box.maxPoint().y - (box.maxPoint().y - box.minPoint().y) / 4, 0});
      } else if (YqDbMLeader* leader = YqDbMLeader::cast(ent.get())) {
        YqDbExtents text;
        if (leader->mtextConst().getGeomExtents(text) == Yqx::eOk) points["mleader"] = at(mid(text));
      } else if (YqDbText::cast(ent.get())) {
        points["text"] = at(mid(box));
      } else if (YqDbLine::cast(ent.get())) {
        points["line"] = at(mid(box));
      }
    }
  }
  static YqGePoint3d mid(const YqDbExtents& box) {
    return {(box.minPoint().x + box.maxPoint().x) / 2, (box.minPoint().y + box.maxPoint().y) / 2, 0};
  }
  // An architecture table at (200, 50): 2 x 2 cells of 30 x 8; cell (0, 0)
  // "A1", cell (1, 1) two lines, cell (0, 1) empty.
  void addSheet(YqDbDatabase& db) {
    auto* sheet = new LxDbSheet;
    ASSERT_EQ(sheet->setSize(2, 2), Yqx::eOk);
    sheet->setPosition({200, 50, 0});
    sheet->setColumnWidth(30);
    sheet->setRowHeight(8);
    sheet->setCellText(0, 0, u"A1");
    sheet->setCellText(1, 1, u"第一\r\n第二");
    YqDbObjectPointer<YqDbBlockTableRecord> space(db.modelSpaceId(), YqDb::kForWrite);
    YqDbObjectId id;
    ASSERT_EQ(space->appendYqDbEntity(id, sheet), Yqx::eOk);
    sheet->close();
    points["cell A1"] = "215,46";
    points["cell 1,1"] = "245,38";
    points["cell empty"] = "245,46";
  }

  yqtest::LanguageGuard language;
  std::map<std::string, std::string> points;
  std::unique_ptr<Typed> source;
  std::string transcript;
};

TEST_F(PickTextTest, EachKindOfTextGivesItsText) {
  const std::pair<const char*, const char*> cases[] = {
      {"text", "单行文字"},
      {"mtext", "第一行第二行"},  // plain text, line break removed
      {"mleader", "引线文字"},
      {"attribute", "门-1"},
      {"cell A1", "A1"},
      {"cell 1,1", "第一第二"},
  };
  std::vector<std::string> lines;
  for (const auto& [what, text] : cases) {
    ASSERT_TRUE(points.count(what)) << what;
    lines.push_back("PICKONETEXT");
    lines.push_back(points[what]);
  }
  type(lines);
  ASSERT_EQ(g_picked.size(), std::size(cases)) << transcript;
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(g_picked[i].rc, RTNORM) << cases[i].first;
    EXPECT_EQ(g_picked[i].text, cases[i].second) << cases[i].first;
  }
  EXPECT_EQ(prompts(), std::size(cases));
}

TEST_F(PickTextTest, WhatIsNoTextAsksAgain) {
  // A line, an empty cell and a point on nothing, then a text.
  type({"PICKONETEXT", points["line"], points["cell empty"], "500,500", points["text"]});
  ASSERT_EQ(g_picked.size(), 1u) << transcript;
  EXPECT_EQ(g_picked[0].rc, RTNORM);
  EXPECT_EQ(g_picked[0].text, "单行文字");
  EXPECT_EQ(source->rejected, 1);  // the point on nothing, asked again by the host
  EXPECT_EQ(prompts(), 4u);        // and again after the line and the empty cell
}

TEST_F(PickTextTest, EnterAndCancelEndThePickWithoutText) {
  type({"PICKONETEXT", points["line"], "", "PICKONETEXT", "^C"});
  ASSERT_EQ(g_picked.size(), 2u) << transcript;
  EXPECT_EQ(g_picked[0].rc, RTERROR);
  EXPECT_EQ(g_picked[0].text, "");
  EXPECT_EQ(g_picked[1].rc, RTCAN);
  EXPECT_EQ(g_picked[1].text, "");
}

}  // namespace
