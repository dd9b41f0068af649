#pragma once
// YqFindContext: what the module holds while it is loaded, made at load and
// ended at unload by the frame (the one floor that sees every type, so its
// functions are compiled there). Any floor may take a reference to it, or
// better to the one service it needs; the services are only declared here
// so that no floor includes a higher one.
//
// Threads: main thread only.
#include <memory>

class FindEntHistory;
class TextBatchFind;

class YqFindContext {
 public:
  YqFindContext();
  ~YqFindContext();
  // The module unloads: everything it made leaves the host, in the order
  // written there. The services stay (empty) until the context is deleted.
  void end();
  YqFindContext(const YqFindContext&) = delete;
  YqFindContext& operator=(const YqFindContext&) = delete;

  // The shell's search of many drawings.
  TextBatchFind& batchFind() { return *m_batchFind; }
  // The statistics results stored by name.
  FindEntHistory& findEntHistory() { return *m_findEntHistory; }

 private:
  std::unique_ptr<TextBatchFind> m_batchFind;
  std::unique_ptr<FindEntHistory> m_findEntHistory;
};
