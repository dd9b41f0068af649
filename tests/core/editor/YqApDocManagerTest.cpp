// Documents: opening, switching and closing with their reactor events in
// order, the database's goodbye, the loader, and the layout manager's
// current layout with its events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include <string>

#include "EditorDrawing.h"
#include "EditorTest.h"
#include "YqApDocManager.h"
#include "YqApDocManagerReactor.h"
#include "YqApDocument.h"
#include "YqDbDatabaseReactor.h"
#include "YqDbLayout.h"
#include "YqDbLayoutManager.h"
#include "YqDbLayoutManagerReactor.h"
#include "YqEdDisplay.h"
#include "YqEdInput.h"
#include "YqEdResult.h"
#include "YqEdSysVar.h"

namespace {

using Events = std::vector<std::string>;

// Logs document events as "event TITLE" and database goodbyes into one list.
class DocLog : public YqApDocManagerReactor, public YqDbDatabaseReactor {
 public:
  // Each document callback logs the event word with the document title, in the order the manager
  // calls them.
  void documentCreated(YqApDocument* d) override { add("created", d); }
  void documentToBeActivated(YqApDocument* d) override { add("toBeActivated", d); }
  void documentActivated(YqApDocument* d) override { add("activated", d); }
  void documentBecameCurrent(YqApDocument* d) override { add("becameCurrent", d); }
  void documentToBeDeactivated(YqApDocument* d) override { add("toBeDeactivated", d); }
  void documentToBeDestroyed(YqApDocument* d) override {
    // The document and its database are whole here.
    add("toBeDestroyed", d);
    // An extra entry here would break the exact event lists in the closing tests, which is how
    // those tests check that teardown comes after this event.
    if (d->database()->modelSpaceId().isNull()) events.push_back("database already gone");
  }
  void documentDestroyed(const YqString& fileName) override {
    events.push_back("destroyed " + yq::toUtf8(fileName));
  }
  // This is heard only from databases that open() registered this log with. It logs the full path,
  // unlike the document events, which log the title.
  void goodbye(const YqDbDatabase* db) override {
    events.push_back("goodbye " + yq::toUtf8(db->fileName()));
  }
  Events events;

 private:
  // The title is the file name without its directory, e.g. /work/sub/b.dxf gives "b.dxf".
  void add(const char* what, YqApDocument* d) {
    events.push_back(std::string(what) + " " + yq::toUtf8(d->docTitle()));
  }
};

class DocManagerTest : public EditorTest {
 protected:
  // The log is hooked to the document manager for each test and unhooked in TearDown before the
  // base teardown.
  void SetUp() override {
    EditorTest::SetUp();
    docs()->addReactor(&log);
  }
  void TearDown() override {
    docs()->removeReactor(&log);
    // This clears a loader set by a test, so openDocument in later tests does not call a lambda
    // from a finished test.
    docs()->setLoader(nullptr);
    EditorTest::TearDown();
  }
  static YqApDocManager* docs() { return yqDocManagerPtr(); }

  // The log is registered on the drawing's database before the drawing is opened, so that
  // database's goodbye lands in the same list as the document events.
  YqApDocument* open(EditorDrawing& d, const YqString& fileName) {
    d.db().addReactor(&log);
    return d.open(fileName);
  }
  DocLog log;
  EditorDrawing first, second;
};

TEST_F(DocManagerTest, OpeningMakesEachNewDocumentCurrent) {
  YqApDocument* a = open(first, u"/work/a.dxf");
  EXPECT_EQ(log.events, (Events{"created a.dxf", "toBeActivated a.dxf", "activated a.dxf",
                                "becameCurrent a.dxf"}));
  log.events.clear();
  // Opening a second document deactivates the first one between the new document's created and
  // toBeActivated events.
  YqApDocument* b = open(second, u"/work/sub/b.dxf");
  EXPECT_EQ(log.events, (Events{"created b.dxf", "toBeDeactivated a.dxf", "toBeActivated b.dxf",
                                "activated b.dxf", "becameCurrent b.dxf"}));
  EXPECT_EQ(docs()->curDocument(), b);
  EXPECT_EQ(curDoc(), b);
  EXPECT_EQ(curDatabase(), &second.db());
  // documents() keeps the order in which the documents were opened.
  EXPECT_EQ(docs()->documents(), (std::vector<YqApDocument*>{a, b}));
  EXPECT_EQ(docs()->documentCount(), 2);
  EXPECT_EQ(docs()->document(&first.db()), a);
  EXPECT_EQ(b->fileName(), u"/work/sub/b.dxf");
  EXPECT_EQ(b->docTitle(), u"b.dxf");
  EXPECT_EQ(second.db().fileName(), u"/work/sub/b.dxf");
  // A database opened as a document records undo.
  EXPECT_TRUE(second.db().undoRecording());
}

TEST_F(DocManagerTest, ActivatingSwitchesTheCurrentDocument) {
  YqApDocument* a = open(first, u"a.dxf");
  YqApDocument* b = open(second, u"b.dxf");
  log.events.clear();
  EXPECT_EQ(docs()->activateDocument(a), Yqx::eOk);
  EXPECT_EQ(log.events, (Events{"toBeDeactivated b.dxf", "toBeActivated a.dxf", "activated a.dxf",
                                "becameCurrent a.dxf"}));
  EXPECT_EQ(curDoc(), a);
  log.events.clear();
  EXPECT_EQ(docs()->activateDocument(a), Yqx::eOk);  // already current
  EXPECT_TRUE(log.events.empty());
  // A null document is refused and the current one stays as it was.
  EXPECT_EQ(docs()->activateDocument(nullptr), Yqx::eInvalidInput);
  EXPECT_EQ(curDoc(), a);
  EXPECT_NE(b, nullptr);
}

TEST_F(DocManagerTest, ClosingTheCurrentDocumentMakesAnotherCurrent) {
  open(first, u"/work/a.dxf");
  YqApDocument* b = open(second, u"/work/b.dxf");
  log.events.clear();
  EXPECT_EQ(docs()->closeDocument(b), Yqx::eOk);
  // The closed document is fully torn down, goodbye included, before the other one is activated.
  // The goodbye and destroyed events name the full path, while the others use the title.
  EXPECT_EQ(log.events, (Events{"toBeDeactivated b.dxf", "toBeDestroyed b.dxf",
                                "goodbye /work/b.dxf", "destroyed /work/b.dxf",
                                "toBeActivated a.dxf", "activated a.dxf", "becameCurrent a.dxf"}));
  EXPECT_EQ(docs()->documentCount(), 1);
  EXPECT_EQ(curDatabase(), &first.db());
}

TEST_F(DocManagerTest, ClosingAnotherDocumentKeepsTheCurrentOne) {
  YqApDocument* a = open(first, u"a.dxf");
  YqApDocument* b = open(second, u"b.dxf");
  log.events.clear();
  EXPECT_EQ(docs()->closeDocument(a), Yqx::eOk);
  // There are no deactivate or activate events, because the current document b is untouched.
  EXPECT_EQ(log.events, (Events{"toBeDestroyed a.dxf", "goodbye a.dxf", "destroyed a.dxf"}));
  EXPECT_EQ(curDoc(), b);
  EXPECT_EQ(docs()->closeDocument(a), Yqx::eInvalidInput);  // gone already
  EXPECT_EQ(docs()->closeDocument(nullptr), Yqx::eInvalidInput);
  // A pointer to a closed document is refused for activation too.
  EXPECT_EQ(docs()->activateDocument(a), Yqx::eInvalidInput);
}

// What the view highlights of a drawing goes with it: a later paint of the
// highlights must not reach the objects of a drawing that is gone.
TEST_F(DocManagerTest, ClosingADocumentForgetsItsHighlights) {
  const YqDbObjectId inFirst = yqtest::addText(first.db().modelSpaceId(), u"A");
  const YqDbObjectId inSecond = yqtest::addText(second.db().modelSpaceId(), u"B");
  YqApDocument* a = open(first, u"a.dxf");
  open(second, u"b.dxf");
  for (YqDbObjectId id : {inFirst, inSecond}) {
    yqds_name name;
    // Each text is highlighted through its entity name.
    ASSERT_EQ(yqdbGetGdsName(name, id), Yqx::eOk);
    ASSERT_EQ(yqedRedraw(name, 3), RTNORM);
  }
  ASSERT_EQ(docs()->closeDocument(a), Yqx::eOk);
  // Only the text of the closed drawing a leaves the highlight list.
  EXPECT_EQ(yqedHighlighted(), std::vector<YqDbObjectId>{inSecond});
  docs()->closeAll();
  EXPECT_TRUE(yqedHighlighted().empty());
}

TEST_F(DocManagerTest, ClosingTheLastDocumentLeavesNoneCurrent) {
  YqApDocument* a = open(first, u"a.dxf");
  log.events.clear();
  EXPECT_EQ(docs()->closeDocument(a), Yqx::eOk);
  EXPECT_EQ(log.events, (Events{"toBeDeactivated a.dxf", "toBeDestroyed a.dxf", "goodbye a.dxf",
                                "destroyed a.dxf"}));
  // With no document left, both the current document and the current database are null.
  EXPECT_EQ(curDoc(), nullptr);
  EXPECT_EQ(curDatabase(), nullptr);
  EXPECT_EQ(docs()->documentCount(), 0);
}

TEST_F(DocManagerTest, CloseAllSaysGoodbyeToEveryDatabase) {
  open(first, u"a.dxf");
  open(second, u"b.dxf");
  log.events.clear();
  docs()->closeAll();
  int goodbyes = 0;
  // rfind with position 0 acts as a prefix test, so this counts the events that begin with
  // "goodbye ".
  for (const std::string& e : log.events) goodbyes += e.rfind("goodbye ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(goodbyes, 2);
  // The last event is the destruction of a, so closeAll finishes with the first opened document,
  // and no activation follows once none is left.
  EXPECT_EQ(log.events.back(), "destroyed a.dxf");
  EXPECT_EQ(docs()->documentCount(), 0);
}

TEST_F(DocManagerTest, ARemovedReactorHearsNothing) {
  // Only the document manager drops the log. open() below still registers it on first's database.
  docs()->removeReactor(&log);
  EXPECT_FALSE(docs()->hasReactor(&log));
  open(first, u"a.dxf");
  EXPECT_TRUE(log.events.empty());
  docs()->addReactor(&log);
  docs()->addReactor(&log);  // kept once
  EXPECT_TRUE(docs()->hasReactor(&log));
  EditorDrawing third;
  third.open(u"c.dxf");
  EXPECT_EQ(log.events.front(), "created c.dxf");
  // Five events: created c, toBeDeactivated a, toBeActivated c, activated c and becameCurrent c.
  // The second add doubled none of them.
  EXPECT_EQ(log.events.size(), 5u);
}

TEST_F(DocManagerTest, OpeningAFileGoesThroughTheLoader) {
  std::string error;
  // With no loader set, openDocument fails with eNotApplicable and says why.
  EXPECT_EQ(docs()->openDocument("/no/reader.dxf", &error), Yqx::eNotApplicable);
  EXPECT_EQ(error, "no drawing reader");

  // The loader returns a database only for good.dxf and otherwise writes its reason into why.
  docs()->setLoader([](const std::string& path, std::string* why) -> std::unique_ptr<YqDbDatabase> {
    if (path == "good.dxf") return std::make_unique<YqDbDatabase>();
    *why = "cannot read " + path;
    return nullptr;
  });
  // A file that is not there, and one that is there but cannot be read.
  EXPECT_EQ(docs()->openDocument("bad.dxf", &error), Yqx::eFileNotFound);
  EXPECT_EQ(error, "cannot read bad.dxf");
  // The process id keeps the path apart from other test processes running at the same time.
  const std::string present = ::testing::TempDir() + "/yq_present_" + std::to_string(getpid());
  std::ofstream(present) << "not a drawing";
  // The result code depends on whether the path exists: a missing file gives eFileNotFound with
  // the loader's reason, and an existing but unreadable file gives eBadDxfFile.
  EXPECT_EQ(docs()->openDocument(present, &error), Yqx::eBadDxfFile);
  std::remove(present.c_str());
  // Failed opens create no document and fire no events.
  EXPECT_EQ(docs()->documentCount(), 0);
  EXPECT_TRUE(log.events.empty());

  EXPECT_EQ(docs()->openDocument("good.dxf"), Yqx::eOk);
  ASSERT_NE(curDoc(), nullptr);
  EXPECT_EQ(curDoc()->fileName(), u"good.dxf");
  EXPECT_EQ(log.events.front(), "created good.dxf");
}

// The layout manager: the current layout of the working drawing.
class LayoutLog : public YqDbLayoutManagerReactor {
 public:
  void layoutToBeSwitched(const YqString& from, const YqString& to) override {
    events.push_back("toBeSwitched " + yq::toUtf8(from) + " -> " + yq::toUtf8(to));
  }
  // The layout is opened by the id it was passed and compared by name, so the log shows whether
  // both arguments agree.
  void layoutSwitched(const YqString& name, YqDbObjectId id) override {
    YqDbObjectPointer<YqDbLayout> layout(id, YqDb::kForRead);
    events.push_back("switched " + yq::toUtf8(name) +
                     (layout && layout->layoutName() == name ? "" : " (wrong id)"));
  }
  Events events;
};

class LayoutManagerTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The layout is added before the drawing opens, so it is already part of the drawing once that
    // becomes the working database.
    sheet = drawing.addLayout(u"Sheet", 2);
    drawing.open();
    // The reactor is attached after open(), so each test logs only the switches it makes.
    lm()->addReactor(&log);
  }
  void TearDown() override {
    lm()->removeReactor(&log);
    EditorTest::TearDown();
  }
  static YqDbLayoutManager* lm() { return yqdbHostApplicationServices()->layoutManager(); }
  // Reads the CTAB system variable as UTF-8; the tests expect it to follow the current layout.
  static std::string ctab() {
    YqResBuf rb;
    EXPECT_EQ(yqedGetVar(u"CTAB", &rb), RTNORM);
    return yq::toUtf8(rb.asString());
  }
  EditorDrawing drawing;
  YqDbObjectId sheet;
  LayoutLog log;
};

TEST_F(LayoutManagerTest, ListsLayoutsInTabOrder) {
  std::vector<std::string> names;
  for (YqDbObjectId id : lm()->layouts()) {
    YqDbObjectPointer<YqDbLayout> layout(id, YqDb::kForRead);
    names.push_back(yq::toUtf8(layout->layoutName()));
  }
  // The layouts come in tab order: Model first, then Layout1, then the added Sheet.
  EXPECT_EQ(names, (std::vector<std::string>{"Model", "Layout1", "Sheet"}));
  // The lookup ignores case: "SHEET" finds Sheet, the third entry.
  EXPECT_EQ(lm()->findLayoutNamed(u"SHEET"), lm()->layouts()[2]);
  EXPECT_TRUE(lm()->findLayoutNamed(u"Nope").isNull());
  EXPECT_EQ(yqdbHostApplicationServices()->workingDatabase(), &drawing.db());
}

TEST_F(LayoutManagerTest, SetCurrentLayoutTellsItsReactors) {
  EXPECT_EQ(lm()->getActiveLayoutName(), u"Model");
  EXPECT_EQ(lm()->getActiveLayoutName(false), u"Layout1");  // the paper layout behind
  // A lower-case name is accepted, and reactors hear the old and new names before the switch and
  // the new name after it.
  EXPECT_EQ(lm()->setCurrentLayout(u"sheet"), Yqx::eOk);
  EXPECT_EQ(log.events, (Events{"toBeSwitched Model -> Sheet", "switched Sheet"}));
  EXPECT_EQ(lm()->getActiveLayoutName(), u"Sheet");
  // The BTR id is the block record that addLayout returned, while getActiveLayoutId gives the
  // layout object itself.
  EXPECT_EQ(lm()->getActiveLayoutBTRId(), sheet);
  EXPECT_EQ(lm()->getActiveLayoutId(), lm()->findLayoutNamed(u"Sheet"));
  EXPECT_EQ(drawing.db().currentSpaceId(), sheet);
  EXPECT_EQ(ctab(), "Sheet");

  EXPECT_EQ(lm()->setCurrentLayout(u"Sheet"), Yqx::eOk);  // current already: no events
  EXPECT_EQ(log.events.size(), 2u);
  EXPECT_EQ(lm()->setCurrentLayout(u"Model"), Yqx::eOk);
  EXPECT_EQ(log.events.back(), "switched Model");
  EXPECT_EQ(ctab(), "Model");
  // Back on Model, tilemode is on.
  EXPECT_TRUE(drawing.db().tilemode());
}

TEST_F(LayoutManagerTest, AnUnknownLayoutChangesNothing) {
  EXPECT_EQ(lm()->setCurrentLayout(u"Nowhere"), Yqx::eKeyNotFound);
  EXPECT_EQ(lm()->setCurrentLayoutId(YqDbObjectId()), Yqx::eNullObjectId);
  EXPECT_NE(lm()->setCurrentLayoutId(drawing.db().clayer()), Yqx::eOk);  // not a layout
  // None of the three failed calls fires an event or moves CTAB away from Model.
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(ctab(), "Model");
}

TEST_F(LayoutManagerTest, LayoutsOfAnotherDrawingAreNamedThroughIt) {
  EditorDrawing other;
  other.addLayout(u"OtherSheet", 3);
  YqDbDatabase* otherDb = &other.db();
  other.open(u"other.dxf");
  // Opening other made it current, so drawing is activated again to make it the working drawing.
  ASSERT_EQ(yqDocManagerPtr()->activateDocument(yqDocManagerPtr()->document(&drawing.db())),
            Yqx::eOk);
  // OtherSheet is found only when otherDb is passed.
  EXPECT_FALSE(lm()->findLayoutNamed(u"OtherSheet", otherDb).isNull());
  EXPECT_TRUE(lm()->findLayoutNamed(u"OtherSheet").isNull());
  // Switching the layout of otherDb leaves the working drawing on Model.
  EXPECT_EQ(lm()->setCurrentLayout(u"OtherSheet", otherDb), Yqx::eOk);
  EXPECT_EQ(lm()->getActiveLayoutName(true, otherDb), u"OtherSheet");
  EXPECT_EQ(lm()->getActiveLayoutName(), u"Model");  // the working drawing is unchanged
}

}  // namespace
