// A drawing saved after an area pick, read back by ezdxf: a save takes the
// area's outline and fill away first, whichever window asked for the area
// (or none), so the file holds the drawing's own entities only. (What the
// outline and fill are is checked in-process, FindAreaPickTest.)
#include <gtest/gtest.h>

#include <string>

#include "YqHostRunner.h"
#include "YqTestPaths.h"

namespace {

struct SavedCase {
  const char* name;
  std::string script;
  std::string expected;  // the model space as ezdxf_entity_traits.py prints it
};

void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

const std::string kDrawing =
    "CIRCLE layer=AREA color=256 true_color=none transparency=none\n"
    "LINE layer=AREA color=256 true_color=none transparency=none\n";
class FindAreaSave : public ::testing::TestWithParam<SavedCase> {};

TEST_P(FindAreaSave, LeavesTheAreasOutlineAndFillOut) {
  const yqtest::ScratchDir dir("yq_find_area_save");
  const std::string saved = (dir / "saved.dxf").string();
  const yqtest::HostRun r = yqtest::runHostScript(
      yqtest::shellQuote(yqtest::fixturePath("area_picks.dxf").string()) + " --save " +
          yqtest::shellQuote(saved),
      GetParam().script);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const yqtest::HostRun read = yqtest::runEzdxfScript("ezdxf_entity_traits.py", yqtest::shellQuote(saved));
  EXPECT_EQ(read.status, 0) << read.out;
  EXPECT_EQ(read.out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, FindAreaSave,
    ::testing::Values(
        SavedCase{"rectangle", "FINDENTSELENT\nAreaSel\n0,0\n100,100\n", kDrawing},
        SavedCase{"second_area_polygon",
                  "FINDENTSELENT\nAreaSel\n0,0\n100,100\n"
                  "FINDENTSELENT\nFindTextSpecialArea\n0,0\n100,0\n100,100\nC\n",
                  kDrawing},
        SavedCase{"no_area", "FINDENTSELENT\nSpecialArea\n0,0\n100,0\n\n", kDrawing}),
    [](const ::testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.name); });

}  // namespace
