// The editor and its reactor list.
#include "YqEditor.h"

#include <algorithm>
#include <vector>

#include "YqEditorReactor.h"

YQRX_DEFINE_MEMBERS(YqEditorReactor, YqRxObject, nullptr)
YQRX_DEFINE_ABSTRACT_MEMBERS(YqEditor, YqRxObject)

struct YqEditor::Impl {
  std::vector<YqEditorReactor*> reactors;  // main thread only

  // Notifies every reactor that is still attached when its turn comes.
  template <typename F>
  void send(F&& f) {
    // A copy: reactors may detach themselves (or others) while notified.
    const std::vector<YqEditorReactor*> now = reactors;
    // Each reactor is looked up in the live list before it is called, so one detached earlier in
    // the same dispatch is skipped. Reactors added during the dispatch are not called this time.
    for (YqEditorReactor* r : now)
      if (std::find(reactors.begin(), reactors.end(), r) != reactors.end()) f(r);
  }
};

YqEditor::YqEditor() : m_impl(std::make_unique<Impl>()) {}
YqEditor::~YqEditor() = default;

YqEditor* YqEditor::instance() {
  // The editor is never deleted, so the registry and reactors can keep raw pointers to it.
  static YqEditor* const editor = new YqEditor;  // lives for the process
  return editor;
}

void YqEditor::addReactor(YqEditorReactor* reactor) {
  // Null and duplicates are ignored, so each attached reactor hears each event once.
  if (reactor && !hasReactor(reactor)) m_impl->reactors.push_back(reactor);
}

void YqEditor::removeReactor(YqEditorReactor* reactor) {
  auto& v = m_impl->reactors;
  // Removing a reactor that is not attached does nothing.
  v.erase(std::remove(v.begin(), v.end(), reactor), v.end());
}

bool YqEditor::hasReactor(const YqEditorReactor* reactor) const {
  const auto& v = m_impl->reactors;
  return std::find(v.begin(), v.end(), reactor) != v.end();
}

void YqEditor::sendCommandWillStart(const YqString& n) {
  m_impl->send([&](YqEditorReactor* r) { r->commandWillStart(n); });
}
void YqEditor::sendCommandEnded(const YqString& n) {
  m_impl->send([&](YqEditorReactor* r) { r->commandEnded(n); });
}
void YqEditor::sendCommandCancelled(const YqString& n) {
  m_impl->send([&](YqEditorReactor* r) { r->commandCancelled(n); });
}
void YqEditor::sendCommandFailed(const YqString& n) {
  m_impl->send([&](YqEditorReactor* r) { r->commandFailed(n); });
}
void YqEditor::sendUnknownCommand(const YqString& n) {
  m_impl->send([&](YqEditorReactor* r) { r->unknownCommand(n); });
}
void YqEditor::sendPickfirstModified() {
  m_impl->send([](YqEditorReactor* r) { r->pickfirstModified(); });
}
