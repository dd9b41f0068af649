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

  // Parses argv; on a usage error returns nullopt and sets *error (in the
  // host's language: set it from languageOption first).
  static std::optional<ConsoleArgs> parse(const std::vector<std::string>& args, std::string* error);
  // The value of the last "--lang" in args ("en", "zh", anything typed),
  // empty when there is none: read before parse, so that parse's errors
  // speak the language asked for.
  static std::string languageOption(const std::vector<std::string>& args);
  static std::string usage();
};
