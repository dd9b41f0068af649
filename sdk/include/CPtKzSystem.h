#pragma once
// The viewer system: present only when the host runs as (or beside) the
// drawing viewer. CPtKzSystem::instance() is null when absent, and each
// service may be absent on its own; the host configures them at start
// (console option --viewer or the YQHOST_VIEWER variable: "all", "none" or a
// comma list of modal, viewmode, editmode, commands, pages, permissions,
// results).
//
// Threads: main thread only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "YqString.h"

// Extension-page interface of the viewer: four notifications whose meaning
// is the viewer's.
class YqPtExtensionPageReactor {
 public:
  virtual ~YqPtExtensionPageReactor() = default;
  virtual void pageOpened() {}
  virtual void pageStateChanged(bool flag) {}
  virtual void pageClosed() {}
  virtual void pageReset() {}
};

class CPtKzSystem {
 public:
  struct Config {
    bool modalForm = false;    // a modal-form condition service exists...
    bool modalAnswer = false;  // ...and answers this
    bool viewMode = false;     // view-mode / edit-mode service exists
    bool editMode = true;      // the answer of the edit-mode question
    bool commands = false;     // command service
    bool pages = false;        // extension-page service
    bool permissions = false;  // permission query service
    bool results = false;      // result-listener service
  };
  // Parses "all", "none" or a comma list; false with nothing changed for an
  // unknown word.
  static bool parseConfig(const std::string& text, Config& config, std::string* error);
  // Makes the viewer system present with config, or absent (nullptr).
  static void configure(const Config* config);
  static CPtKzSystem* instance();

  // Modal-form condition: whether windows must be modal forms.
  bool hasModalFormService() const { return m_config.modalForm; }
  bool isModalForm() const { return m_config.modalForm && m_config.modalAnswer; }
  // View mode (read-only viewing) and edit mode.
  bool hasModeService() const { return m_config.viewMode; }
  bool isViewMode() const { return m_config.viewMode && !m_config.editMode; }
  bool isEditMode() const { return !m_config.viewMode || m_config.editMode; }
  void setEditMode(bool edit) { m_config.editMode = edit; }

  // Command service: names the viewer should route to the host, with a mode.
  bool hasCommandService() const { return m_config.commands; }
  bool registerCommand(YqStringView name, int mode);
  const std::vector<std::pair<YqString, int>>& registeredCommands() const { return m_commands; }

  // Extension-page service.
  bool hasExtensionPageService() const { return m_config.pages; }
  bool addExtensionPageReactor(YqPtExtensionPageReactor* reactor);
  bool removeExtensionPageReactor(YqPtExtensionPageReactor* reactor);
  // Sends the second notification to every reactor (the viewer's event).
  void sendPageStateChanged(bool flag);
  size_t extensionPageReactorCount() const { return m_pages.size(); }

  // Permission query by command name (absent service: everything allowed).
  bool hasPermissionService() const { return m_config.permissions; }
  bool isPermitted(YqStringView commandName) const;
  void setDenied(std::vector<YqString> commandNames) { m_denied = std::move(commandNames); }

  // Result listeners: told of an event code.
  bool hasResultService() const { return m_config.results; }
  void notifyResult(int eventCode);
  const std::vector<int>& resultEvents() const { return m_results; }

 private:
  explicit CPtKzSystem(const Config& config) : m_config(config) {}
  Config m_config;
  std::vector<std::pair<YqString, int>> m_commands;
  std::vector<YqPtExtensionPageReactor*> m_pages;
  std::vector<YqString> m_denied;
  std::vector<int> m_results;
};
