// The UI service of console mode: questions answered from the script (or by
// their default button) and printed to the transcript.
#include <string>

#include "YqEdCommandLineHost.h"
#include "YqUiService.h"

namespace {
YqUiService* g_service = nullptr;

YqUiScriptedService& scripted() {
  static YqUiScriptedService* const s = new YqUiScriptedService;  // lives for the process
  return *s;
}

void say(const std::string& utf8) { YqEdCommandLine::instance().printUtf8(utf8); }

// The script's answer text without its "!", or nothing.
std::optional<YqEdInputItem> answer() { return YqEdCommandLineHost::takeModalAnswer(); }

std::vector<std::pair<YqString, int>> buttonsOf(unsigned type) {
  switch (type & 0xF) {
    case YQMB_OKCANCEL: return {{u"OK", YQID_OK}, {u"Cancel", YQID_CANCEL}};
    case YQMB_ABORTRETRYIGNORE:
      return {{u"Abort", YQID_ABORT}, {u"Retry", YQID_RETRY}, {u"Ignore", YQID_IGNORE}};
    case YQMB_YESNOCANCEL: return {{u"Yes", YQID_YES}, {u"No", YQID_NO}, {u"Cancel", YQID_CANCEL}};
    case YQMB_YESNO: return {{u"Yes", YQID_YES}, {u"No", YQID_NO}};
    case YQMB_RETRYCANCEL: return {{u"Retry", YQID_RETRY}, {u"Cancel", YQID_CANCEL}};
    default: return {{u"OK", YQID_OK}};
  }
}

const char* iconOf(unsigned type) {
  switch (type & 0xF0) {
    case YQMB_ICONERROR: return " (error)";
    case YQMB_ICONQUESTION: return " (question)";
    case YQMB_ICONWARNING: return " (warning)";
    case YQMB_ICONINFORMATION: return " (information)";
  }
  return "";
}

// Finds the button an answer names: its label (ignoring case) or its value.
std::optional<int> pick(const std::vector<std::pair<YqString, int>>& buttons, YqStringView text) {
  for (const auto& [label, value] : buttons)
    if (yq::equalsNoCase(label, text)) return value;
  const std::string u = yq::toUtf8(text);
  for (const auto& [label, value] : buttons)
    if (u == std::to_string(value)) return value;
  return std::nullopt;
}

std::string buttonLine(const std::vector<std::pair<YqString, int>>& buttons, int defaultValue) {
  std::string line = "  buttons:";
  for (const auto& [label, value] : buttons) {
    const bool isDefault = value == defaultValue;
    line.append(isDefault ? " [" : " ").append(yq::toUtf8(label)).append(isDefault ? "]" : "");
  }
  return line + "\n";
}

std::string labelOf(const std::vector<std::pair<YqString, int>>& buttons, int value) {
  for (const auto& [label, v] : buttons)
    if (v == value) return yq::toUtf8(label);
  return std::to_string(value);
}

// Resolves the script's answer against buttons; a bad answer falls back to
// the default and says so.
int resolve(const std::vector<std::pair<YqString, int>>& buttons, int defaultValue,
            YqString* rest = nullptr) {
  std::optional<YqEdInputItem> item = answer();
  if (!item) {
    say("  answer: " + labelOf(buttons, defaultValue) + " (default)\n");
    return defaultValue;
  }
  YqString text = item->text.substr(1);
  if (rest) {
    // "+checked" / "-checked" travel after the button.
    for (const char16_t* suffix : {u"+checked", u"-checked"}) {
      const YqString s(suffix);
      if (text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0) {
        *rest = s;
        text.resize(text.size() - s.size());
      }
    }
  }
  std::optional<int> chosen = pick(buttons, text);
  if (!chosen) {
    YqEdCommandLineHost::rejectInput(
        *item, u"No button \"" + text + u"\" in this dialog.");
    say("  answer: " + labelOf(buttons, defaultValue) + " (default)\n");
    return defaultValue;
  }
  say("  answer: " + labelOf(buttons, *chosen) + "\n");
  return *chosen;
}
}  // namespace

YqUiService* yquiService() { return g_service ? g_service : &scripted(); }
void yquiSetService(YqUiService* service) { g_service = service; }

int YqUiMessageBox(YqStringView text, YqStringView title, unsigned type) {
  return yquiService()->messageBox(text, title, type);
}

int YqUiScriptedService::messageBox(YqStringView text, YqStringView title, unsigned type) {
  const auto buttons = buttonsOf(type);
  size_t def = (type & YQMB_DEFBUTTON3) ? 2 : (type & YQMB_DEFBUTTON2) ? 1 : 0;
  if (def >= buttons.size()) def = 0;
  say("[message box] " + yq::toUtf8(title) + iconOf(type) + "\n");
  say("  " + yq::toUtf8(text) + "\n");
  say(buttonLine(buttons, buttons[def].second));
  return resolve(buttons, buttons[def].second);
}

std::optional<YqString> YqUiScriptedService::fileDialog(const YqUiFileRequest& request) {
  std::string head("[file dialog] ");
  head.append(request.save ? "save: " : "open: ").append(yq::toUtf8(request.title)).append("\n");
  say(head);
  if (!request.filter.empty()) say("  filter: " + yq::toUtf8(request.filter) + "\n");
  std::optional<YqEdInputItem> item = answer();
  if (item) {
    const YqString path = item->text.substr(1);
    if (path.empty()) {
      say("  answer: Cancel\n");
      return std::nullopt;
    }
    say("  answer: " + yq::toUtf8(path) + "\n");
    return path;
  }
  if (request.defaultPath.empty()) {
    say("  answer: Cancel (default)\n");
    return std::nullopt;
  }
  say("  answer: " + yq::toUtf8(request.defaultPath) + " (default)\n");
  return request.defaultPath;
}

YqUiChoice YqUiScriptedService::choose(const YqUiChoiceRequest& request) {
  say("[dialog] " + yq::toUtf8(request.title) + "\n");
  if (!request.text.empty()) say("  " + yq::toUtf8(request.text) + "\n");
  if (request.checkBox)
    say("  [" + std::string(request.checkBoxDefault ? "x" : " ") + "] " +
        yq::toUtf8(*request.checkBox) + "\n");
  say(buttonLine(request.buttons, request.defaultValue));
  YqUiChoice choice;
  YqString suffix;
  choice.value = resolve(request.buttons, request.defaultValue, &suffix);
  choice.checked = suffix == u"+checked" ? true : suffix == u"-checked" ? false : request.checkBoxDefault;
  if (request.checkBox && !suffix.empty())
    say(std::string("  check box: ") + (choice.checked ? "on" : "off") + "\n");
  return choice;
}
