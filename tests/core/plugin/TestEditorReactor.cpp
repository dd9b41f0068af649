/*
 * Reports each editor event by printing "[editor]" and the event name with the command name. When
 * YQ_TEST_WATCH_FILE is set, the start of a command also reports whether that path exists.
 */
#include "TestEditorReactor.h"

#include <cstdlib>
#include <filesystem>

#include "YqEdCommandLine.h"

namespace {
void say(const char* event, const YqString& name) {
  yqutPrintf("[editor] %s %s\n", event, yq::toUtf8(name).c_str());
}
}  // namespace

void TestEditorReactor::commandWillStart(const YqString& n) {
  say("commandWillStart", n);
  if (const char* watched = std::getenv("YQ_TEST_WATCH_FILE")) {
    // The error_code overload keeps a filesystem error from throwing; such an error prints as
    // absent.
    std::error_code ec;
    yqutPrintf("[editor] watched file: %s\n", std::filesystem::exists(watched, ec) ? "present" : "absent");
  }
}
void TestEditorReactor::commandEnded(const YqString& n) { say("commandEnded", n); }
void TestEditorReactor::commandCancelled(const YqString& n) { say("commandCancelled", n); }
void TestEditorReactor::commandFailed(const YqString& n) { say("commandFailed", n); }
void TestEditorReactor::unknownCommand(const YqString& n) { say("unknownCommand", n); }
void TestEditorReactor::pickfirstModified() { yqutPrintf("[editor] pickfirstModified\n"); }
