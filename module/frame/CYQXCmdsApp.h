#pragma once
// The application object of yqfind: what the module registers with the host
// at load, and removes again at unload, in a fixed order.
#include "YqRxYrxApp.h"

class CYQXCmdsApp : public YqRxYrxApp {
 public:
  CYQXCmdsApp() : YqRxYrxApp(true, true) {}
  int On_kInitAppMsg(void* pkt) override;
  int On_kUnloadAppMsg(void* pkt) override;
};
