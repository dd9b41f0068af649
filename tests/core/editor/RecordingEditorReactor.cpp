/*
 * Registers itself with the editor singleton when built and unregisters when destroyed, so it must
 * not outlive the editor. Each callback appends one UTF-8 string, the event word and then the
 * command name, to events in call order. Tests compare that list whole against expected lists.
 */
#include "RecordingEditorReactor.h"

#include "YqEditor.h"

RecordingEditorReactor::RecordingEditorReactor() { YqEditor::instance()->addReactor(this); }
RecordingEditorReactor::~RecordingEditorReactor() { YqEditor::instance()->removeReactor(this); }

void RecordingEditorReactor::commandWillStart(const YqString& n) {
  events.push_back("willStart " + yq::toUtf8(n));
}
void RecordingEditorReactor::commandEnded(const YqString& n) {
  events.push_back("ended " + yq::toUtf8(n));
}
void RecordingEditorReactor::commandCancelled(const YqString& n) {
  events.push_back("cancelled " + yq::toUtf8(n));
}
void RecordingEditorReactor::commandFailed(const YqString& n) {
  events.push_back("failed " + yq::toUtf8(n));
}
void RecordingEditorReactor::unknownCommand(const YqString& n) {
  events.push_back("unknown " + yq::toUtf8(n));
}
// This event carries no command name, so the entry is the bare word.
void RecordingEditorReactor::pickfirstModified() { events.emplace_back("pickfirstModified"); }
