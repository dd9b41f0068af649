// A drawing saved after an area pick, read back by ezdxf: the outline and
// the fill are normal entities of the drawing until a window erases them.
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
const std::string kFill =
    "HATCH layer=AREA color=7 true_color=FFFFFF transparency=02000033 pattern=SOLID solid=1 "
    "loops=1\n";

class FindAreaSave : public ::testing::TestWithParam<SavedCase> {};

TEST_P(FindAreaSave, KeepsTheAreasOutlineAndFill) {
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
        SavedCase{"rectangle", "FINDENTSELENT\nAreaSel\n0,0\n100,100\n",
                  kDrawing +
                      "LWPOLYLINE layer=AREA color=256 true_color=none transparency=none closed=1 "
                      "points=0,0;100,0;100,100;0,100\n" +
                      kFill},
        // The outline of a polygon on the blue layer is (0, 60, 195); only
        // the second area stays.
        SavedCase{"second_area_polygon",
                  "FINDENTSELENT\nAreaSel\n0,0\n100,100\n"
                  "FINDENTSELENT\nFindTextSpecialArea\n0,0\n100,0\n100,100\nC\n",
                  kDrawing +
                      "LWPOLYLINE layer=AREA color=162 true_color=003CC3 transparency=none "
                      "closed=1 points=0,0;100,0;100,100\n" +
                      kFill},
        SavedCase{"no_area", "FINDENTSELENT\nSpecialArea\n0,0\n100,0\n\n", kDrawing}),
    [](const ::testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.name); });

}  // namespace
