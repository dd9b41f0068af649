// The statistics panel in-process, off screen, on figures.dxf read by our
// reader: an erased entity takes its occurrence out of the list and the
// count, and a QSAVE starting takes the marks away.
#include <QAbstractButton>
#include <gtest/gtest.h>

#include <memory>

#include "CFindEntDlg.h"
#include "CYqFindEntPalette.h"
#include "DxfReader.h"
#include "FindEntHistory.h"
#include "FindEntReactors.h"
#include "MarkBindings.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqTestPaths.h"
#include "YqUiKitHost.h"

namespace {

// Each test gets figures.dxf adopted as the active document, with a shown palette built over this
// fixture's history and the reactors attached. TearDown detaches the reactors before releasing the
// palette, and it detaches the mark bindings before closing the document.
class FindEntPanelWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(yqui::ensureApplication());
    yqdxf::DxfError err;
    std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(yqtest::fixturePath("figures.dxf").string(), &err);
    ASSERT_TRUE(db) << err.describe();
    // The database is moved into the document manager, so db is empty afterwards and the
    // document's database() is the one read here.
    doc = yqDocManagerPtr()->adoptDocument(std::move(db), u"figures.dxf");
    yqDocManagerPtr()->activateDocument(doc);
    createFindEntPalette(history);
    attachFindEntReactors();
    palette = CYqFindEntPalette::instance();
    ASSERT_TRUE(palette);
    palette->Show(true);
    panel = palette->panel();
    ASSERT_TRUE(panel);
  }
  void TearDown() override {
    detachFindEntReactors();
    releaseFindEntPalette();
    MarkBindings::instance().detachAll();
    yqDocManagerPtr()->closeDocument(doc);
  }
  // Parses the hexadecimal handle text, for example "2F" as 47, and looks up the object with that
  // handle in the document's database.
  YqDbObjectId handle(const char* hex) {
    return doc->database()->objectIdFromHandle(YqDbHandle(std::stoull(hex, nullptr, 16)));
  }
  // Clicks the real Search button, so the search runs through the panel's own handler rather than
  // through a direct call.
  void search() {
    qobject_cast<QAbstractButton*>(panel->GetDlgItem(CFindEntDlg::kSearch)->widget())->click();
  }

  // Declared before the pointers, so it is destroyed after them; SetUp hands it to
  // createFindEntPalette.
  FindEntHistory history;  // the panel's, outliving it
  YqApDocument* doc = nullptr;
  CYqFindEntPalette* palette = nullptr;
  CFindEntDlg* panel = nullptr;
};

// Samples 2F and 30 find six occurrences with one mark each, and the test erases an entity of the
// second occurrence.
TEST_F(FindEntPanelWindow, AnErasedEntityTakesItsOccurrenceAway) {
  panel->setSamples({handle("2F"), handle("30")});
  search();
  ASSERT_EQ(panel->currentRecord().hits.size(), 6u);
  EXPECT_EQ(panel->markCount(), 6u);
  // The second occurrence's first entity goes.
  const YqDbObjectId victim = *panel->currentRecord().hits[1].m_setEntities.begin();
  {
    // The scope closes the write-open entity before the panel is checked, so the erase has
    // finished by then.
    YqDbObjectPointer<YqDbEntity> ent(victim, YqDb::kForWrite);
    ASSERT_TRUE(ent);
    ent->erase();
  }
  // With one entity gone, the record drops from 6 to 5 hits, and the list control and the status
  // text follow it.
  EXPECT_EQ(panel->currentRecord().hits.size(), 5u);
  EXPECT_EQ(panel->listCtrl(CFindEntDlg::kList)->GetItemCount(), 5);
  EXPECT_EQ(yq::toUtf8(panel->GetDlgItemText(CFindEntDlg::kStatus)).find("找到5个匹配项"), 0u);
}

TEST_F(FindEntPanelWindow, ASaveCommandStartingTakesTheMarksAway) {
  panel->setSamples({handle("2F"), handle("30")});
  search();
  ASSERT_EQ(panel->markCount(), 6u);
  FindEntPaletteReactor reactor;
  reactor.commandWillStart(u"qsave");  // the list compares exactly
  EXPECT_EQ(panel->markCount(), 6u);
  // Only the exact upper-case command name takes all six marks away.
  reactor.commandWillStart(u"QSAVE");
  EXPECT_EQ(panel->markCount(), 0u);
}

}  // namespace
