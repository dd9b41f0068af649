// The viewer system and its optional services.
#include "CPtKzSystem.h"

#include <algorithm>

#include "YqHostText.h"

namespace {
// Holds at most one system. configure replaces it, and instance() is null until configure is given
// a config.
std::unique_ptr<CPtKzSystem>& slot() {
  static auto* const s = new std::unique_ptr<CPtKzSystem>;  // lives for the process
  return *s;
}
}  // namespace

// "none" and "all" count only as the whole text. Anything else is a comma list read left to right,
// and a later word can undo an earlier one. "editmode,viewmode" ends with editMode false, while
// "viewmode,editmode" ends with it true. On failure config is left untouched.
bool CPtKzSystem::parseConfig(const std::string& text, Config& config, std::string* error) {
  Config c;
  if (text == "none") {
    config = c;
    return true;
  }
  if (text == "all") {
    // "all" sets these six flags only; modalAnswer and editMode keep Config's defaults.
    c.modalForm = c.viewMode = c.commands = c.pages = c.permissions = c.results = true;
    config = c;
    return true;
  }
  size_t start = 0;
  // The <= also reads the word after a final comma. So "pages," and the empty text both meet an
  // empty word, which is unknown and fails the parse.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string word =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (word == "modal") c.modalForm = c.modalAnswer = true;
    else if (word == "viewmode") { c.viewMode = true; c.editMode = false; }
    else if (word == "editmode") { c.viewMode = true; c.editMode = true; }
    else if (word == "commands") c.commands = true;
    else if (word == "pages") c.pages = true;
    else if (word == "permissions") c.permissions = true;
    else if (word == "results") c.results = true;
    else {
      if (error) *error = yqHostUtf8(YqHostText::kUnknownViewerService, {word});
      return false;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  config = c;
  return true;
}

void CPtKzSystem::configure(const Config* config) {
  // A null config leaves no system; a non-null one destroys any earlier system first.
  slot().reset(config ? new CPtKzSystem(*config) : nullptr);
}

CPtKzSystem* CPtKzSystem::instance() { return slot().get(); }

bool CPtKzSystem::registerCommand(YqStringView name, int mode) {
  // Refused when the commands service is off or the name is empty. The same name can be registered
  // more than once.
  if (!m_config.commands || name.empty()) return false;
  m_commands.emplace_back(YqString(name), mode);
  return true;
}

bool CPtKzSystem::addExtensionPageReactor(YqPtExtensionPageReactor* reactor) {
  // Refused when the pages service is off, the reactor is null or it is already added. Removal
  // works whether the service is on or off.
  if (!m_config.pages || !reactor ||
      std::find(m_pages.begin(), m_pages.end(), reactor) != m_pages.end())
    return false;
  m_pages.push_back(reactor);
  return true;
}

bool CPtKzSystem::removeExtensionPageReactor(YqPtExtensionPageReactor* reactor) {
  auto it = std::find(m_pages.begin(), m_pages.end(), reactor);
  if (it == m_pages.end()) return false;
  m_pages.erase(it);
  return true;
}

void CPtKzSystem::sendPageStateChanged(bool flag) {
  // Walks a copy and checks each reactor again, so one removed by an earlier reactor's callback is
  // not called. One added during the walk is not called either.
  const std::vector<YqPtExtensionPageReactor*> now = m_pages;
  for (YqPtExtensionPageReactor* r : now)
    if (std::find(m_pages.begin(), m_pages.end(), r) != m_pages.end()) r->pageStateChanged(flag);
}

bool CPtKzSystem::isPermitted(YqStringView commandName) const {
  // With the permissions service off every command is permitted. Otherwise the denied names are
  // compared ignoring case.
  if (!m_config.permissions) return true;
  for (const YqString& d : m_denied)
    if (yq::equalsNoCase(d, commandName)) return false;
  return true;
}

void CPtKzSystem::notifyResult(int eventCode) {
  // Codes are kept only while the results service is on.
  if (m_config.results) m_results.push_back(eventCode);
}
