/*
 * Reports each document-manager event by printing "[docs]", the event name and the document's
 * title. The destroyed event receives only a file name, so that is printed instead.
 */
#include "TestDocReactor.h"

#include "YqApDocument.h"
#include "YqEdCommandLine.h"

namespace {
// Reads the title through doc, so each caller must pass a non-null document.
void say(const char* event, const YqApDocument* doc) {
  yqutPrintf("[docs] %s %s\n", event, yq::toUtf8(doc->docTitle()).c_str());
}
}  // namespace

void TestDocReactor::documentCreated(YqApDocument* d) { say("documentCreated", d); }
void TestDocReactor::documentToBeActivated(YqApDocument* d) { say("documentToBeActivated", d); }
void TestDocReactor::documentActivated(YqApDocument* d) { say("documentActivated", d); }
void TestDocReactor::documentBecameCurrent(YqApDocument* d) { say("documentBecameCurrent", d); }
void TestDocReactor::documentToBeDeactivated(YqApDocument* d) { say("documentToBeDeactivated", d); }
void TestDocReactor::documentToBeDestroyed(YqApDocument* d) { say("documentToBeDestroyed", d); }
void TestDocReactor::documentDestroyed(const YqString& fileName) {
  yqutPrintf("[docs] documentDestroyed %s\n", yq::toUtf8(fileName).c_str());
}
