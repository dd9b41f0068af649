#pragma once
// Scripts that drive windows by control id (the "~ID" lines) in the real
// yqhost, and reading what their "~?ID" queries printed.
#include <string>
#include <vector>

#include "YqHostRunner.h"

namespace yqtest {

// yqhost runs on a copy of a drawing in a scratch folder that is also the
// home of the run (the windows write their boxes to the profile), so saves
// and profile values touch nothing outside it.
class ScratchDrawingRun {
 public:
  // drawing: a fixture name, a fixture folder's drawing ("xref/host.dxf",
  // copied with the folder's other drawings), or a path relative to the
  // checkout ("examples/floorplan.dxf").
  explicit ScratchDrawingRun(const std::string& drawing);
  // Standard error follows the transcript.
  HostRun run(const std::string& script, const std::string& options = "") const;
  std::string path(const std::string& name) const { return (m_dir / name).string(); }
  const std::string& drawing() const { return m_drawing; }

 private:
  ScratchDir m_dir;
  std::string m_drawing;
};

bool contains(const std::string& hay, const std::string& needle);
size_t countOf(const std::string& hay, const std::string& needle);
// The rest of the n-th line that starts with prefix (0 the first, -1 the
// last); "<none>" when no line does.
std::string lineAfter(const std::string& out, const std::string& prefix, int n = -1);
// The rows the last "~?ID" of a list printed, tab-separated cells each, the
// current row's starting with "*".
std::vector<std::string> listedRows(const std::string& out, int id);
// A row without its current-row mark.
std::string withoutCurrentMark(std::string row);

}  // namespace yqtest
