// LAYOUT_CONTROL: a layout made current by its name, blanks and any case
// allowed; Enter keeps the current one; an unknown name is refused and
// changes nothing. Layout-manager reactors hear each switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorDrawing.h"
#include "EditorTest.h"
#include "YqDbLayoutManager.h"
#include "YqDbLayoutManagerReactor.h"
#include "YqEdCommandLine.h"
#include "YqEdHostCommands.h"

namespace {

// Keeps each layout name the manager reports as switched to, converted to UTF-8, in the order the
// reports arrive.
class SwitchLog : public YqDbLayoutManagerReactor {
 public:
  void layoutSwitched(const YqString& name, YqDbObjectId) override { switched.push_back(yq::toUtf8(name)); }
  std::vector<std::string> switched;
};

// One case: the line typed at the prompt, the active layout name expected afterwards, and whether
// the input source should log exactly one rejection.
struct LayoutControlCase {
  const char* name;
  std::string answer;
  std::string current;  // afterwards
  bool rejected;
};
// Makes gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const LayoutControlCase& c, std::ostream* os) { *os << c.name; }

class LayoutControl : public EditorTest, public ::testing::WithParamInterface<LayoutControlCase> {};

TEST_P(LayoutControl, MakesTheNamedLayoutCurrent) {
  const LayoutControlCase& c = GetParam();
  // The host commands must be registered before LAYOUT_CONTROL can run. The drawing also holds
  // Layout1, as the the_other_layout case shows.
  yqedRegisterHostCommands();
  EditorDrawing drawing;
  drawing.addLayout(u"Ground Floor", 2);
  drawing.open();
  YqDbLayoutManager* layouts = yqdbHostApplicationServices()->layoutManager();
  SwitchLog log;
  // The reactor is attached only around the command and detached before the checks, so the log
  // holds the command's switches and nothing else.
  layouts->addReactor(&log);
  answer({c.answer});
  YqEdCommandLine::instance().runCommand(u"LAYOUT_CONTROL");
  layouts->removeReactor(&log);
  EXPECT_EQ(yq::toUtf8(layouts->getActiveLayoutName()), c.current);
  EXPECT_EQ(source().rejections().size(), c.rejected ? 1u : 0u) << transcript();
  // If the layout stays "Model" (after Enter or a refused name), no switch may be heard. Otherwise
  // exactly one is heard, under the layout's stored spelling: "ground FLOOR" logs "Ground Floor".
  EXPECT_EQ(log.switched, c.current == "Model" ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.current});
  // Every case, refused ones included, prompts with the layout that is current before the command
  // as the default.
  EXPECT_NE(transcript().find("Enter layout to make current <Model>: "), std::string::npos) << transcript();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutControl,
    ::testing::Values(LayoutControlCase{"name_with_blanks", "Ground Floor", "Ground Floor", false},
                      LayoutControlCase{"any_case", "ground FLOOR", "Ground Floor", false},
                      LayoutControlCase{"the_other_layout", "Layout1", "Layout1", false},
                      LayoutControlCase{"enter_keeps_the_current", "", "Model", false},
                      LayoutControlCase{"unknown_name", "Ground", "Model", true}),
    [](const ::testing::TestParamInfo<LayoutControlCase>& info) { return std::string(info.param.name); });

}  // namespace
