/*
 * Parses yqhost's command line into ConsoleArgs. A table maps each option that takes a value to
 * the member it fills, --size and --window are held as text until the whole line is read, flags
 * are set directly, and anything not starting with a dash is a drawing. After the loop, rules
 * across options are checked in order (help, console versus window, language, picture options,
 * module options), and the first failure sets *error and returns nullopt. languageOption scans
 * ahead separately so those errors can be worded in the language asked for.
 */
#include "ConsoleArgs.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "YqHostText.h"

namespace {
std::string text(YqHostText id, std::string_view arg = {}) { return yqHostUtf8(id, {arg}); }

// A whole finite number, nothing before or after it.
bool number(const std::string& s, double& out) {
  // strtod would skip leading whitespace, so it is rejected here; errno catches out-of-range
  // values, and the end check rejects trailing text.
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

// "WxH" with both sides 1..kMaxPngSide.
bool parseSize(const std::string& s, int& w, int& h) {
  // Splits at the first x or X, so "1600x1000" gives 1600 and 1000, and "0x5" gives sides 0 and 5,
  // which fails the range check.
  const size_t x = s.find_first_of("xX");
  double a = 0.0, b = 0.0;
  if (x == std::string::npos || !number(s.substr(0, x), a) || !number(s.substr(x + 1), b))
    return false;
  // Only whole values pass: "1.5x2" fails here even though both halves are numbers.
  if (a != std::floor(a) || b != std::floor(b) || a < 1 || b < 1 || a > ConsoleArgs::kMaxPngSide ||
      b > ConsoleArgs::kMaxPngSide)
    return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// "x1,y1,x2,y2" around a rectangle of non-zero width and height.
bool parseWindow(const std::string& s, double (&out)[4]) {
  std::stringstream in(s);
  std::string part;
  int n = 0;
  while (std::getline(in, part, ',')) {
    if (n == 4 || !number(part, out[n])) return false;
    ++n;
  }
  // getline yields no empty piece after a final comma, so "1,2,3,4," still counts four parts and
  // needs the back() check; "0,0,0,5" fails for zero width.
  return n == 4 && !s.empty() && s.back() != ',' && out[0] != out[2] && out[1] != out[3];
}
}  // namespace

std::string ConsoleArgs::usage() { return text(YqHostText::kUsage); }

std::string ConsoleArgs::languageOption(const std::vector<std::string>& args) {
  std::string lang;
  // The last --lang wins; a --lang at the end of the list has no value and is ignored, and each
  // value is skipped so it is not read as an option.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--lang") lang = args[++i];
  return lang;
}

std::optional<ConsoleArgs> ConsoleArgs::parse(const std::vector<std::string>& args,
                                              std::string* error) {
  ConsoleArgs out;
  // Options that take a value, and where it goes.
  const std::pair<const char*, std::string ConsoleArgs::*> valued[] = {
      {"--save", &ConsoleArgs::savePath},     {"--script", &ConsoleArgs::scriptPath},
      {"--load-module", &ConsoleArgs::modulePath}, {"--lang", &ConsoleArgs::lang},
      {"--viewer", &ConsoleArgs::viewer}, {"--png", &ConsoleArgs::pngPath},
      {"--layout", &ConsoleArgs::pngLayout}, {"--grab", &ConsoleArgs::grabPath}};
  std::string size, window;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool taken = false;
    for (const auto& [name, field] : valued) {
      if (a != name) continue;
      // An empty argument after the option counts as a missing value.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        *error = text(a == "--save" || a == "--script" ? YqHostText::kOptionNeedsFileName
                                                       : YqHostText::kOptionNeedsValue,
                      name);
        return std::nullopt;
      }
      out.*field = args[++i];
      taken = true;
    }
    if (taken) continue;
    // Their values are parsed only after the loop, once --png is known to be given.
    if ((a == "--size" || a == "--window")) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        *error = text(YqHostText::kOptionNeedsValue, a);
        return std::nullopt;
      }
      (a == "--size" ? size : window) = args[++i];
      (a == "--size" ? out.pngHasSize : out.pngHasWindow) = true;
      continue;
    }
    if (a == "--console") {
      out.console = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--no-module") {
      out.noModule = true;
    } else if (a.size() > 1 && a[0] == '-') {
      *error = text(YqHostText::kUnknownOption, a);
      return std::nullopt;
    } else {
      // Anything else, including a lone "-", is taken as a drawing.
      out.drawings.push_back(a);
    }
  }
  // With --help nothing else is checked, so other mistakes on the line do not block the help text.
  if (out.help) return out;
  // Window mode forbids --save and --png; console mode forbids --grab and needs at least one
  // drawing.
  if (!out.console) {
    // The window: drawings to open (maybe none), a script to run first; the
    // drawing stays open to work in, so nothing is saved or pictured at the end.
    for (const auto& [given, name] : {std::pair{!out.savePath.empty(), "--save"},
                                      std::pair{!out.pngPath.empty(), "--png"}}) {
      if (given) {
        *error = text(YqHostText::kOptionNeedsConsole, name);
        return std::nullopt;
      }
    }
  } else if (!out.grabPath.empty()) {
    *error = text(YqHostText::kGrabWindowOnly);
    return std::nullopt;
  } else if (out.drawings.empty()) {
    *error = text(YqHostText::kNoDrawingGiven);
    return std::nullopt;
  }
  if (!out.lang.empty() && out.lang != "en" && out.lang != "zh") {
    *error = text(YqHostText::kLangValues);
    return std::nullopt;
  }
  for (const auto& [given, name] : {std::pair{out.pngHasSize, "--size"},
                                    std::pair{out.pngHasWindow, "--window"},
                                    std::pair{!out.pngLayout.empty(), "--layout"}}) {
    if (given && out.pngPath.empty()) {
      *error = text(YqHostText::kPngOptionAlone, name);
      return std::nullopt;
    }
  }
  if (out.pngHasSize && !parseSize(size, out.pngWidth, out.pngHeight)) {
    *error = yqHostUtf8(YqHostText::kPngBadSize, {std::to_string(kMaxPngSide), size});
    return std::nullopt;
  }
  if (out.pngHasWindow && !parseWindow(window, out.pngWindow)) {
    *error = text(YqHostText::kPngBadWindow, window);
    return std::nullopt;
  }
  if (out.noModule && !out.modulePath.empty()) {
    *error = text(YqHostText::kModuleOptionsExclusive);
    return std::nullopt;
  }
  return out;
}
