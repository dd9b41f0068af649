// External references as a user meets them: a drawing opens with the
// drawings it refers to (tests/fixtures/xref, make_xrefs.py), -FIND finds
// their texts, the ones not loaded are named on the transcript and in the
// summary, and saving writes the host drawing alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "YqHostRunner.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;
using yqtest::HostRun;

namespace {

std::string fixture(const std::string& name) {
  return yqtest::shellQuote(yqtest::fixturePath("xref/" + name).string());
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ConsoleXref, FindListsTheTextsOfReferencesNestedOnesIncluded) {
  const HostRun r = yqtest::runHostScript("--lang en " + fixture("host.dxf"), "-FIND\ntext\nD\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string hostFile = yqtest::fixturePath("xref/host.dxf").string();
  EXPECT_TRUE(has(r.out, hostFile + ": 2 external references not loaded:\n"
                               "  GONE (missing/gone.dxf): file not found\n"
                               "  SURVEY (survey.dwg): not loadable: a DWG drawing, only DXF drawings are read\n"))
      << r.out;
  // Hits come in the order of their objects' identities, which differ
  // from run to run between drawings: each hit on a line of its own.
  for (const char* hit : {"  Model  External Reference  detail text\n", "  Model  External Reference  plan text 客厅\n",
                          "  Model  External Reference  plan mtext\n", "  Model  Text  host text\n"})
    EXPECT_TRUE(has(r.out, hit)) << hit << "\n" << r.out;
  EXPECT_TRUE(has(r.out, "4 matches found\n")) << r.out;
}

TEST(ConsoleXref, TheSummaryGivesEachReferenceAndItsState) {
  for (const char* lang : {"en", "zh"}) {
    const HostRun r = yqtest::runHost("--console --lang " + std::string(lang) + " " + fixture("host.dxf"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string folder = yqtest::fixturePath("xref").string() + "/";
    const bool en = std::string(lang) == "en";
    const std::string expected =
        en ? "external references (5):\n"
             "  PLAN  plan.dxf  loaded from " + folder + "plan.dxf\n"
             "    DETAIL  C:\\projects\\old\\detail.dxf  loaded from " + folder + "detail.dxf\n"
             "    OVERLAY  detail.dxf  not loaded\n"
             "  GONE  missing/gone.dxf  file not found\n"
             "  SURVEY  survey.dwg  not loadable\n"
           : "外部参照 (5):\n"
             "  PLAN  plan.dxf  已加载 " + folder + "plan.dxf\n"
             "    DETAIL  C:\\projects\\old\\detail.dxf  已加载 " + folder + "detail.dxf\n"
             "    OVERLAY  detail.dxf  未加载\n"
             "  GONE  missing/gone.dxf  找不到文件\n"
             "  SURVEY  survey.dwg  无法加载\n";
    EXPECT_TRUE(has(r.out, expected)) << r.out;
    // The counts are the host drawing's own: one TEXT, three INSERTs.
    EXPECT_TRUE(has(r.out, en ? "texts: 1\n" : "文字: 1\n")) << r.out;
  }
}

TEST(ConsoleXref, ACycleIsReportedAndTheDrawingOpens) {
  const HostRun r = yqtest::runHostScript("--lang en " + fixture("cycle_a.dxf"), "-FIND\ncycle\nD\n\n",
                                          yqtest::withinLimits(30, 2048));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string a = fs::canonical(yqtest::fixturePath("xref/cycle_a.dxf")).string();
  EXPECT_TRUE(has(r.out, "1 external reference not loaded:\n  B > A (cycle_a.dxf): a cycle: refers back to " + a +
                             "\n"))
      << r.out;
  for (const char* hit : {"  Model  External Reference  cycle b\n", "  Model  Text  cycle a\n", "2 matches found\n"})
    EXPECT_TRUE(has(r.out, hit)) << hit << "\n" << r.out;
}

TEST(ConsoleXref, ASaveAfterASearchWritesTheHostDrawingAlone) {
  const yqtest::ScratchDir dir("yq_console_xref");
  const fs::path out = dir / "host_saved.dxf";
  const HostRun r = yqtest::runHostScript("--lang en " + fixture("host.dxf") + " --save " +
                                              yqtest::shellQuote(out.string()),
                                          "-FIND\nplan\nD\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Unedited, the host drawing comes out as it was read, without any tag of
  // the drawings it refers to.
  EXPECT_EQ(yqtest::slurp(out), yqtest::slurp(yqtest::fixturePath("xref/host.dxf")));
  const HostRun ez =
      yqtest::runEzdxfScript("ezdxf_compare.py", fixture("host.dxf") + " " + yqtest::shellQuote(out.string()));
  EXPECT_EQ(ez.status, 0) << ez.out;
}

}  // namespace
