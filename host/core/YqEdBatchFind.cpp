// The batch search a module registered, kept for the shell's --find.
#include "YqBatchFind.h"

namespace {
YqBatchFindService* g_service = nullptr;
}  // namespace

YqBatchFindService* yqedBatchFindService() { return g_service; }

void yqedSetBatchFindService(YqBatchFindService* service) { g_service = service; }
