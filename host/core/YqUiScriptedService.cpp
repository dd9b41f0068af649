// The UI service of console mode: questions answered from the script (or by
// their default button) and printed to the transcript.
#include <string>

#include "YqEdCommandLineHost.h"
#include "YqHostText.h"
#include "YqUiService.h"

namespace {
// The service that yquiService hands out when not null; null means the scripted one is used, and
// yquiSetService(nullptr) returns to it.
YqUiService* g_service = nullptr;

// The scripted service is built on the first call and never destroyed, so its address stays the
// same for every later call.
YqUiScriptedService& scripted() {
  static YqUiScriptedService* const s = new YqUiScriptedService;  // lives for the process
  return *s;
}

void say(const std::string& utf8) { YqEdCommandLine::instance().printUtf8(utf8); }
// Formats a host text with its arguments, converts it to UTF-8 and prints it as one transcript
// line.
void say(YqHostText id, std::initializer_list<YqStringView> args = {}) {
  say(yq::toUtf8(yqHostFormat(id, args)) + "\n");
}

// A question's text as the transcript shows it: every line indented, as
// the lines of a box stand apart from the command line.
std::string indented(YqStringView text) {
  // Example: "a\n\nb" becomes "  a\n\n  b\n", with the empty middle line left without indent and a
  // final newline always added.
  std::string out;
  bool lineStart = true;
  for (char c : yq::toUtf8(text)) {
    if (lineStart && c != '\n') out += "  ";  // no blanks on an empty line
    out += c;
    lineStart = c == '\n';
  }
  return out + "\n";
}

// The script's answer text without its "!", or nothing.
std::optional<YqEdInputItem> answer() { return YqEdCommandLineHost::takeModalAnswer(); }

// A button as shown (label), the name a script may also answer with in any
// language (global), and the value it returns.
struct Button {
  YqString label;
  YqString global;
  int value;
};
using Buttons = std::vector<Button>;

// The label is the host's localized text; the global name is the fixed English word, so an answer
// matches either one.
Button button(YqHostText label, YqStringView global, int value) {
  return {YqString(yqHostText(label)), YqString(global), value};
}

Buttons buttonsOf(unsigned type) {
  using T = YqHostText;
  const Button ok = button(T::kButtonOk, u"OK", YQID_OK);
  const Button cancel = button(T::kButtonCancel, u"Cancel", YQID_CANCEL);
  const Button retry = button(T::kButtonRetry, u"Retry", YQID_RETRY);
  const Button yes = button(T::kButtonYes, u"Yes", YQID_YES);
  const Button no = button(T::kButtonNo, u"No", YQID_NO);
  // The low four bits choose the button set; any value not listed gets a single OK button.
  switch (type & 0xF) {
    case YQMB_OKCANCEL: return {ok, cancel};
    case YQMB_ABORTRETRYIGNORE:
      return {button(T::kButtonAbort, u"Abort", YQID_ABORT), retry,
              button(T::kButtonIgnore, u"Ignore", YQID_IGNORE)};
    case YQMB_YESNOCANCEL: return {yes, no, cancel};
    case YQMB_YESNO: return {yes, no};
    case YQMB_RETRYCANCEL: return {retry, cancel};
    default: return {ok};
  }
}

// For caller-supplied buttons the label also serves as the global name, so a script answers with
// the label or the value.
Buttons buttonsOf(const std::vector<std::pair<YqString, int>>& labelled) {
  Buttons out;
  for (const auto& [label, value] : labelled) out.push_back({label, label, value});
  return out;
}

YqStringView iconOf(unsigned type) {
  // Bits 4 to 7 choose the icon text; any other value gives an empty view.
  switch (type & 0xF0) {
    case YQMB_ICONERROR: return yqHostText(YqHostText::kIconError);
    case YQMB_ICONQUESTION: return yqHostText(YqHostText::kIconQuestion);
    case YQMB_ICONWARNING: return yqHostText(YqHostText::kIconWarning);
    case YQMB_ICONINFORMATION: return yqHostText(YqHostText::kIconInformation);
  }
  return {};
}

// Finds the button an answer names: its label or its global name (ignoring
// case), or its value.
std::optional<int> pick(const Buttons& buttons, YqStringView text) {
  // All names are tried before any number, so a label that reads like another button's value picks
  // the labelled button.
  for (const Button& b : buttons)
    if (yq::equalsNoCase(b.label, text) || yq::equalsNoCase(b.global, text)) return b.value;
  const std::string u = yq::toUtf8(text);
  // The match is exact on the decimal text, so "06" or " 6" does not match a button whose value is
  // 6.
  for (const Button& b : buttons)
    if (u == std::to_string(b.value)) return b.value;
  return std::nullopt;
}

void sayButtons(const Buttons& buttons, int defaultValue) {
  std::string line = yqHostUtf8(YqHostText::kButtonsLine);
  for (const Button& b : buttons) {
    // Only the default button is bracketed, for example "OK" and "Cancel" with OK the default
    // print " [OK] Cancel" after the line's heading.
    const bool isDefault = b.value == defaultValue;
    line.append(isDefault ? " [" : " ").append(yq::toUtf8(b.label)).append(isDefault ? "]" : "");
  }
  say(line + "\n");
}

YqString labelOf(const Buttons& buttons, int value) {
  for (const Button& b : buttons)
    if (b.value == value) return b.label;
  // A value with no button, such as a default outside the set, is shown as its decimal number.
  return yq::fromUtf8(std::to_string(value));
}

// Resolves the script's answer against buttons; a bad answer falls back to
// the default and says so.
int resolve(const Buttons& buttons, int defaultValue, YqString* rest = nullptr) {
  // With no scripted answer the default is taken, and the transcript marks it as a default answer
  // rather than a chosen one.
  std::optional<YqEdInputItem> item = answer();
  if (!item) {
    say(YqHostText::kDefaultAnswerLine, {labelOf(buttons, defaultValue)});
    return defaultValue;
  }
  YqString text = item->text.substr(1);
  if (rest) {
    // "+checked" / "-checked" travel after the button.
    for (const char16_t* suffix : {u"+checked", u"-checked"}) {
      const YqString s(suffix);
      // Example: "Yes+checked" sets rest to "+checked" and leaves "Yes" to match against the
      // buttons.
      if (text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0) {
        *rest = s;
        text.resize(text.size() - s.size());
      }
    }
  }
  std::optional<int> chosen = pick(buttons, text);
  if (!chosen) {
    // An answer naming no button is reported back against the input item, and the box still
    // returns its default.
    YqEdCommandLineHost::rejectInput(*item, yqHostFormat(YqHostText::kNoSuchButton, {text}));
    say(YqHostText::kDefaultAnswerLine, {labelOf(buttons, defaultValue)});
    return defaultValue;
  }
  say(YqHostText::kAnswerLine, {labelOf(buttons, *chosen)});
  return *chosen;
}
}  // namespace

// With no service set, every question goes to the scripted service.
YqUiService* yquiService() { return g_service ? g_service : &scripted(); }
void yquiSetService(YqUiService* service) { g_service = service; }

int YqUiMessageBox(YqStringView text, YqStringView title, unsigned type) {
  return yquiService()->messageBox(text, title, type);
}

int YqUiScriptedService::messageBox(YqStringView text, YqStringView title, unsigned type) {
  const Buttons buttons = buttonsOf(type);
  // DEFBUTTON3 is tested before DEFBUTTON2; an index past the set, such as a third default on a
  // two-button box, falls back to the first button.
  size_t def = (type & YQMB_DEFBUTTON3) ? 2 : (type & YQMB_DEFBUTTON2) ? 1 : 0;
  if (def >= buttons.size()) def = 0;
  say(YqHostText::kMessageBoxHeading, {title, iconOf(type)});
  say(indented(text));
  sayButtons(buttons, buttons[def].value);
  return resolve(buttons, buttons[def].value);
}

// A scripted answer is the path itself, and an empty one cancels; with no answer the default path
// is used, or cancel when it is empty.
std::optional<YqString> YqUiScriptedService::fileDialog(const YqUiFileRequest& request) {
  say(request.save ? YqHostText::kFileDialogSave : YqHostText::kFileDialogOpen, {request.title});
  if (!request.filter.empty()) say(YqHostText::kFileFilterLine, {request.filter});
  const YqStringView cancel = yqHostText(YqHostText::kButtonCancel);
  std::optional<YqEdInputItem> item = answer();
  if (item) {
    const YqString path = item->text.substr(1);
    if (path.empty()) {
      say(YqHostText::kAnswerLine, {cancel});
      return std::nullopt;
    }
    say(YqHostText::kAnswerLine, {path});
    return path;
  }
  if (request.defaultPath.empty()) {
    say(YqHostText::kDefaultAnswerLine, {cancel});
    return std::nullopt;
  }
  say(YqHostText::kDefaultAnswerLine, {request.defaultPath});
  return request.defaultPath;
}

YqUiChoice YqUiScriptedService::choose(const YqUiChoiceRequest& request) {
  say(YqHostText::kDialogHeading, {request.title});
  if (!request.text.empty()) say(indented(request.text));
  // The check box is printed with its default state, "[x]" or "[ ]", before the buttons.
  if (request.checkBox)
    say("  [" + std::string(request.checkBoxDefault ? "x" : " ") + "] " +
        yq::toUtf8(*request.checkBox) + "\n");
  const Buttons buttons = buttonsOf(request.buttons);
  sayButtons(buttons, request.defaultValue);
  YqUiChoice choice;
  YqString suffix;
  choice.value = resolve(buttons, request.defaultValue, &suffix);
  // Without a "+checked" or "-checked" suffix the check box keeps its default state.
  choice.checked = suffix == u"+checked" ? true : suffix == u"-checked" ? false : request.checkBoxDefault;
  // The new check-box state is echoed only when a check box exists and the script set it.
  if (request.checkBox && !suffix.empty())
    say(choice.checked ? YqHostText::kCheckBoxOn : YqHostText::kCheckBoxOff);
  return choice;
}
