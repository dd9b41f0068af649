// The text find palette driven by control id from console scripts of the
// real yqhost and module, on drawings read by our reader: the search and its
// scopes, the list and its stepping, Replace and Replace All with their
// questions, the CSV export, the reactors and the module's reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "YqHostRunner.h"
#include "YqTestPaths.h"

using yqtest::HostRun;
using yqtest::shellQuote;

namespace {

// A host run in a scratch home (the palette writes its boxes to the
// profile) on a copy of the drawing, so saves do not touch the fixture.
class PaletteRun {
 public:
  explicit PaletteRun(const std::string& drawing = "palette.dxf") : m_dir("yq_palette") {
    m_drawing = (m_dir / "drawing.dxf").string();
    std::filesystem::copy_file(drawing == "floorplan.dxf" ? yqtest::sourcePath("examples/floorplan.dxf")
                                                          : yqtest::fixturePath(drawing),
                               m_drawing);
  }
  HostRun run(const std::string& script, const std::string& options = "") const {
    HostRun r = yqtest::runHostScript(shellQuote(m_drawing) + " " + options, script, env());
    r.out += r.err;
    return r;
  }
  std::string env() const {
    return "HOME=" + shellQuote(m_dir.path().string()) +
           " XDG_CONFIG_HOME=" + shellQuote((m_dir / "config").string());
  }
  std::string path(const std::string& name) const { return (m_dir / name).string(); }
  const std::string& drawing() const { return m_drawing; }

 private:
  yqtest::ScratchDir m_dir;
  std::string m_drawing;
};

bool has(const std::string& hay, const std::string& needle) { return hay.find(needle) != std::string::npos; }

size_t count(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

// The rows -FIND lists for text with its defaults (number, layout, kind,
// text).
std::vector<std::string> batchRows(const PaletteRun& run, const std::string& text, const std::string& switches) {
  const HostRun r = run.run("-FIND\n" + text + "\n\n" + switches + "\n\n");
  std::vector<std::string> rows;
  size_t at = 0;
  while ((at = r.out.find("\n  ", at)) != std::string::npos) {
    const size_t end = r.out.find('\n', at + 1);
    rows.push_back(r.out.substr(at + 3, end - at - 3));
    at = end;
  }
  return rows;
}

}  // namespace

TEST(PaletteConsole, FindListsNumbersAndCountsTheHitsOfTheWholeDrawing) {
  PaletteRun run;
  const HostRun r = run.run("Find\n~60403 会议室\n~60407\n~?60444\n~?60416\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(has(r.out, "找到 9 个匹配项")) << r.out;
  EXPECT_TRUE(has(r.out, "找到9个匹配项（1/9）")) << r.out;
  // Hidden texts are never hits; the layout's text is listed with its layout.
  EXPECT_FALSE(has(r.out, "会议室H")) << r.out;
  EXPECT_TRUE(has(r.out, "布局1")) << r.out;
}
