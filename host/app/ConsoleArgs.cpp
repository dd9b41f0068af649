#include "ConsoleArgs.h"

const char* ConsoleArgs::usage() {
  return "usage: yqhost --console DRAWING.dxf [more drawings] [--script JOB.scr]\n"
         "              [--save OUT.dxf] [--load-module PATH | --no-module]\n"
         "              [--lang en|zh] [--viewer all|none|LIST]\n";
}

std::optional<ConsoleArgs> ConsoleArgs::parse(const std::vector<std::string>& args,
                                              std::string* error) {
  ConsoleArgs out;
  // Options that take a value, and where it goes.
  const std::pair<const char*, std::string ConsoleArgs::*> valued[] = {
      {"--save", &ConsoleArgs::savePath},     {"--script", &ConsoleArgs::scriptPath},
      {"--load-module", &ConsoleArgs::modulePath}, {"--lang", &ConsoleArgs::lang},
      {"--viewer", &ConsoleArgs::viewer}};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool taken = false;
    for (const auto& [name, field] : valued) {
      if (a != name) continue;
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        *error = std::string(name) + " needs a " +
                 (a == "--save" || a == "--script" ? "file name" : "value");
        return std::nullopt;
      }
      out.*field = args[++i];
      taken = true;
    }
    if (taken) continue;
    if (a == "--console") {
      out.console = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--no-module") {
      out.noModule = true;
    } else if (a.size() > 1 && a[0] == '-') {
      *error = "unknown option " + a;
      return std::nullopt;
    } else {
      out.drawings.push_back(a);
    }
  }
  if (out.help) return out;
  if (!out.console) {
    *error = "only the console mode (--console) is available in this build";
    return std::nullopt;
  }
  if (out.drawings.empty()) {
    *error = "no drawing given";
    return std::nullopt;
  }
  if (!out.lang.empty() && out.lang != "en" && out.lang != "zh") {
    *error = "--lang takes en or zh";
    return std::nullopt;
  }
  if (out.noModule && !out.modulePath.empty()) {
    *error = "--no-module and --load-module exclude each other";
    return std::nullopt;
  }
  return out;
}
