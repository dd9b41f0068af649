/*
 * Runs yqhost scripts on a drawing copied into a scratch folder that also serves as the run's
 * home. It then picks values out of the captured transcript: the lines after a prefix, the count
 * of a substring, and the tab-separated rows printed after a "~ID: " line.
 */
#include "YqControlScript.h"

#include <filesystem>

#include "YqTestPaths.h"

namespace yqtest {

namespace {
// Each run its own folder, also several in one test.
std::string nextScratchName() {
  // The counter gives each prefix, and so each ScratchDir path, a distinct number within the
  // process: yq_control_script1, yq_control_script2, ...
  static int n = 0;
  return "yq_control_script" + std::to_string(++n);
}
}  // namespace

ScratchDrawingRun::ScratchDrawingRun(const std::string& drawing) : m_dir(nextScratchName()) {
  namespace fs = std::filesystem;
  // A name with a slash is first tried as a fixture; it is read relative to the checkout only when
  // no such fixture exists.
  if (fs::exists(fixturePath(drawing)) && drawing.find('/') != std::string::npos) {
    // A fixture folder's drawing refers to its neighbours: they come along.
    const fs::path source = fixturePath(drawing);
    for (const auto& entry : fs::directory_iterator(source.parent_path()))
      if (entry.path().extension() == ".dxf") fs::copy_file(entry.path(), m_dir / entry.path().filename().string());
    m_drawing = (m_dir / source.filename().string()).string();
    return;
  }
  m_drawing = (m_dir / "drawing.dxf").string();
  fs::copy_file(drawing.find('/') != std::string::npos ? sourcePath(drawing) : fixturePath(drawing), m_drawing);
}

HostRun ScratchDrawingRun::run(const std::string& script, const std::string& options) const {
  // HOME and XDG_CONFIG_HOME both point into the scratch folder, so profile writes land there.
  const std::string env = "HOME=" + shellQuote(m_dir.path().string()) +
                          " XDG_CONFIG_HOME=" + shellQuote((m_dir / "config").string());
  HostRun r = runHostScript(shellQuote(m_drawing) + " " + options, script, env);
  // Standard error is appended after all of standard output, not interleaved with it in time.
  r.out += r.err;
  return r;
}

bool contains(const std::string& hay, const std::string& needle) { return hay.find(needle) != std::string::npos; }

size_t countOf(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  // Searching again from at + 1 counts overlapping matches: "aa" occurs twice in "aaa".
  for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

std::string lineAfter(const std::string& out, const std::string& prefix, int n) {
  std::vector<std::string> found;
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(at, end - at);
    if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
    at = end + 1;
  }
  if (found.empty() || (n >= 0 && static_cast<size_t>(n) >= found.size())) return "<none>";
  return n < 0 ? found.back() : found[static_cast<size_t>(n)];
}

std::vector<std::string> listedRows(const std::string& out, int id) {
  const std::string head = "~" + std::to_string(id) + ": ";
  const size_t at = out.rfind("\n" + head);
  std::vector<std::string> rows;
  if (at == std::string::npos) return rows;
  // Rows hold tabs; the next line without one ends them.
  for (size_t line = out.find('\n', at + 1) + 1; line < out.size();) {
    const size_t end = out.find('\n', line);
    const std::string row = out.substr(line, end - line);
    if (row.find('\t') == std::string::npos) break;
    rows.push_back(row);
    line = end == std::string::npos ? out.size() : end + 1;
  }
  return rows;
}

// Removes at most one leading "*"; empty rows come back unchanged.
std::string withoutCurrentMark(std::string row) { return row.empty() || row[0] != '*' ? row : row.substr(1); }

}  // namespace yqtest
