#pragma once
// Command line of yqhost.
#include <optional>
#include <string>
#include <vector>

struct ConsoleArgs {
  bool console = false;
  std::vector<std::string> drawings;  // DRAWING.dxf [more drawings]; the first is current
  std::string savePath;               // --save OUT.dxf, empty when not given
  std::string scriptPath;             // --script JOB.scr
  std::string modulePath;             // --load-module PATH (else yqfind.yrx beside yqhost)
  bool noModule = false;              // --no-module
  std::string lang;                   // --lang en|zh
  std::string viewer;                 // --viewer LIST (viewer-system services)
  bool help = false;

  // Parses argv; on a usage error returns nullopt and sets *error.
  static std::optional<ConsoleArgs> parse(const std::vector<std::string>& args, std::string* error);
  static const char* usage();
};
