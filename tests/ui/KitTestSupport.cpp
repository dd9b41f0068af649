/*
 * Creates the offscreen Qt application once, and holds the test resource library for a
 * KitResources object's life. It hands script lines to the command line one at a time; after the
 * first rejection it stops and keeps the reason. While a ScriptRun lives, output goes to its
 * transcript.
 */
#include "KitTestSupport.h"

#include <QApplication>
#include <cstdlib>

#include "YqTestPaths.h"
#include "YqUiEnvironment.h"
#include "YqUiKitHost.h"

namespace uitest {

void ensureApp() {
  // Any existing application is kept, so repeated calls create just one.
  if (QCoreApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  yquiPrepareEnvironment(true);
  // These are static because QApplication keeps argc and argv for its whole life.
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the test process
}

KitResources::KitResources()
    : m_handle(yqutLoadResourceLibrary(yqtest::buildPath(YQ_KIT_TEST_RES).string())) {}
KitResources::~KitResources() { yqutFreeResourceLibrary(m_handle); }

std::optional<YqEdInputItem> ScriptLines::next() {
  if (failed() || m_next >= m_lines.size()) return std::nullopt;
  YqEdInputItem item;
  item.line = static_cast<int>(++m_next);
  item.text = yq::fromUtf8(m_lines[m_next - 1]);
  item.cancel = m_lines[m_next - 1] == "^C";
  return item;
}

bool ScriptLines::reject(const YqEdInputItem& item, const YqString& reason) {
  // Only the first rejection is kept, and once it is, next() returns nothing.
  if (!failed()) m_failure = std::to_string(item.line) + ": " + yq::toUtf8(reason);
  return false;
}

ScriptRun::ScriptRun(ScriptLines& source) {
  yqui::installControlLines();
  // The lambda captures this, so the destructor removes it before the transcript goes away.
  YqEdCommandLineHost::setOutput([this](const std::string& s) { m_transcript += s; });
  YqEdCommandLineHost::setInputSource(&source);
}

ScriptRun::~ScriptRun() {
  YqEdCommandLineHost::setInputSource(nullptr);
  YqEdCommandLineHost::setOutput(nullptr);
}

void ScriptRun::runCommands() { YqEdCommandLineHost::runUntilIdle(); }

}  // namespace uitest
