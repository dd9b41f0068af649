// The module's exports: the entry point through which the host delivers
// application messages, and the interface version of the host it runs in.
#include "CYQXCmdsApp.h"
#include "YqRxApiVersion.h"

YqRxApiVersion yqfindHostApiVersion();

namespace {
CYQXCmdsApp theApp;
}

extern "C" __attribute__((visibility("default"))) int yqrxEntryPoint(unsigned msg, void* pkt) {
  if (msg > YqRx::kEndDialogMsg) return YqRx::kRetOK;
  return theApp.dispatch(msg, pkt);
}

extern "C" __attribute__((visibility("default"))) YqRxApiVersion yqrxGetApiVersion() {
  return yqfindHostApiVersion();
}
