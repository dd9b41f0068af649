// One U takes a replacement back exactly, whichever road it took (the
// palette's Replace and Replace All, -FIND's All, the Find and Replace
// dialog's Replace All), also after the marks were hidden and shown again
// and the hits stepped through: marks live only in memory, and showing a hit
// writes nothing, so neither is an undo step. The real yqhost and module run
// the scripts on the example floor plan (its C2 windows are block
// attributes on the locked layer 门窗, and a table cell); the drawing saved
// after the U is read back by our reader and by ezdxf and holds what the
// original holds, 门窗 still locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReplaceTestSupport.h"
#include "TextKind.h"
#include "YqControlScript.h"
#include "YqDbDatabase.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqHostRunner.h"
#include "YqTestPaths.h"

using yqtest::HostRun;
using yqtest::contains;
using yqtest::shellQuote;

namespace {

// What a search for "C" finds (kind and text of each hit, sorted), and
// whether 门窗 is locked: what a replacement of C2 and its undo touch.
struct Census {
  std::vector<std::string> hits;
  bool locked = false;
  bool operator==(const Census&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Census& c) {
  for (const std::string& h : c.hits) os << h << "; ";
  return os << (c.locked ? "locked" : "unlocked");
}

Census censusOf(const std::string& file) {
  Census c;
  std::unique_ptr<YqDbDatabase> db = replacetest::readDrawing(file);
  EXPECT_TRUE(db) << file;
  if (!db) return c;
  for (const TextHit& h : replacetest::hitsOf(*db, u"C"))
    c.hits.push_back(std::to_string(h.m_entType) + " " + yq::toUtf8(h.m_strTextForDis.str()));
  std::sort(c.hits.begin(), c.hits.end());
  YqDbObjectPointer<YqDbLayerTable> layers(db->layerTableId(), YqDb::kForRead);
  YqDbObjectId layer;
  if (layers && layers->getAt(u"门窗", layer) == Yqx::eOk) {
    YqDbObjectPointer<YqDbLayerTableRecord> rec(layer, YqDb::kForRead);
    c.locked = rec && rec->isLocked();
  }
  return c;
}

// The attribute and table texts and 门窗's lock as ezdxf reads them.
std::string ezdxfView(const std::string& file) {
  return yqtest::runShell("/usr/bin/python3 -c " +
                          shellQuote("import ezdxf,sys\n"
                                     "d=ezdxf.readfile(sys.argv[1])\n"
                                     "m=d.modelspace()\n"
                                     "print(sorted(a.dxf.text for i in m.query('INSERT') for a in i.attribs))\n"
                                     "print(d.layers.get('门窗').is_locked())\n") +
                          " " + shellQuote(file) + " 2>&1")
      .out;
}

struct Road {
  const char* name;
  const char* options;
  const char* script;  // the replacement, then marks toggled and hits stepped
};

void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

class ReplaceUndo : public ::testing::TestWithParam<Road> {};

TEST_P(ReplaceUndo, OneUTakesTheReplacementBackExactly) {
  const Road& road = GetParam();
  const std::string original = (yqtest::sourcePath("examples") / "floorplan.dxf").string();
  const Census before = censusOf(original);
  ASSERT_TRUE(before.locked);
  ASSERT_TRUE(std::find(before.hits.begin(), before.hits.end(), std::to_string(kTextKindAttribute) + " C2") !=
              before.hits.end());

  // Without the U the replacement is there: the census tells them apart.
  yqtest::ScratchDrawingRun replaced("examples/floorplan.dxf");
  const HostRun kept = replaced.run(std::string(road.script) + "QSAVE\n", road.options);
  EXPECT_EQ(kept.status, 0) << kept.out;
  const Census after = censusOf(replaced.drawing());
  EXPECT_NE(after.hits, before.hits) << kept.out;
  EXPECT_TRUE(after.locked);

  yqtest::ScratchDrawingRun undone("examples/floorplan.dxf");
  const HostRun r = undone.run(std::string(road.script) + "U\nQSAVE\n", road.options);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(contains(r.out, "已放弃 1 步。")) << r.out;
  EXPECT_EQ(censusOf(undone.drawing()), before) << r.out;
  EXPECT_EQ(ezdxfView(undone.drawing()), ezdxfView(original));
}

// The marks: the palette's Show marks (60437) twice; in the dialog's road,
// which places none, the statistics panel's marks (of the window number
// bubble #9C) are searched and toggled. The steps: Next and Previous (60442,
// 60443; the panel's 5009, 5008), the dialog's Find (2005) and Zoom (1060).
INSTANTIATE_TEST_SUITE_P(
    Roads, ReplaceUndo,
    ::testing::Values(
        Road{"palette_replace", "",
             "Find\n~60403 C2\n~60407\n~60440\n~60404 C5\n~60416:2,1\n~60408\n!0\n!1\n"
             "~60437\n~60442\n~60443\n~60437\n"},
        Road{"palette_replace_all", "",
             "Find\n~60403 C2\n~60440\n~60404 C5\n~60409\n!0\n!0\n~60437\n~60442\n~60443\n~60437\n"},
        Road{"command_line_replace_all", "",
             "Find\n~60403 C2\n~60407\n-FIND\nC2\n\n\nA\nC5\n!0\n!0\n~60437\n~60442\n~60443\n~60437\n"},
        Road{"dialog_replace_all", "--viewer modal",
             "Find\n~2001 C2\n~2002 C5\n~2040\n~2007\n!0\n!0\n~2005\n~1060\n~2\n"
             "FINDENT_menu\n#9C\n\n~61124=0\n~61045\n~60437\n~5009\n~5008\n~60437\n"}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
