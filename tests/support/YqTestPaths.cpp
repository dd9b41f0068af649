/*
 * Resolves test paths against folders fixed at compile time by macros, and collects DXF drawings
 * from folders. Each path joins a root with a relative part. Collections pass from allDrawingsIn,
 * which lists and sorts, through drawingSample, which may cut the list to an evenly spread sample
 * whose size is also fixed at build time, to drawingsIn, which chains the two.
 */
#include "YqTestPaths.h"

#include <algorithm>
#include <string>
#include <utility>

namespace yqtest {

namespace {
// An empty rel returns the root unchanged, since root / "" would add a trailing separator.
std::filesystem::path under(const char* root, std::string_view rel) {
  std::filesystem::path p(root);
  return rel.empty() ? p : p / rel;
}
}  // namespace

std::filesystem::path sourcePath(std::string_view rel) { return under(YQ_SOURCE_DIR, rel); }
std::filesystem::path fixturePath(std::string_view name) { return under(YQ_SOURCE_DIR "/tests/fixtures", name); }
std::filesystem::path realDxfPath(std::string_view name) { return under(YQ_REALDXF_DIR, name); }
std::filesystem::path buildPath(std::string_view rel) { return under(YQ_BINARY_DIR, rel); }

std::vector<std::filesystem::path> allDrawingsIn(std::initializer_list<std::filesystem::path> dirs) {
  std::vector<std::filesystem::path> all;
  for (const auto& dir : dirs) {
    // The error code takes the place of an exception, so a missing or unreadable folder adds no
    // paths and the walk goes on to the next folder.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
      if (e.path().extension() == ".dxf") all.push_back(e.path());
  }
  // The sort gives one order on every run and machine, so the sample below picks the same drawings
  // each time.
  std::sort(all.begin(), all.end());
  return all;
}

namespace {
// n of the list, spread evenly; all of it when n is 0 or not smaller.
std::vector<std::filesystem::path> spread(std::vector<std::filesystem::path> all, size_t n) {
  if (n == 0 || n >= all.size()) return all;
  std::vector<std::filesystem::path> some;
  // Index i * size / n stays below size because i < n; for example, 10 drawings with n = 4 pick
  // indices 0, 2, 5 and 7.
  for (size_t i = 0; i < n; ++i) some.push_back(all[i * all.size() / n]);
  return some;
}
}  // namespace

std::vector<std::filesystem::path> drawingSample(std::vector<std::filesystem::path> all) {
  // The sample size is a build-time constant; 0, or a value at least the list's length, keeps
  // every drawing.
  return spread(std::move(all), YQ_TEST_DRAWING_SAMPLE);
}

std::vector<std::filesystem::path> drawingsIn(std::initializer_list<std::filesystem::path> dirs) {
  return drawingSample(allDrawingsIn(dirs));
}

}  // namespace yqtest
