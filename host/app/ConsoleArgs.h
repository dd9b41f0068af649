#pragma once
// Command line of yqhost.
#include <optional>
#include <string>
#include <vector>

struct ConsoleArgs {
  bool console = false;
  std::string drawing;    // DRAWING.dxf
  std::string savePath;   // --save OUT.dxf, empty when not given
  bool help = false;

  // Parses argv; on a usage error returns nullopt and sets *error.
  static std::optional<ConsoleArgs> parse(const std::vector<std::string>& args, std::string* error);
  static const char* usage();
};
