/*
 * Holds the test module's single TestPlugin, created on first use by instance(), which owns an
 * editor reactor, a document reactor and a reference filter for the rest of the process. init
 * unlocks the module, creates a runtime class and registers each kCommands entry under group
 * YQ_TEST, then attaches the reactors; a refused registration calls unload to undo what was done.
 * unload detaches the reactors, removes the filter from every open document, unregisters the whole
 * group and deletes the class. drawingClosed removes the filter from the closing document.
 */
#include "TestPlugin.h"

#include "RxCmdManager.h"
#include "TestDocReactor.h"
#include "TestEditorReactor.h"
#include "TestPluginCommands.h"
#include "TestReferenceFilter.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqEdCommandLine.h"
#include "YqEdSelection.h"
#include "YqEditor.h"
#include "YqRxDynamicLinker.h"
#include "YqRxRuntime.h"

namespace {
constexpr const char16_t* kGroup = u"YQ_TEST";

// Each entry point only forwards its factory to RxCmdManager::cmdEntryPoint; one exists per
// command because registerCmd2 takes both a factory and an entry point.
void entryTestCmd() { RxCmdManager::cmdEntryPoint(newTestCmdCommand); }
void entryTestSel() { RxCmdManager::cmdEntryPoint(newTestSelCommand); }
void entryTestMacro() { RxCmdManager::cmdEntryPoint(newTestMacroCommand); }
void entryTestEdit() { RxCmdManager::cmdEntryPoint(newTestEditCommand); }
void entryTestPickfirst() { RxCmdManager::cmdEntryPoint(newTestPickfirstCommand); }
void entryTestFilter() { RxCmdManager::cmdEntryPoint(newTestFilterCommand); }
void entryTestView() { RxCmdManager::cmdEntryPoint(newTestViewCommand); }
void entryTestMode() { RxCmdManager::cmdEntryPoint(newTestModeCommand); }

struct CommandEntry {
  const char16_t* name;
  RxCommandFactory factory;
  RxCommandEntry entry;
};
// Name, factory and entry point of a row must belong to the same command; the name is passed twice
// to registerCmd2.
const CommandEntry kCommands[] = {
    {u"TESTCMD", newTestCmdCommand, entryTestCmd},
    {u"TESTSEL", newTestSelCommand, entryTestSel},
    {u"TESTMACRO", newTestMacroCommand, entryTestMacro},
    {u"TESTEDIT", newTestEditCommand, entryTestEdit},
    {u"TESTPICKFIRST", newTestPickfirstCommand, entryTestPickfirst},
    {u"TESTFILTER", newTestFilterCommand, entryTestFilter},
    {u"TESTVIEW", newTestViewCommand, entryTestView},
    {u"TESTMODE", newTestModeCommand, entryTestMode},
};

// Document messages pass the document as void*; a null pkt prints "(none)".
std::string titleOf(void* pkt) {
  auto* doc = static_cast<YqApDocument*>(pkt);
  return doc ? yq::toUtf8(doc->docTitle()) : std::string("(none)");
}
}  // namespace

TestPlugin& TestPlugin::instance() {
  static TestPlugin plugin;
  return plugin;
}

// The three objects are allocated once and survive unload, so a later init reuses the same
// reactors and filter.
TestPlugin::TestPlugin()
    : m_editorReactor(new TestEditorReactor),
      m_docReactor(new TestDocReactor),
      m_filter(new TestReferenceFilter) {}

TestPlugin::~TestPlugin() {
  delete m_editorReactor;
  delete m_docReactor;
  delete m_filter;
}

TestReferenceFilter& TestPlugin::referenceFilter() { return *m_filter; }

bool TestPlugin::init(void* appId) {
  yqutPrintf("[yqtestplugin] load\n");
  YqRxDynamicLinker::instance()->unlockApplication(appId);
  m_class = newYqRxClass(u"YqTestPluginObject", u"YqRxObject");
  if (!m_class) {
    yqutPrintf("[yqtestplugin] class YqTestPluginObject is taken\n");
    return false;
  }
  // Registration stops at the first refused name; unload then unregisters the whole YQ_TEST group,
  // which includes the commands registered before it, and deletes the class.
  for (const CommandEntry& c : kCommands) {
    if (RxCmdManager::instance()->registerCmd2(c.factory, c.entry, kGroup, c.name, c.name, 0) !=
        Yqx::eOk) {
      yqutPrintf("[yqtestplugin] command %s is taken\n", yq::toUtf8(c.name).c_str());
      unload();
      return false;
    }
  }
  // Reactors are attached only after every command was registered.
  YqEditor::instance()->addReactor(m_editorReactor);
  yqDocManagerPtr()->addReactor(m_docReactor);
  return true;
}

void TestPlugin::unload() {
  yqutPrintf("[yqtestplugin] unload\n");
  YqEditor::instance()->removeReactor(m_editorReactor);
  yqDocManagerPtr()->removeReactor(m_docReactor);
  // TESTFILTER may have added the filter to any open document, so removal is attempted on each
  // one.
  for (YqApDocument* doc : yqDocManagerPtr()->documents())
    removeSSgetFilterInputContextReactor(doc, m_filter);
  RxCmdManager::instance()->unregisterGroup(kGroup);
  deleteYqRxClass(m_class);
  // Cleared so a later init does not start with the deleted class pointer.
  m_class = nullptr;
}

void TestPlugin::drawingOpened(void* pkt) {
  yqutPrintf("[yqtestplugin] drawing opened: %s\n", titleOf(pkt).c_str());
}

void TestPlugin::drawingClosed(void* pkt) {
  // The filter must not outlive its drawing's input context.
  removeSSgetFilterInputContextReactor(static_cast<YqApDocument*>(pkt), m_filter);
  yqutPrintf("[yqtestplugin] drawing closed: %s\n", titleOf(pkt).c_str());
}
