#include "ConsoleArgs.h"

const char* ConsoleArgs::usage() {
  return "usage: yqhost --console DRAWING.dxf [--save OUT.dxf]\n";
}

std::optional<ConsoleArgs> ConsoleArgs::parse(const std::vector<std::string>& args,
                                              std::string* error) {
  ConsoleArgs out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--console") {
      out.console = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--save") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        *error = "--save needs a file name";
        return std::nullopt;
      }
      out.savePath = args[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      *error = "unknown option " + a;
      return std::nullopt;
    } else if (out.drawing.empty()) {
      out.drawing = a;
    } else {
      *error = "more than one drawing given: " + a;
      return std::nullopt;
    }
  }
  if (out.help) return out;
  if (!out.console) {
    *error = "only the console mode (--console) is available in this build";
    return std::nullopt;
  }
  if (out.drawing.empty()) {
    *error = "no drawing given";
    return std::nullopt;
  }
  return out;
}
