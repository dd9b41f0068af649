#pragma once
// The host installs its preview service (what getGDIGs answers); null
// removes it. Not for plug-ins.
//
// Threads: main thread only.
class CPtPreviewService;

void yqedSetPreviewService(CPtPreviewService* service);
