#pragma once
// The test module's state between load and unload: its runtime class, its
// reactors, its commands (group "YQ_TEST") and the selection filter the
// TESTFILTER command switches. Every step is printed to the command line,
// prefixed "[yqtestplugin]", so transcripts show the module's life.
class TestDocReactor;
class TestEditorReactor;
class TestReferenceFilter;
class YqApDocument;
class YqRxClass;

class TestPlugin {
 public:
  static TestPlugin& instance();

  // Message 1: unlocks the module and registers everything; false (after
  // undoing what was done) when a registration is refused.
  bool init(void* appId);
  // Message 2: removes everything init registered.
  void unload();
  // Messages 3 and 4: pkt is the YqApDocument.
  void drawingOpened(void* pkt);
  void drawingClosed(void* pkt);

  TestReferenceFilter& referenceFilter();

 private:
  TestPlugin();
  ~TestPlugin();

  YqRxClass* m_class = nullptr;
  TestEditorReactor* m_editorReactor;
  TestDocReactor* m_docReactor;
  TestReferenceFilter* m_filter;
};
