#include "EditorTest.h"

#include "YqApDocManager.h"
#include "YqEdCommandLine.h"
#include "YqResource.h"
#include "YqResourceLibrary.h"

void EditorTest::drainQueuedInput() {
  YqEdCommandLine& line = YqEdCommandLine::instance();
  YqEdInputSource* keep = line.inputSource();
  line.setInputSource(nullptr);
  while (line.hasQueuedInput()) line.readInput(u"");
  line.setInputSource(keep);
}

void EditorTest::resetEditor() {
  YqEdCommandLine& line = YqEdCommandLine::instance();
  line.setInputSource(nullptr);
  drainQueuedInput();
  yqDocManagerPtr()->closeAll();
}

void EditorTest::SetUp() {
  // The transcripts these tests compare are the host's English texts.
  yqutSetResourceLanguage(kYqResEnglish);
  resetEditor();
  YqEdCommandLine::instance().setOutput([this](const std::string& s) { m_transcript += s; });
}

void EditorTest::TearDown() {
  resetEditor();
  YqEdCommandLine::instance().setOutput(nullptr);
}

TestInputSource& EditorTest::answer(std::vector<std::string> lines,
                                    TestInputSource::OnReject onReject) {
  m_source = std::make_unique<TestInputSource>(std::move(lines), onReject);
  YqEdCommandLine::instance().setInputSource(m_source.get());
  return *m_source;
}
