/*
 * Resets the process-wide editor around each test: SetUp and TearDown both drop the input source,
 * queued answers and open documents, and between them every command-line output is appended to
 * m_transcript. answer() installs a TestInputSource that the fixture owns.
 */
#include "EditorTest.h"

#include "YqApDocManager.h"
#include "YqEdCommandLineHost.h"
#include "YqResource.h"
#include "YqResourceLibrary.h"

void EditorTest::drainQueuedInput() {
  using Line = YqEdCommandLineHost;
  YqEdInputSource* keep = Line::inputSource();
  Line::setInputSource(nullptr);
  while (Line::hasQueuedInput()) Line::readInput(u"");
  Line::setInputSource(keep);
}

void EditorTest::resetEditor() {
  YqEdCommandLineHost::setInputSource(nullptr);
  drainQueuedInput();
  yqDocManagerPtr()->closeAll();
}

void EditorTest::SetUp() {
  // The transcripts these tests compare are the host's English texts.
  yqutSetResourceLanguage(kYqResEnglish);
  resetEditor();
  YqEdCommandLineHost::setOutput([this](const std::string& s) { m_transcript += s; });
}

void EditorTest::TearDown() {
  resetEditor();
  YqEdCommandLineHost::setOutput(nullptr);
}

TestInputSource& EditorTest::answer(std::vector<std::string> lines,
                                    TestInputSource::OnReject onReject) {
  m_source = std::make_unique<TestInputSource>(std::move(lines), onReject);
  YqEdCommandLineHost::setInputSource(m_source.get());
  return *m_source;
}
