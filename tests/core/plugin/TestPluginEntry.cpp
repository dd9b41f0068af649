// The module's exports: application messages and the host interface
// version it was built for.
#include "TestPlugin.h"
#include "YqRxApiVersion.h"
#include "YqRxDynamicLinker.h"

YqRxApiVersion yqtestpluginHostApiVersion();

// init returns kRetError on failure; unload, both drawing messages and any unknown message return
// kRetOK. pkt is the application id for init and the document for the drawing messages.
extern "C" __attribute__((visibility("default"))) int yqrxEntryPoint(unsigned msg, void* pkt) {
  TestPlugin& plugin = TestPlugin::instance();
  switch (msg) {
    case YqRx::kInitAppMsg:
      return plugin.init(pkt) ? YqRx::kRetOK : YqRx::kRetError;
    case YqRx::kUnloadAppMsg:
      plugin.unload();
      return YqRx::kRetOK;
    case YqRx::kLoadDwgMsg:
      plugin.drawingOpened(pkt);
      return YqRx::kRetOK;
    case YqRx::kUnloadDwgMsg:
      plugin.drawingClosed(pkt);
      return YqRx::kRetOK;
    default:
      return YqRx::kRetOK;
  }
}

// Answers with the host's interface version, which is fetched in another translation unit.
extern "C" __attribute__((visibility("default"))) YqRxApiVersion yqrxGetApiVersion() {
  return yqtestpluginHostApiVersion();
}
