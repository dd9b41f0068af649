// The host's interface version for the module's export of the same name
// (which cannot share a translation unit with the host's declaration).
#include "YqRxRuntime.h"

YqRxApiVersion yqtestpluginHostApiVersion() { return yqrxGetApiVersion(); }
