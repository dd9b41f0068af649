#pragma once
// Command line of yqhost.
#include <optional>
#include <string>
#include <vector>

struct ConsoleArgs {
  bool console = false;
  std::vector<std::string> drawings;  // DRAWING.dxf [more drawings]; the first is current
  std::string savePath;               // --save OUT.dxf, empty when not given
  std::string scriptPath;             // --script JOB.scr (console and window)
  std::string modulePath;             // --load-module PATH (else yqfind.yrx beside yqhost)
  bool noModule = false;              // --no-module
  std::string lang;                   // --lang en|zh
  std::string viewer;                 // --viewer LIST (viewer-system services)
  bool help = false;
  // --png OUT.png: a picture of the current drawing after the script.
  std::string pngPath;
  int pngWidth = 1600, pngHeight = 1000;  // --size WxH
  std::string pngLayout;                  // --layout NAME ("Model" when empty)
  // --grab OUT.png (window only): a picture of the whole window once it is
  // up (after the script), then the window closes.
  std::string grabPath;
  bool pngHasSize = false;
  bool pngHasWindow = false;  // --window x1,y1,x2,y2
  double pngWindow[4] = {0, 0, 0, 0};

  // The largest side of a picture, in pixels.
  static constexpr int kMaxPngSide = 16384;

  // Parses argv; on a usage error returns nullopt and sets *error (in the
  // host's language: set it from languageOption first).
  static std::optional<ConsoleArgs> parse(const std::vector<std::string>& args, std::string* error);
  // The value of the last "--lang" in args ("en", "zh", anything typed),
  // empty when there is none: read before parse, so that parse's errors
  // speak the language asked for.
  static std::string languageOption(const std::vector<std::string>& args);
  static std::string usage();
};
