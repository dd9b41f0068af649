// Every real drawing indexes without error, and its rows per text kind
// equal an independent count made with ezdxf (tests/interop/
// ezdxf_text_counts.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "DxfReader.h"
#include "FindResultDb.h"
#include "FindResultManager.h"
#include "StoreTestSupport.h"
#include "YqDbDatabase.h"
#include "YqHostRunner.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;

namespace {

// Only file names are kept, which gives readable test names; the test rebuilds the full path from
// GetParam().
std::vector<std::string> realDrawings() {
  std::vector<std::string> files;
  for (const fs::path& p : yqtest::drawingsIn({yqtest::realDxfPath()})) files.push_back(p.filename().string());
  return files;
}

struct Counts {
  // The status stays -1 and the layouts stay -1 until the script has run and printed a "layouts"
  // line.
  int status = -1;
  std::string error;
  std::map<int, int64_t> kinds;
  int64_t layouts = -1;
};

Counts ezdxfCounts(const std::string& path) {
  Counts c;
  const yqtest::HostRun run =
      yqtest::runEzdxfScript("ezdxf_text_counts.py", yqtest::shellQuote(path));
  c.status = run.status;
  if (c.status != 0) {
    c.error = run.out;
    return c;
  }
  const std::string& out = run.out;
  std::istringstream lines(out);
  std::string key;
  int64_t value;
  // The output is read as whitespace-separated key and value pairs, and reading stops at the first
  // pair that fails to parse. Every key other than "layouts" is taken as a kind number; std::stoi
  // throws on a key that is not numeric.
  while (lines >> key >> value) {
    if (key == "layouts") c.layouts = value;
    else c.kinds[std::stoi(key)] = value;
  }
  return c;
}

std::string describe(const std::map<int, int64_t>& kinds) {
  std::string s;
  // The map is ordered by kind, so equal maps give equal strings such as "1:5 3:2 ", and a
  // mismatch prints both in full.
  for (const auto& [kind, n] : kinds) s += std::to_string(kind) + ":" + std::to_string(n) + " ";
  return s;
}

// Texts the host's DXF reader does not load, per drawing and kind: the
// independent count minus ours. Remove an entry when the reader learns it.
const std::map<std::string, std::map<int, int64_t>>& knownReaderGaps() {
  static const std::map<std::string, std::map<int, int64_t>> gaps = {
      // Two LARGE_RADIAL_DIMENSION entities: not mapped by the DXF reader.
      {"ezdxf_uncommon.dxf", {{3, 2}}},
  };
  return gaps;
}

class RealDrawingTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RealDrawingTest, RowsPerKindMatchAnIndependentCount) {
  const std::string path = yqtest::realDxfPath(GetParam()).string();
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(path, &err);
  ASSERT_TRUE(db) << "cannot read " << path;

  FindResultDb store;
  FindResultManager manager(store);
  const YqString table = testTable(40);
  ASSERT_TRUE(manager.ensureTable(table));
  const FindResultIndexer::Result r = manager.indexDrawing(table, *db);
  ASSERT_TRUE(r.ok);
  std::vector<TextHit> rows;
  ASSERT_TRUE(store.selectAll(table, rows));
  // The indexer's row total must equal what the table really holds.
  EXPECT_EQ(static_cast<size_t>(store.rowCount(table)), r.rows);
  std::map<int, int64_t> ours;
  for (const TextHit& h : rows) ++ours[h.m_entType];
  RecordProperty("rows_per_kind", describe(ours));

  const Counts theirs = ezdxfCounts(path);
  // Status 1 means ezdxf could not read the file and skips the test; any other nonzero status
  // fails it.
  if (theirs.status == 1) GTEST_SKIP() << "ezdxf cannot read the drawing: " << theirs.error;
  ASSERT_EQ(theirs.status, 0) << theirs.error;
  std::map<int, int64_t> expected = theirs.kinds;
  if (auto gap = knownReaderGaps().find(GetParam()); gap != knownReaderGaps().end())
    for (const auto& [kind, missing] : gap->second)
      if ((expected[kind] -= missing) == 0) expected.erase(kind);
  EXPECT_EQ(describe(ours), describe(expected));
  EXPECT_EQ(static_cast<int64_t>(r.layouts), theirs.layouts);
}

INSTANTIATE_TEST_SUITE_P(RealDxf, RealDrawingTest, ::testing::ValuesIn(realDrawings()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // This drops the last four characters, the ".dxf" ending that
                           // drawingsIn is expected to give each file.
                           std::string n = info.param.substr(0, info.param.size() - 4);
                           std::replace_if(n.begin(), n.end(), [](char ch) { return !isalnum(ch); }, '_');
                           return n;
                         });

}  // namespace
