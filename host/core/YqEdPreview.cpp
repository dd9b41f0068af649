// The preview service the host installed, kept for the plug-ins.
#include "CPtPreviewService.h"
#include "YqEdPreviewHost.h"

namespace {
CPtPreviewService* g_service = nullptr;
}  // namespace

CPtPreviewService* getGDIGs() { return g_service; }

void yqedSetPreviewService(CPtPreviewService* service) { g_service = service; }
