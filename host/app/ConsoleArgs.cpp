#include "ConsoleArgs.h"

#include "YqHostText.h"

namespace {
std::string text(YqHostText id, std::string_view arg = {}) { return yqHostUtf8(id, {arg}); }
}  // namespace

std::string ConsoleArgs::usage() { return text(YqHostText::kUsage); }

std::string ConsoleArgs::languageOption(const std::vector<std::string>& args) {
  std::string lang;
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
      {"--viewer", &ConsoleArgs::viewer}};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool taken = false;
    for (const auto& [name, field] : valued) {
      if (a != name) continue;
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
      out.drawings.push_back(a);
    }
  }
  if (out.help) return out;
  if (!out.console) {
    *error = text(YqHostText::kConsoleOnly);
    return std::nullopt;
  }
  if (out.drawings.empty()) {
    *error = text(YqHostText::kNoDrawingGiven);
    return std::nullopt;
  }
  if (!out.lang.empty() && out.lang != "en" && out.lang != "zh") {
    *error = text(YqHostText::kLangValues);
    return std::nullopt;
  }
  if (out.noModule && !out.modulePath.empty()) {
    *error = text(YqHostText::kModuleOptionsExclusive);
    return std::nullopt;
  }
  return out;
}
