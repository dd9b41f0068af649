#pragma once
// Base fixture of the editor tests. The editor runtime is process-wide by
// design, so every test starts and ends with no open document, no input
// source, no queued macro tokens and the transcript captured here; the
// host's texts are English.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestInputSource.h"

class EditorTest : public ::testing::Test {
 public:
  // Drops answers that macros queued and nobody read.
  static void drainQueuedInput();
  // No input source, no queued answers, no open document.
  static void resetEditor();

 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes lines the answers of the next input requests (replacing any
  // earlier source).
  TestInputSource& answer(std::vector<std::string> lines,
                          TestInputSource::OnReject onReject = TestInputSource::OnReject::kStop);
  TestInputSource& source() { return *m_source; }

  // Everything printed to the command line since SetUp (or clearTranscript).
  const std::string& transcript() const { return m_transcript; }
  void clearTranscript() { m_transcript.clear(); }

 private:
  std::unique_ptr<TestInputSource> m_source;
  std::string m_transcript;
};
