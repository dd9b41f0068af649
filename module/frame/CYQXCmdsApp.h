#pragma once
// The application object of yqfind: what the module registers with the host
// at load, and removes again at unload, in a fixed order.
#include <memory>

#include "YqRxYrxApp.h"

class YqFindContext;

class CYQXCmdsApp : public YqRxYrxApp {
 public:
  CYQXCmdsApp();
  ~CYQXCmdsApp();
  int On_kInitAppMsg(void* pkt) override;
  int On_kUnloadAppMsg(void* pkt) override;

 private:
  // Made at load, ended and deleted at unload.
  std::unique_ptr<YqFindContext> m_context;
};
