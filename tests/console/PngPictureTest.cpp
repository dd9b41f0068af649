// yqhost --console DRAWING --png OUT.png: a picture of every drawing we have,
// at the size asked for; a clear message and status 1 for what cannot be
// drawn or written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "PngHeader.h"
#include "YqHostRunner.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;
using yqtest::HostRun;
using yqtest::pngSize;
using yqtest::runHost;

namespace {

std::string quote(const std::string& s) { return yqtest::shellQuote(s); }

fs::path scratch(const std::string& name) {
  static const fs::path dir =
      fs::path(testing::TempDir()) / ("yq_png_" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir / name;
}

const std::string kFigures = quote(yqtest::fixturePath("figures.dxf").string());

struct BadCase {
  const char* name;
  std::string args;
  const char* message;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class PngErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(PngErrors, FailWithAClearMessage) {
  const fs::path out = scratch(std::string(GetParam().name) + ".png");
  HostRun r = runHost("--lang en --console " + kFigures + " --png " + quote(out.string()) + " " +
                      GetParam().args);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(out));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PngErrors,
    ::testing::Values(
        BadCase{"zero_size", "--size 0x10", "--size takes WxH, each 1 to 16384 pixels, not \"0x10\""},
        BadCase{"size_without_height", "--size 640", "--size takes WxH"},
        BadCase{"huge_size", "--size 20000x10", "--size takes WxH"},
        BadCase{"fraction_size", "--size 10.5x10", "--size takes WxH"},
        BadCase{"three_numbers", "--window 1,2,3", "--window takes four numbers"},
        BadCase{"five_numbers", "--window 1,2,3,4,5", "--window takes four numbers"},
        BadCase{"flat_window", "--window 0,0,0,5", "--window takes four numbers"},
        BadCase{"not_a_number", "--window 0,0,a,5", "not \"0,0,a,5\""},
        BadCase{"unknown_layout", "--layout Nowhere", "the drawing has no layout named \"Nowhere\""},
        BadCase{"size_needs_value", "--size", "--size needs a value"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(PngPicture, OptionsOfThePictureNeedPng) {
  for (const std::string opt : {"--size 10x10", "--window 0,0,1,1", "--layout Model"}) {
    HostRun r = runHost("--lang en --console " + kFigures + " " + opt);
    EXPECT_EQ(r.status, 1) << opt;
    EXPECT_NE(r.err.find("goes with --png only"), std::string::npos) << r.err;
  }
}

TEST(PngPicture, AnUnwritableFileFails) {
  HostRun r = runHost("--lang en --console " + kFigures + " --png /nonexistent/folder/x.png");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write the picture /nonexistent/folder/x.png"), std::string::npos)
      << r.err;
}

// Every fixture, real drawing and example (a sample of them under the
// sanitizers, as drawingsIn gives it to every drawing suite).
TEST(PngPicture, EveryDrawingBecomesAPictureOfTheSizeAskedFor) {
  const std::vector<fs::path> drawings = yqtest::drawingsIn(
      {yqtest::fixturePath(), yqtest::realDxfPath(), yqtest::sourcePath("examples")});
  ASSERT_GE(drawings.size(), 8u);
  for (const fs::path& dxf : drawings) {
    const fs::path out = scratch(dxf.stem().string() + ".png");
    HostRun r = runHost("--console " + quote(dxf.string()) + " --no-module --png " +
                        quote(out.string()) + " --size 320x200");
    EXPECT_EQ(r.status, 0) << dxf << "\n" << r.err;
    EXPECT_EQ(pngSize(out), std::make_pair(320u, 200u)) << dxf;
  }
}

TEST(PngPicture, ALayoutAndAWindowAreDrawnAtTheDefaultSize) {
  const fs::path out = scratch("layout.png");
  // A console session without a runtime folder (Qt warns about it unless
  // the host provides one).
  HostRun r = runHost("--console " + kFigures + " --png " + quote(out.string()) +
                          " --layout 布局1 --window -10,-10,100,60",
                      "-u XDG_RUNTIME_DIR");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(pngSize(out), std::make_pair(1600u, 1000u));
  EXPECT_EQ(r.err, "");
}

// yqhost DRAWING --grab OUT.png: the whole window once it is up (off screen
// here), then it closes; the view's part holds the drawing.
TEST(WindowPicture, TheWindowIsPicturedWithTheDrawingAndCloses) {
  const fs::path out = scratch("window.png");
  const fs::path config = scratch("config");
  const std::string env = "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=" + quote(config.string());
  const std::string example = quote(yqtest::sourcePath("examples/floorplan.dxf").string());
  HostRun r = runHost(example + " --no-module --grab " + quote(out.string()), env);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(pngSize(out), std::make_pair(1280u, 800u));
  // The window's size, place and docks are kept in the profile, and the
  // next window starts from them.
  const std::string profile = yqtest::slurp(config / "yqhost" / "profiles" / "Default.ini");
  EXPECT_NE(profile.find("Geometry"), std::string::npos) << profile;
  EXPECT_NE(profile.find("State"), std::string::npos) << profile;
  EXPECT_NE(profile.find("floorplan.dxf"), std::string::npos) << profile;  // a recent file
  fs::remove(out);
  r = runHost(example + " --no-module --grab " + quote(out.string()), env);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(pngSize(out), std::make_pair(1280u, 800u));
  // Not with the console, whose pictures are --png's.
  r = runHost("--console " + example + " --grab " + quote(out.string()));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("--grab"), std::string::npos) << r.err;
}

}  // namespace
