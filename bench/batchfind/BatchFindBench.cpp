// yqhost --find timed as whole processes (the median of a few runs each):
//   - the real drawings (tests/realdxf) once, as a set;
//   - 1,000 drawings: copies of the real drawings, round the set;
//   - one generated 1M-entity drawing (texts among lines, arcs, polylines);
//   - a replace over 100 copies (made again before each run);
// each with --jobs 1 and --jobs 2, as seconds and drawings per second.
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchDrawing.h"

namespace fs = std::filesystem;

namespace {

std::string quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::vector<fs::path> realDrawings() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(YQ_REAL_DXF_DIR))
    if (e.path().extension() == ".dxf") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// A folder with n copies of the real drawings, round the set.
fs::path copies(const std::string& name, size_t n) {
  const fs::path dir = fs::path(YQ_BENCH_OUT_DIR) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::vector<fs::path> real = realDrawings();
  for (size_t i = 0; i < n; ++i) {
    char file[32];
    std::snprintf(file, sizeof file, "%04zu_", i);
    const fs::path copy = dir / (file + real[i % real.size()].filename().string());
    fs::copy_file(real[i % real.size()], copy);
    // The shared drawings are read-only, and a replacement refuses those.
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  }
  return dir;
}

// Seconds of one run of the command; before runs first, untimed.
double timed(const std::string& command, const std::string& before = "") {
  if (!before.empty() && std::system(before.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", before.c_str());
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = std::system((command + " > /dev/null 2>&1").c_str());
  const auto t1 = std::chrono::steady_clock::now();
  if (rc == -1 || !WIFEXITED(rc) || WEXITSTATUS(rc) > 1) std::fprintf(stderr, "failed (%d): %s\n", rc, command.c_str());
  return std::chrono::duration<double>(t1 - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void row(const char* what, size_t drawings, const std::string& args, int repeats, const std::string& before = "") {
  double seconds[2];
  for (int jobs : {1, 2}) {
    std::vector<double> runs;
    for (int k = 0; k < repeats; ++k)
      runs.push_back(timed(quote(YQ_HOST_EXE) + " --find " + args + " --jobs " + std::to_string(jobs), before));
    seconds[jobs - 1] = median(runs);
  }
  std::printf("%-34s %6zu %9.3f %9.1f %9.3f %9.1f %7.2fx\n", what, drawings, seconds[0], drawings / seconds[0],
              seconds[1], drawings / seconds[1], seconds[0] / seconds[1]);
  std::fflush(stdout);
}

}  // namespace

int main() {
  std::printf("%-34s %6s %9s %9s %9s %9s %8s\n", "yqhost --find", "files", "jobs1 s", "files/s", "jobs2 s",
              "files/s", "speedup");
  const size_t real = realDrawings().size();
  row("real drawings, 'e'", real, "e " + quote(YQ_REAL_DXF_DIR), 5);
  row("real drawings, regex '[A-Z]\\d+'", real, "'[A-Z]\\d+' --regex " + quote(YQ_REAL_DXF_DIR), 5);
  const fs::path thousand = copies("batch_find_1000", 1000);
  row("1000 copies of them, 'e'", 1000, "e " + quote(thousand.string()), 3);
  const std::string big = yqbench::drawingFile(1'000'000, yqbench::EntityMix::Mixed);
  row("1M-entity drawing, '99999'", 1, "99999 " + quote(big), 3);
  // The replace writes: the copies are made again before each run.
  const fs::path hundred = copies("batch_replace_100", 100);
  const fs::path pristine = fs::path(YQ_BENCH_OUT_DIR) / "batch_replace_100_pristine";
  fs::remove_all(pristine);
  fs::copy(hundred, pristine);  // the copies keep their write permission
  const std::string reset = "rm -rf " + quote(hundred.string()) + " && cp -r " + quote(pristine.string()) + " " +
                            quote(hundred.string());
  row("replace over 100 copies", 100, "e --replace E --in-blocks yes " + quote(hundred.string()), 3, reset);
  fs::remove_all(thousand);
  fs::remove_all(hundred);
  fs::remove_all(pristine);
  return 0;
}
